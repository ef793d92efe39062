#pragma once

// The text that sends x to the engine's variable x, "x=" and x's literal
// (rt::formatXLiteral), written over one buffer for every sample, so that a drawing or a
// search builds no string per sample.

#include "runtime/extended.h"
#include "runtime/numformat.h"

#include <array>
#include <cstddef>
#include <string_view>

class XAssignment
{
public:
    // The text for x, valid until the next write.
    std::string_view write(Extended x)
    {
        const char *end = rt::writeXLiteral(m_text.data() + prefixLength, x);
        return {m_text.data(), static_cast<std::size_t>(end - m_text.data())};
    }
    // The literal alone of a text that write returned.
    static std::string_view literalOf(std::string_view text) { return text.substr(prefixLength); }

private:
    static constexpr std::size_t prefixLength = 2;
    std::array<char, prefixLength + rt::xLiteralRoom> m_text {'x', '='};
};
