// What the port finds out about the terminal at the start, for the session
// to judge whether the program can run there and how it draws.
#pragma once

#include <optional>
#include <string>

namespace terminal {

// The attributes a terminal without colours shows (rev, bold, smul, blink).
struct Attributes {
  bool reverse = true;
  bool bold = true;
  bool underline = true;
  bool blink = true;
  friend bool operator==(const Attributes&, const Attributes&) = default;
};

// The capabilities of a terminfo entry that matter here.
struct TerminfoEntry {
  bool cursorAddressing = false;  // cup
  int colours = -1;               // colors; -1 when the entry gives none
  bool colouredErase = false;     // bce
  bool eraseCharacters = false;   // ech
  bool cursorShape = false;       // Ss
  bool directColour = false;      // RGB, or tmux's Tc
  Attributes attributes;          // rev, bold, smul, blink
  bool repeat = false;            // rep
  bool columnAddress = false;     // hpa
  friend bool operator==(const TerminfoEntry&, const TerminfoEntry&) = default;
};

struct TerminalEnvironment {
  std::optional<std::string> term;  // TERM; none when unset
  std::string colourTerm;           // COLORTERM
  bool insideScreen = false;        // STY is set: a GNU screen session
  bool insideTmux = false;          // TMUX is set
  std::optional<std::string> colourSetting;  // QUORBELTA_COLOURS; none when unset or empty
  bool noColour = false;            // NO_COLOR is set and not empty
};

// Looked at in this order; once one fails, those after it are not.
struct TerminalFacts {
  // Standard input and output are a terminal, whose modes could be read.
  bool terminal = false;
  // Standard input is open for reading, standard output for writing.
  bool openTheRightWay = false;
  TerminalEnvironment environment;
  std::optional<TerminfoEntry> entry;  // TERM's in the terminfo database
  // Why TERM's entry could not be read, as it ends "the terminfo entry for
  // TERM=xterm ..." ("is damaged (...)"); empty when it could.
  std::string entryUnreadable;
  std::string characterSet;            // the locale's, by its iconv name
};

}  // namespace terminal
