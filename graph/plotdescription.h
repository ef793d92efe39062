#pragma once

// The plot in words, for a screen reader: the functions on the picture and the ranges it shows,
// and the mouse read-out as one text. Texts are UTF-8, in Korean like the window.

#include "graph/plot.h"

#include <string>
#include <string_view>
#include <vector>

// The functions drawn since the picture was last cleared, each named once, in the order they
// were first drawn.
class PlotContents
{
public:
    void cleared() { m_functions.clear(); }
    // A function text as the input field held it; it is trimmed, and an empty one (which draws
    // nothing) is not noted.
    void drawn(std::string_view function);
    const std::vector<std::string> &functions() const { return m_functions; }

    // "그린 함수: x * sin(x), x^2. x 범위 -10 ~ 10, y 범위 -10 ~ 10." for the picture of the
    // clearing `state`, its numbers in the general format with decimalSeparator; without
    // functions "그린 함수 없음. ...", and before the first clearing "그래프를 아직 그리지
    // 않았습니다.".
    std::string description(const PlotState &state, char decimalSeparator = '.') const;

private:
    std::vector<std::string> m_functions;
};

// The read-out as one text: "x = 1.5, f(x) = 0.997", from the texts of the two labels.
std::string readoutText(std::string_view x, std::string_view y);
