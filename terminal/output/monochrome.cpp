/*
 * Reduces coloured cells to attribute flags: one scan of the screen gives the castsShadows answer
 * that each cell's look then takes as input.
 */
#include "terminal/output/monochrome.h"

#include "terminal/output/pc_palette.h"

namespace terminal {

bool CastsShadows(const console::ScreenModel& screen) {
  for (int row = 1; row <= console::kRows; ++row) {
    for (const console::Cell& cell : screen.Row(row)) {
      if (cell.background != 0) return true;
    }
  }
  return false;
}

console::Cell MonochromeLook(const console::Cell& cell, bool castsShadows,
                             const Attributes& attributes) {
  const int foreground = Luminance(cell.foreground);
  const int background = Luminance(cell.background);
  console::Cell look{cell.code, 0, 0, cell.blink && attributes.blink};
  // Both luminance tests are strict, so reverse and bold never meet in one cell, and equal
  // colours, such as black on black, get neither.
  if (attributes.reverse && background > foreground) look.background |= kReverse;
  if (attributes.bold && cell.foreground >= 8 && foreground > background) look.foreground = kBold;
  if (attributes.underline && castsShadows && cell.foreground == 0 && cell.background == 0) {
    look.background |= kUnderline;
  }
  return look;
}

}  // namespace terminal
