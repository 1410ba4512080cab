// The 16 PC text colours as the VGA shows them, and how they go out on
// terminals that cannot show them exactly.
#pragma once

#include <array>
#include <cstddef>

namespace terminal {

struct Rgb {
  int red, green, blue;
};

inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// A PC colour number 0-7 in the ANSI order of SGR 30-37 (black red green
// yellow blue magenta cyan white).
constexpr int AnsiIndex(int colour) {
  constexpr std::array<int, 8> kAnsiOrder = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOrder[static_cast<std::size_t>(colour)];
}

// The entry of the 256-colour table's fixed part (16-231 the 6x6x6 cube,
// 232-255 the grey ramp), the same on every terminal, nearest to each PC
// colour; entries 0-15 are left out, as each terminal paints them from its
// own theme.
const std::array<int, 16>& Nearest256Entries();

// How light a PC colour looks: its VGA colour's luma, 0 to 255,000.
int Luminance(int colour);

}  // namespace terminal
