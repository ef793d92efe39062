/*
 * Turns the drawings of a picture into text: the distinct trimmed function texts, a sentence for
 * screen readers that names those functions and the four ranges of the last clearing, and the
 * read-out joined into one line.
 */
#include "graph/plot/plotrecord.h"

#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>

std::vector<std::string> drawnFunctions(const PlotRecord &record)
{
    std::vector<std::string> functions;
    for (const Drawing &drawing : record) {
        std::string text = rt::trim(drawing.function);
        // The linear search keeps the first occurrence of each text and the order of drawing. "x"
        // and " x " count as one after trimming, while "x" and "x+0" stay two.
        if (!text.empty() && std::find(functions.begin(), functions.end(), text) == functions.end())
            functions.push_back(std::move(text));
    }
    return functions;
}

std::string describePicture(const PlotState &state, const PlotRecord &record, char decimalSeparator)
{
    // Until a clearing succeeds, the ranges in state describe no picture.
    if (!state.Cleared)
        return "그래프를 아직 그리지 않았습니다.";
    const std::vector<std::string> functions = drawnFunctions(record);
    std::string text;
    if (functions.empty()) {
        text = "그린 함수 없음";
    } else {
        text = "그린 함수: ";
        // Example: {x, x^2} gives "x, x^2", with a comma before every name but the first.
        for (std::size_t i = 0; i < functions.size(); ++i)
            text += (i == 0 ? "" : ", ") + functions[i];
    }
    // Each range end uses the general format with the view's separator, so ',' writes -9,5 rather
    // than -9.5.
    const auto number
        = [decimalSeparator](Extended value) { return rt::formatGeneral(value, decimalSeparator); };
    return text + ". x 범위 " + number(state.XMin) + " ~ " + number(state.XMax) + ", y 범위 "
        + number(state.YMin) + " ~ " + number(state.YMax) + ".";
}

std::string readoutText(std::string_view x, std::string_view y)
{
    return std::string("x = ").append(x).append(", f(x) = ").append(y);
}
