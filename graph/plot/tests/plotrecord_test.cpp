/*
 * Tests the words for the picture: the text before any clearing, after a clearing with no
 * functions, with a comma as the decimal separator, and with function texts that are trimmed,
 * blank ones dropped and repeats named once. It also tests the one-text read-out.
 */
#include "graph/plot/plotrecord.h"

#include <gtest/gtest.h>

namespace {

// Only Cleared and the four range ends are set; every other field keeps its default.
PlotState clearedAt(Extended xMin, Extended xMax, Extended yMin, Extended yMax)
{
    PlotState state;
    state.Cleared = true;
    state.XMin = xMin;
    state.XMax = xMax;
    state.YMin = yMin;
    state.YMax = yMax;
    return state;
}

TEST(PlotRecord, NamesTheFunctionsSinceTheClearingAndTheRanges)
{
    PlotRecord record;
    EXPECT_EQ(describePicture(PlotState {}, record), "그래프를 아직 그리지 않았습니다.");
    const PlotState state = clearedAt(-10, 10, -2.5L, 1E20L);
    EXPECT_EQ(
        describePicture(state, record), "그린 함수 없음. x 범위 -10 ~ 10, y 범위 -2.5 ~ 1E20.");
    // The comma replaces only the decimal point of -2.5; 1E20 has none to replace.
    EXPECT_EQ(describePicture(state, record, ','),
        "그린 함수 없음. x 범위 -10 ~ 10, y 범위 -2,5 ~ 1E20.");

    // "  x * sin(x)" and "x * sin(x) " trim to the same text and are listed once; "" and "  " are
    // dropped.
    for (const char *function : {"  x * sin(x)", "", "  ", "x^2", "x * sin(x) "})
        record.push_back({function});
    EXPECT_EQ(drawnFunctions(record), (std::vector<std::string> {"x * sin(x)", "x^2"}));
    EXPECT_EQ(describePicture(state, record),
        "그린 함수: x * sin(x), x^2. x 범위 -10 ~ 10, y 범위 -2.5 ~ 1E20.");
}

TEST(PlotRecord, ReadoutIsOneText)
{
    EXPECT_EQ(readoutText("1.5", "0.997"), "x = 1.5, f(x) = 0.997");
    EXPECT_EQ(readoutText("-10", "NAN"), "x = -10, f(x) = NAN");
}

} // namespace
