#include "terminal/os/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "terminal/os/compiled_terminfo.h"
#include "terminal/os/terminfo_reader.h"

namespace terminal::tty {
namespace {

// tigetstr gives (char*)-1 for a name that is no string capability.
bool HasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

std::optional<TerminfoEntry> ReadEntry(const std::string& term) {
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
  entry.repeat = HasString("rep");
  entry.columnAddress = HasString("hpa");
  // RGB may be given as a flag, a number or a string.
  entry.directColour = tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || HasString("RGB") ||
                       tigetflag("Tc") > 0;
  entry.attributes = {HasString("rev"), HasString("bold"), HasString("smul"), HasString("blink")};
  del_curterm(cur_term);
  return entry;
}

// Reads the entry from `database` alone, the one whose copy was checked:
// the library looks in TERMINFO first.
std::optional<TerminfoEntry> ReadEntryFrom(const std::string& term, const std::string& database) {
  const char* before = std::getenv("TERMINFO");
  const std::optional<std::string> saved = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  setenv("TERMINFO", database.c_str(), 1);
  std::optional<TerminfoEntry> entry = ReadEntry(term);
  if (saved) {
    setenv("TERMINFO", saved->c_str(), 1);
  } else {
    unsetenv("TERMINFO");
  }
  return entry;
}

}  // namespace

// A damaged compiled entry can crash the library, so the library reads only
// an entry whose bytes were checked first. One in a place the library knows
// and this program does not is read in a child of its own, which a crash
// takes down alone.
TerminfoLookUp LookUpTerminfo(const std::string& term) {
  if (const std::optional<tty::CompiledEntry> compiled = tty::FindCompiledEntry(term)) {
    if (const std::string damage = tty::DamageIn(compiled->bytes); !damage.empty()) {
      return {std::nullopt, "is damaged (" + compiled->path + ": " + damage + ")"};
    }
    return {ReadEntryFrom(term, compiled->database), ""};
  }
  const tty::ReaderResult result = tty::ReadInChild([&term] { return ReadEntry(term); });
  if (!result.failure.empty()) return {std::nullopt, "could not be read: " + result.failure};
  return {result.entry, ""};
}

TerminalEnvironment CurrentTerminalEnvironment() {
  TerminalEnvironment environment;
  if (const char* term = std::getenv("TERM")) environment.term = term;
  if (const char* colourTerm = std::getenv("COLORTERM")) environment.colourTerm = colourTerm;
  environment.insideScreen = std::getenv("STY") != nullptr;
  environment.insideTmux = std::getenv("TMUX") != nullptr;
  // Set but empty counts as unset, as with NO_COLOR.
  const char* setting = std::getenv("QUORBELTA_COLOURS");
  if (setting != nullptr && *setting != '\0') environment.colourSetting = setting;
  const char* noColour = std::getenv("NO_COLOR");
  environment.noColour = noColour != nullptr && *noColour != '\0';
  return environment;
}

}  // namespace terminal::tty
