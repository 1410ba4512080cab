// Which colours the user's terminal understands, from what its environment says.
#pragma once

#include <string_view>

#include "terminal/renderer.h"

namespace terminal {

struct TerminalEnvironment {
  std::string_view term;        // TERM
  std::string_view colourTerm;  // COLORTERM
  bool insideScreen = false;    // STY is set: a GNU screen session
  bool insideTmux = false;      // TMUX is set
};

// 24-bit colour when COLORTERM says so, unless the terminal in between is
// known to drop it: GNU screen passes an outer terminal's COLORTERM on but
// cannot show RGB colours itself, and neither can the Linux console.
ColourMode ColourModeFor(const TerminalEnvironment& environment);

TerminalEnvironment CurrentTerminalEnvironment();

}  // namespace terminal
