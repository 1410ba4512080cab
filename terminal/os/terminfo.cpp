// The terminfo database and the environment that says what the terminal is.
#include "terminal/output/capabilities.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace terminal {
namespace {

// tigetstr gives (char*)-1 for a name that is no string capability.
bool HasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::optional<TerminfoEntry> LookUpTerminfo(const std::string& term) {
  int status = 0;
  // Given somewhere to report to, setupterm tells of a missing entry
  // instead of printing and exiting.
  if (setupterm(term.c_str(), STDOUT_FILENO, &status) != OK || status != 1) return std::nullopt;
  TerminfoEntry entry;
  entry.cursorAddressing = HasString("cup");
  entry.colours = tigetnum("colors");
  entry.colouredErase = tigetflag("bce") > 0;
  entry.eraseCharacters = HasString("ech");
  entry.cursorShape = HasString("Ss");
  // RGB may be given as a flag, a number or a string.
  entry.directColour = tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || HasString("RGB") ||
                       tigetflag("Tc") > 0;
  entry.attributes = {HasString("rev"), HasString("bold"), HasString("smul"), HasString("blink")};
  del_curterm(cur_term);
  return entry;
}

TerminalEnvironment CurrentTerminalEnvironment() {
  TerminalEnvironment environment;
  if (const char* term = std::getenv("TERM")) environment.term = term;
  if (const char* colourTerm = std::getenv("COLORTERM")) environment.colourTerm = colourTerm;
  environment.insideScreen = std::getenv("STY") != nullptr;
  environment.insideTmux = std::getenv("TMUX") != nullptr;
  if (const char* setting = std::getenv("QUORBELTA_COLOURS")) environment.colourSetting = setting;
  const char* noColour = std::getenv("NO_COLOR");
  environment.noColour = noColour != nullptr && *noColour != '\0';
  return environment;
}

}  // namespace terminal
