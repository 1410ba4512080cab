// How the PC colours are drawn on a terminal without colours: by attributes
// alone, so that what the colours tell apart stays apart.
//
// The rule, for each cell:
// - reverse video where the background is lighter than the foreground (by
//   the VGA colours' luminance): the title line, the menu bar, the
//   pull-down's items, the disk's label, the panels;
// - bold where a bright foreground (8-15) stands on a darker background;
// - underlined where the cell is black on black and the screen has another
//   background somewhere: a panel's shadow on the desk; a screen that is all
//   black (the screen saver, a command's output) has nothing to cast it on;
// - blinking where it blinks.
// Everything else is drawn plain: the desk, the highlighted pull-down item,
// the quit box.
#pragma once

#include <cstdint>

#include "console/screen_model.h"
#include "terminal/output/capabilities.h"

namespace terminal {

// The look goes in a cell's colour fields, so that it is compared and drawn
// like colours: the foreground is kBold or 0, the background the sum of
// kReverse and kUnderline, or 0 for a plain cell as an erase leaves it.
inline constexpr std::uint8_t kBold = 1;
inline constexpr std::uint8_t kReverse = 1;
inline constexpr std::uint8_t kUnderline = 2;

// True when some cell of the screen has a background other than black.
bool CastsShadows(const console::ScreenModel& screen);

// The cell as drawn with the attributes the terminal has.
console::Cell MonochromeLook(const console::Cell& cell, bool castsShadows,
                             const Attributes& attributes);

}  // namespace terminal
