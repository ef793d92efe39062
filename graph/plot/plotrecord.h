#pragma once

// The drawings on a plot's picture since it was last cleared, in order: what a gesture draws
// again with new ranges, and what a screen reader is told the picture shows.

#include "graph/plot/plotstate.h"
#include "graph/plot/wincolor.h"

#include <string>
#include <vector>

// One drawing of a function over the picture.
struct Drawing
{
    std::string function; // as the input field held it (not trimmed)
    WinColor color = colorLime;
    int sampleCount = standardSampleCount; // the x steps it took across the range
    bool joined = false; // consecutive samples joined by lines

    bool operator==(const Drawing &) const = default;
};

using PlotRecord = std::vector<Drawing>;

// The functions of a record, trimmed, each named once in the order first drawn; functions that
// are blank after trimming draw nothing and are left out.
std::vector<std::string> drawnFunctions(const PlotRecord &record);

// "그린 함수: x * sin(x), x^2. x 범위 -10 ~ 10, y 범위 -10 ~ 10." for the picture of the
// clearing `state` with these drawings, its numbers in the general format with
// decimalSeparator; without functions "그린 함수 없음. ...", and before the first clearing
// "그래프를 아직 그리지 않았습니다.".
std::string describePicture(
    const PlotState &state, const PlotRecord &record, char decimalSeparator = '.');

// The read-out as one text: "x = 1.5, f(x) = 0.997", from the texts of the two labels.
std::string readoutText(std::string_view x, std::string_view y);
