#include "terminal/os/terminfo.h"

#include <cstdlib>
#include <optional>

#include "terminal/os/compiled_layout.h"
#include "terminal/os/compiled_terminfo.h"
#include "terminal/os/terminfo_capabilities.h"
#include "terminal/os/terminfo_library.h"
#include "terminal/os/terminfo_reader.h"

namespace terminal::tty {

// The entry is read here from bytes checked first, without the library,
// which a damaged entry can crash and which costs every session its memory.
// One in a place the library knows and this program does not is read by
// the library in a child of its own, which a crash takes down alone.
TerminfoLookUp LookUpTerminfo(const std::string& term) {
  if (const std::optional<CompiledEntry> compiled = FindCompiledEntry(term)) {
    CompiledLayout layout;
    if (const std::string damage = ReadLayout(compiled->bytes, layout); !damage.empty()) {
      return {std::nullopt, "is damaged (" + compiled->path + ": " + damage + ")"};
    }
    return {CapabilitiesIn(layout), ""};
  }
  const ReaderResult result = ReadInChild([&term] { return ReadThroughLibrary(term); });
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
