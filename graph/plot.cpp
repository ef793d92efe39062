#include "graph/plot.h"
