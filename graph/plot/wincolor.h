#pragma once

// Windows colour values, the colours of the graph window: a 32-bit integer with red in the low
// byte, then green, then blue (lime 65280, white 16777215). A value with the high byte 0x80
// names a system colour (see resolveColor).

#include <cstdint>

using WinColor = std::int32_t;

inline constexpr WinColor colorLime = 65280;
inline constexpr WinColor colorWhite = 16777215;
inline constexpr WinColor colorBlack = 0;

// The colour as 0xRRGGBB. System colours resolve to the classic Windows defaults; an unknown
// system colour is black.
std::uint32_t resolveColor(WinColor color);
