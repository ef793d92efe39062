#include "graph/plotmemory.h"
