// What the user's terminal can do, from its terminfo entry and what its
// environment says, and whether it can show the program at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace terminal {

enum class ColourMode { kAnsi16, kTrueColour };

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
};

// The capabilities of a terminfo entry that matter here.
struct TerminfoEntry {
  bool cursorAddressing = false;  // cup
  int colours = -1;               // colors; -1 when the entry gives none
  bool colouredErase = false;     // bce
  bool eraseCharacters = false;   // ech
  bool cursorShape = false;       // Ss
  bool directColour = false;      // RGB, or tmux's Tc
};

// The entry for `term` from the terminfo database; none when it has no such
// entry (or there is no database). A damaged entry ends the program with
// status 2 and one line on stderr.
std::optional<TerminfoEntry> LookUpTerminfo(const std::string& term);

struct TerminalEnvironment {
  std::optional<std::string> term;  // TERM; none when unset
  std::string colourTerm;           // COLORTERM
  bool insideScreen = false;        // STY is set: a GNU screen session
  bool insideTmux = false;          // TMUX is set
};

TerminalEnvironment CurrentTerminalEnvironment();

// Capabilities, or else one sentence saying what the terminal lacks for the
// program (no TERM, TERM=dumb, no cursor addressing, fewer than 8 colours).
// 24-bit colour where COLORTERM says so or the entry has RGB or Tc, except
// inside GNU screen and on the Linux console, which cannot show it (screen
// passes an outer terminal's COLORTERM on).
struct Verdict {
  std::optional<Capabilities> capabilities;
  std::string missing;
};
Verdict JudgeTerminal(const TerminalEnvironment& environment,
                      const std::optional<TerminfoEntry>& entry);

}  // namespace terminal
