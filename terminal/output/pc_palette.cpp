/*
 * Searches the fixed 256-colour entries for the one closest in RGB to each VGA colour, and weighs
 * the same palette's channels into a luma.
 */
#include "terminal/output/pc_palette.h"

namespace terminal {
namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

Rgb Entry256(int entry) {
  if (entry >= 232) {
    const int grey = 8 + 10 * (entry - 232);
    return {grey, grey, grey};
  }
  // Entries below 16 would index out of range here; 130 gives cube 114, digits 3, 1 and 0, so
  // {175, 95, 0}.
  const int cube = entry - 16;
  return {kCubeLevels[static_cast<std::size_t>(cube / 36)],
          kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
          kCubeLevels[static_cast<std::size_t>(cube % 6)]};
}

int SquaredDistance(const Rgb& a, const Rgb& b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

const std::array<int, 16>& Nearest256Entries() {
  static const std::array<int, 16> entries = [] {
    std::array<int, 16> nearest{};
    for (std::size_t colour = 0; colour < 16; ++colour) {
      int best = 16;
      for (int entry = 17; entry <= 255; ++entry) {
        // Strictly less, so a tie keeps the lower entry.
        if (SquaredDistance(Entry256(entry), kVgaPalette[colour]) <
            SquaredDistance(Entry256(best), kVgaPalette[colour])) {
          best = entry;
        }
      }
      nearest[colour] = best;
    }
    return nearest;
  }();
  return entries;
}

int Luminance(int colour) {
  const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(colour)];
  // The weights add up to 1000, which keeps this in integers: colour 1 gives 114 * 170 = 19,380.
  return 299 * rgb.red + 587 * rgb.green + 114 * rgb.blue;
}

}  // namespace terminal
