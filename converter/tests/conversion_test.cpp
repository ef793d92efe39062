#include "converter/conversion.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

struct OneUnitCase
{
    const char *name;
    const UnitTable *table;
    int t;
    Texts expected;
};

class OneUnit : public testing::TestWithParam<OneUnitCase>
{ };

TEST_P(OneUnit, WorthOfOneUnitInEveryUnit)
{
    const OneUnitCase &c = GetParam();
    EXPECT_EQ(ConvertOneUnit(*c.table, c.t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, OneUnit,
    testing::Values(OneUnitCase {"metre", &lengthTable(), 1,
                        {"100.0000", "1.0000", "39.3701", "3.2808", "1.0936", "0.0006", "3.3000",
                            "0.5500", "0.0092", "0.0003"}},
        // The yard is 91.438 cm here, so it is a little short of 36 in and 3 ft.
        OneUnitCase {"yard", &lengthTable(), 4,
            {"91.4380", "0.9144", "35.9992", "2.9999", "1.0000", "0.0006", "3.0175", "0.5029",
                "0.0084", "0.0002"}},
        // Everything below 0.00005 writes as 0.0000.
        OneUnitCase {"centimetre", &lengthTable(), 0,
            {"1.0000", "0.0100", "0.3937", "0.0328", "0.0109", "0.0000", "0.0330", "0.0055",
                "0.0001", "0.0000"}},
        OneUnitCase {"geun", &weightTable(), 7,
            {"600.0000", "0.6000", "0.0006", "9260.6884", "21.1495", "1.3228", "160.0000", "1.0000",
                "0.1600"}},
        OneUnitCase {"danbo", &areaTable(), 2,
            {"10800.0000", "300.0000", "1.0000", "0.1000", "991.7355", "9.9174", "10675.1013",
                "1186.0963", "0.2451"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct ValueCase
{
    const char *name;
    const UnitTable *table;
    int t;
    Extended v;
    Texts expected;
};

class Value : public testing::TestWithParam<ValueCase>
{ };

TEST_P(Value, ValueInEveryUnit)
{
    const ValueCase &c = GetParam();
    EXPECT_EQ(ConvertValue(*c.table, c.t, c.v), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, Value,
    testing::Values(
        // The cm³ row has its own shorter size, so a cubic metre is not a million cm³.
        ValueCase {"cubicMetre", &volumeTable(), 4, 1.0L,
            {"5543.5200", "554.3520", "55.4352", "1000635.3791", "1.0000", "1000.0000",
                "61031.8177", "35.3167", "1.3080", "264.1872"}},
        ValueCase {"inchInCm", &lengthTable(), 0, 2.54L,
            {"2.5400", "0.0254", "1.0000", "0.0833", "0.0278", "0.0000", "0.0838", "0.0140",
                "0.0002", "0.0000"}},
        ValueCase {"negative", &lengthTable(), 0, -2.54L,
            {"-2.5400", "-0.0254", "-1.0000", "-0.0833", "-0.0278", "0.0000", "-0.0838", "-0.0140",
                "-0.0002", "0.0000"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConvertValue, SourceIsRewrittenInFourPlaces)
{
    const Texts texts = ConvertValue(lengthTable(), 0, 12.5L);
    EXPECT_EQ(texts[0], "12.5000");
    EXPECT_EQ(texts[2], "4.9213");
}

// Results of 10^18 and more are written in the general form, smaller ones in fixed form.
TEST(ConvertValue, HugeResultsSwitchToGeneralForm)
{
    const Texts texts = ConvertValue(lengthTable(), 2, 1E20L);
    EXPECT_EQ(texts[0], "2.54E20");
    EXPECT_EQ(texts[2], "1E20");
    // 1E20 in is about 1.58E15 mi, still under 10^18: fixed form.
    EXPECT_EQ(texts[5].find('E'), std::string::npos) << texts[5];
    EXPECT_EQ(texts[5].substr(texts[5].size() - 5, 1), ".") << texts[5];
}

TEST(ConvertValue, ZeroAndTheDecimalSeparator)
{
    EXPECT_EQ(ConvertValue(weightTable(), 3, 0.0L)[8], "0.0000");
    EXPECT_EQ(ConvertValue(lengthTable(), 0, 2.54L, ',')[2], "1,0000");
    EXPECT_EQ(ConvertOneUnit(lengthTable(), 1, ',')[0], "100,0000");
}

TEST(ConvertValue, OverflowThrowsBeforeAnyTextIsMade)
{
    const Extended huge = std::numeric_limits<Extended>::max();
    // grams from tonnes: the division by 1E-6 leaves the range.
    EXPECT_THROW(ConvertValue(weightTable(), 2, 1E4930L), EOverflow);
    EXPECT_THROW(ConvertValue(weightTable(), 2, -1E4930L), EOverflow);
    // The product itself overflows for a factor above 1.
    EXPECT_THROW(ConvertValue(volumeTable(), 0, huge), EOverflow);
    EXPECT_THROW(
        ConvertValue(lengthTable(), 0, std::numeric_limits<Extended>::infinity()), EOverflow);
    EXPECT_THROW(
        ConvertValue(lengthTable(), 0, std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
    // Still in range: the largest value in a unit whose factor is below 1 everywhere.
    EXPECT_NO_THROW(ConvertValue(lengthTable(), 1, 1E4930L));
}

// The program may run with overflow traps on; an overflow must still arrive as EOverflow and
// the caller's trap settings must survive the call.
TEST(ConvertValue, OverflowUnderTrapsIsStillAnError)
{
    feenableexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    EXPECT_THROW(ConvertValue(weightTable(), 2, 1E4930L), EOverflow);
    EXPECT_EQ(ConvertValue(lengthTable(), 0, 2.54L)[2], "1.0000");
    const int traps = fegetexcept();
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(traps, FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
}

TEST(ConvertValue, UnitIndexOutOfRangeIsRefused)
{
    EXPECT_THROW(ConvertValue(areaTable(), 9, 1.0L), std::out_of_range);
    EXPECT_THROW(ConvertOneUnit(areaTable(), -1), std::out_of_range);
}

} // namespace
