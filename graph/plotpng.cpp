#include "graph/plotpng.h"
