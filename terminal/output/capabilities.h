// What the user's terminal can do, from its terminfo entry and what its
// environment says, and whether it can show the program at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/facts.h"

namespace terminal {

// How the PC colours go out: not at all (attributes only), as the 16 ANSI
// colours that each terminal paints from its theme, as the nearest entries
// of the 256-colour table's fixed part, or exactly in 24-bit colour.
enum class ColourMode { kMonochrome, kAnsi16, k256, kTrueColour };

// Whether the terminal repeats the character just written (REP, CSI count b)
// as terminfo's rep says: xterm and VTE do; tmux declares nothing and
// repeats ASCII only; GNU screen does not.
enum class Repeat { kNone, kAscii, kAny };

// What the renderer may use. The defaults are the conservative set, for a
// terminal with no terminfo entry: 16 colours, blanks written rather than
// erased, no cursor shapes.
struct Capabilities {
  bool colouredErase = false;    // bce: erased cells take the current background
  bool eraseCharacters = false;  // ech: CSI count X
  bool cursorShape = false;      // Ss: DECSCUSR
  ColourMode colours = ColourMode::kAnsi16;
  // GNU screen, asked for mouse reports, holds a lone Esc back until the next
  // key comes, so Esc would not close a menu there.
  bool mouseReports = true;
  Attributes attributes;  // what draws the screen without colours
  Repeat repeat = Repeat::kNone;
  bool columnAddress = false;  // hpa: CSI column G
};

// Capabilities, or else the line that says why the program cannot run:
// QUORBELTA_COLOURS is none of its four values, or the terminal lacks what
// the program needs (no TERM, TERM=dumb, no cursor addressing).
// The colours, the first that holds: as QUORBELTA_COLOURS says (24bit, 256,
// 16, mono); none where NO_COLOR is set or the entry has fewer than 8
// colours or none; 24-bit where COLORTERM says so or the entry has RGB or
// Tc, except inside GNU screen and on the Linux console, which cannot show
// it (screen passes an outer terminal's COLORTERM on); the 256-colour table
// where the entry has 256 colours or more; else the 16 ANSI colours.
struct Verdict {
  std::optional<Capabilities> capabilities;
  std::string complaint;
};
Verdict JudgeTerminal(const TerminalEnvironment& environment,
                      const std::optional<TerminfoEntry>& entry);

}  // namespace terminal
