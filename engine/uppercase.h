#pragma once

// The engine's one way of upper-casing a byte: 'a' to 'z' become 'A' to 'Z', every other byte
// stays. Names of variables and built-ins are compared after it.

#include <array>

namespace parser {

inline constexpr std::array<unsigned char, 256> UpperCase = [] {
    std::array<unsigned char, 256> upper {};
    for (int c = 0; c < 256; ++c)
        upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper;
}();

inline unsigned char upperCase(char c)
{
    return UpperCase[static_cast<unsigned char>(c)];
}

} // namespace parser
