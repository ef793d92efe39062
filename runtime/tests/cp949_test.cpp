#include "runtime/cp949.h"
#include <gtest/gtest.h>
