/*
 * Converts a WinColor to 0xRRGGBB. An ordinary value has its low and high colour bytes swapped. A
 * value whose top byte is 0x80 is instead looked up in the classic system colour table.
 */
#include "graph/plot/wincolor.h"

#include <array>

namespace {

// The classic Windows scheme, indexed by the low byte of a system colour (0x800000nn).
constexpr std::array<std::uint32_t, 31> systemColors {0xC0C0C0, 0x008080, 0x000080, 0x808080,
    0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080,
    0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000,
    0xC0C0C0, 0x000000, 0xFFFFE1, 0x000000, 0x0000FF, 0x1084D0, 0xB5B5B5, 0x000080, 0xC0C0C0};

} // namespace

std::uint32_t resolveColor(WinColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    std::uint32_t bgr = value & 0xFFFFFF;
    // Example: 0x80000005 gives index 5, which is white. An index of 31 or more gives black.
    if ((value & 0xFF000000) == 0x80000000) {
        const std::uint32_t index = value & 0xFF;
        return index < systemColors.size() ? systemColors[index] : 0;
    }
    // Example: 0x0000FF, with red in the low byte, becomes 0xFF0000. A top byte other than 0x80,
    // as in -1, is masked off, so -1 gives white.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
