/*
 * Keeps the functions drawn since the last clearing and turns them, together with a PlotState,
 * into one sentence for a screen reader. It also joins the two read-out label texts.
 */
#include "graph/plotdescription.h"

#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>

void PlotContents::drawn(std::string_view function)
{
    std::string text = rt::trim(function);
    // The linear search keeps each trimmed text once, in the order it was first drawn.
    if (!text.empty()
        && std::find(m_functions.begin(), m_functions.end(), text) == m_functions.end())
        m_functions.push_back(std::move(text));
}

std::string PlotContents::description(const PlotState &state, char decimalSeparator) const
{
    // Before the first clearing the fixed text is returned, whatever functions are noted.
    if (!state.Cleared)
        return "그래프를 아직 그리지 않았습니다.";
    std::string text;
    if (m_functions.empty()) {
        text = "그린 함수 없음";
    } else {
        text = "그린 함수: ";
        // The names are joined with ", ", with no separator before the first.
        for (std::size_t i = 0; i < m_functions.size(); ++i)
            text += (i == 0 ? "" : ", ") + m_functions[i];
    }
    const auto number
        = [decimalSeparator](Extended value) { return rt::formatGeneral(value, decimalSeparator); };
    // The ranges follow in the order XMin, XMax, then YMin, YMax, each written by formatGeneral
    // with the given separator.
    return text + ". x 범위 " + number(state.XMin) + " ~ " + number(state.XMax) + ", y 범위 "
        + number(state.YMin) + " ~ " + number(state.YMax) + ".";
}

std::string readoutText(std::string_view x, std::string_view y)
{
    return std::string("x = ").append(x).append(", f(x) = ").append(y);
}
