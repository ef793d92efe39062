#include "runtime/errors.h"
#include <gtest/gtest.h>
