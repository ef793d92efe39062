#include "runtime/numread.h"
#include <gtest/gtest.h>
