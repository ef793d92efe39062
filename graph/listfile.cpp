#include "graph/listfile.h"
