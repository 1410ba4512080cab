#include "terminal/output/monochrome.h"

#include <algorithm>

#include "terminal/output/pc_palette.h"

namespace terminal {
namespace {

bool InColours(const console::Cell& cell, int foreground, int background) {
  return cell.foreground == foreground && cell.background == background;
}

// The selected pull-down item's cyan on red, and the menu bar's red on white.
bool Highlighted(const console::Cell& cell) { return InColours(cell, 3, 4); }
bool InMenuBarColours(const console::Cell& cell) { return InColours(cell, 4, 7); }

}  // namespace

bool CastsShadows(const console::ScreenModel& screen) {
  for (int row = 1; row <= console::kRows; ++row) {
    for (const console::Cell& cell : screen.Row(row)) {
      if (cell.background != 0) return true;
    }
  }
  return false;
}

bool HoldsMenuBar(const std::array<console::Cell, console::kColumns>& row) {
  return std::any_of(row.begin(), row.end(), InMenuBarColours);
}

console::Cell MonochromeLook(const console::Cell& cell, MonochromeGround ground,
                             const Attributes& attributes) {
  const bool highlight = Highlighted(cell) || (ground.menuBarRow && !InMenuBarColours(cell));
  console::Cell look{cell.code, 0, 0, cell.blink && attributes.blink};
  if (attributes.reverse && highlight) look.background |= kReverse;
  if (attributes.bold && cell.foreground >= 8 && Luminance(cell.foreground) > Luminance(cell.background)) {
    look.foreground = kBold;
  }
  if (attributes.underline && ground.castsShadows && cell.foreground == 0 && cell.background == 0) {
    look.background |= kUnderline;
  }
  return look;
}

}  // namespace terminal
