#include "graph/functionlist.h"
