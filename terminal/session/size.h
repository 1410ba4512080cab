// The terminal's size against the 80 x 25 screen, and what to say when the
// terminal is too small to show it.
#pragma once

#include <string>
#include <vector>

#include "terminal/port.h"

namespace terminal {

// 80 x 24 is enough: the screen's last row, which holds only background
// wherever it matters, is then left out.
inline constexpr int kFewestColumns = 80;
inline constexpr int kFewestRows = 24;

// An unknown size is taken as large enough.
bool HoldsScreen(TerminalSize size);

// The request to enlarge the terminal, in no more lines than it has rows and
// none wider than it: the fullest wording that fits, broken between words,
// a size ("80 x 24") kept on one line and a number never cut. Empty when
// not even the shortest wording fits.
std::vector<std::string> TooSmallMessage(TerminalSize size);

// Bytes that clear the terminal and show the message in its middle.
std::string TooSmallScreen(TerminalSize size);

}  // namespace terminal
