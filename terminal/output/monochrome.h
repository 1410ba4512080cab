// How the PC colours are drawn on a terminal without colours: by attributes
// alone, so that what the colour screen marks still stands out.
//
// The rule, for each cell:
// - reverse video for a highlight, and only there: the selected pull-down
//   item (its cyan on red, 3 on 4, wherever it shows), and the open menu's
//   title, which stands in the menu bar's row (the row holding red on white,
//   4 on 7) in colours other than the bar's;
// - bold where a bright foreground (8-15) stands on a darker background;
// - underlined where the cell is black on black and the screen has another
//   background somewhere: a panel's shadow on the desk; a screen that is all
//   black (the screen saver, a command's output) has nothing to cast it on;
// - blinking where it blinks.
// Everything else is plain: the desk, the title line, the menu bar, the
// disk, the other pull-down items and its blank top row, the panels and the
// quit box (their shadows outline them).
#pragma once

#include <array>
#include <cstdint>

#include "console/screen_model.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/terminal_cell.h"

namespace terminal {

// What a cell's look depends on beyond its own colours.
struct MonochromeGround {
  bool castsShadows = false;  // some cell of the screen has a background other than black
  bool menuBarRow = false;    // the cell's row holds the menu bar's colours
};

// True when some cell of the screen has a background other than black.
bool CastsShadows(const console::ScreenModel& screen);
// True when the row holds a cell in the menu bar's red on white.
bool HoldsMenuBar(const std::array<console::Cell, console::kColumns>& row);

// The cell as drawn with the attributes the terminal has; both its colours
// are 0, as a plain cell is where an erase leaves it.
TerminalCell MonochromeLook(const console::Cell& cell, MonochromeGround ground,
                             const Attributes& attributes);

}  // namespace terminal
