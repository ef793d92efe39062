/*
 * Checks errorBoxText's full-stop rule, and the message and class name that each error type
 * reports through a BriselError pointer. Also checks that finiteOrThrow returns finite extended
 * values bit for bit and throws EOverflow for infinities and EInvalidOp for NaNs.
 */
#include "runtime/errors.h"
#include "runtime/finite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

namespace {

struct BoxCase
{
    const char *message;
    const char *text;
};

class ErrorBoxText : public testing::TestWithParam<BoxCase>
{ };

TEST_P(ErrorBoxText, AddsAFullStopAfterCharactersSortingAfterIt)
{
    EXPECT_EQ(errorBoxText(GetParam().message), GetParam().text);
}

// A stop is added only when the last byte sorts after '.' (0x2E). A text ending in '.', '-' or
// nothing stays as it is.
const BoxCase boxCases[] = {
    {"Integer overflow", "Integer overflow."},
    {"Delete All items ..", "Delete All items .."},
    {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
    {"Cannot open file /tmp/a.cal", "Cannot open file /tmp/a.cal."}, // 'l' sorts after '.'
    {"Cannot open file x-", "Cannot open file x-"}, // '-' sorts before '.'
    {"x/", "x/."},
    {"주석", "주석."}, // a byte of 0x80 or more sorts after '.'
    {"", ""},
};
INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxText, testing::ValuesIn(boxCases));

TEST(ErrorMessages, CarryTheirTextsAndClassNames)
{
    // Held as base pointers, so each what() and className() must come from the object's own type.
    const std::unique_ptr<BriselError> errors[] = {
        std::make_unique<EOverflow>(),
        std::make_unique<EInvalidOp>(),
        std::make_unique<EZeroDivide>(),
        std::make_unique<EDivByZero>(),
        std::make_unique<EIntOverflow>(),
        std::make_unique<EConvertError>(EConvertError::invalidFloat("1,5")),
        std::make_unique<EConvertError>(EConvertError::invalidInteger("12 ")),
        std::make_unique<EFOpenError>("a.cal"),
        std::make_unique<EFCreateError>("b.cal"),
    };
    // In the same order as errors; each row is the message and the class name.
    const char *expected[][2] = {
        {"Floating point overflow", "EOverflow"},
        {"Invalid floating point operation", "EInvalidOp"},
        {"Floating point division by zero", "EZeroDivide"},
        {"Division by zero", "EDivByZero"},
        {"Integer overflow", "EIntOverflow"},
        {"'1,5' is not a valid floating point value", "EConvertError"},
        {"'12 ' is not a valid integer value", "EConvertError"},
        {"Cannot open file a.cal", "EFOpenError"},
        {"Cannot create file b.cal", "EFCreateError"},
    };
    for (std::size_t i = 0; i < std::size(errors); ++i) {
        EXPECT_STREQ(errors[i]->what(), expected[i][0]);
        EXPECT_STREQ(errors[i]->className(), expected[i][1]);
    }
}

// A finite value passes unchanged, negative zero and the extremes of the range included.
TEST(FiniteOrThrow, PassesFiniteValuesAndNamesTheFaultOfOthers)
{
    using Limits = std::numeric_limits<Extended>;
    for (Extended v : {0.0L, -0.0L, Limits::max(), -Limits::max(), Limits::denorm_min()}) {
        const Extended passed = rt::finiteOrThrow(v);
        // Bytes are compared, not values, because == treats 0.0 and −0.0 as equal and would miss a
        // lost sign.
        EXPECT_EQ(std::memcmp(&passed, &v, 10), 0);
    }
    EXPECT_THROW(rt::finiteOrThrow(Limits::infinity()), EOverflow);
    EXPECT_THROW(rt::finiteOrThrow(-Limits::infinity()), EOverflow);
    // A NaN of either sign is an invalid operation, not an overflow.
    EXPECT_THROW(rt::finiteOrThrow(Limits::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(rt::finiteOrThrow(-Limits::quiet_NaN()), EInvalidOp);
}

} // namespace
