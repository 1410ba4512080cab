/*
 * Turns each cell's colours into attribute bits: the screen and row scans supply the ground, and
 * MonochromeLook sets a bit only where the terminal has that attribute, so a missing one leaves
 * the cell plainer and no other takes its place.
 */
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

TerminalCell MonochromeLook(const console::Cell& cell, MonochromeGround ground,
                            const Attributes& attributes) {
  // In the menu bar's row a cell of 0 on 2 is reversed, though the same cell in another row is
  // not.
  const bool highlight = Highlighted(cell) || (ground.menuBarRow && !InMenuBarColours(cell));
  TerminalCell look{cell.code, {0, 0, 0}};
  std::uint8_t& on = look.rendition.attributes;
  if (cell.blink && attributes.blink) on |= kBlink;
  if (attributes.reverse && highlight) on |= kReverse;
  // Foreground 8 is bold on black but not on 7, whose luma is twice as high (170,000 against
  // 85,000).
  if (attributes.bold && cell.foreground >= 8 && Luminance(cell.foreground) > Luminance(cell.background)) {
    on |= kBold;
  }
  if (attributes.underline && ground.castsShadows && cell.foreground == 0 && cell.background == 0) {
    on |= kUnderline;
  }
  return look;
}

}  // namespace terminal
