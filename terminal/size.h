// The terminal's size against the 80 x 25 screen, and what to say when the
// terminal is too small to show it.
#pragma once

#include <string>
#include <vector>

namespace terminal {

struct TerminalSize {
  int rows = 0;     // 0: not known
  int columns = 0;  // 0: not known
};

// An unknown size is taken as large enough.
bool HoldsScreen(TerminalSize size);

// The request to enlarge the terminal, broken into lines of at most
// size.columns characters (words longer than a line are cut).
std::vector<std::string> TooSmallMessage(TerminalSize size);

// Bytes that clear the terminal and show the message from its top left,
// as many lines as it has rows.
std::string TooSmallScreen(TerminalSize size);

}  // namespace terminal
