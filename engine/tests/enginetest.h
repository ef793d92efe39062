#pragma once

// Helpers shared by the engine tests: exact and near comparison of extended values, and a
// fixture that starts every test from a fresh variable table and random seed.

#include "engine/enginetesting.h"
#include "engine/parser.h"
#include "runtime/errors.h"
#include "testing/extendedbits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace enginetest {

// A short, plain rendering of a test text, for the names of parameterised cases.
inline std::string printable(std::string_view text)
{
    std::string out = "[";
    for (char c : text.substr(0, 40)) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')
            || (c >= 'a' && c <= 'z')
            || std::string_view("+-*/^%()=.,<>!").find(c) != std::string_view::npos;
        out += plain ? c : '_';
    }
    return out + (text.size() > 40 ? "..]" : "]");
}

using testsupport::sameBits;

// Within ulps units in the last place of expected.
inline ::testing::AssertionResult near(long double actual, long double expected, int ulps)
{
    const long double ulp = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
    if (std::fabs(actual - expected) <= ulps * ulp)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << testsupport::describeExtended(actual) << " is more than " << ulps << " ulp from "
        << testsupport::describeExtended(expected);
}

// The class name of the failure that evaluating text raises, or "" when it raises none.
inline std::string failureOf(std::string_view text)
{
    bool valid = true;
    try {
        parser::Evaluate(text, valid);
    } catch (const BriselError &e) {
        return e.className();
    }
    return "";
}

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override { parser::ResetEngine(); }
    void TearDown() override { parser::ResetEngine(); }

    long double eval(std::string_view text)
    {
        valid = false;
        return parser::Evaluate(text, valid);
    }

    bool valid = false;
};

// A text and the class of the arithmetic failure it raises ("" for none).
struct FailureCase
{
    const char *text;
    const char *className;
};

inline void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << printable(c.text);
}

// Evaluating the case's text raises its failure class. The test itself (Raises) is defined in
// evaluator_test.cpp; every engine test file may instantiate it with its own table.
class FailureTest : public EngineTest, public ::testing::WithParamInterface<FailureCase>
{ };

} // namespace enginetest
