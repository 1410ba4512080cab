// The system's terminfo library, loaded only where it is called: in the
// child that reads an entry from a place the program does not know.
#pragma once

#include <optional>
#include <string>

#include "terminal/facts.h"

namespace terminal::tty {

// The entry for `term` as the library finds and reads it; none when it has
// no such entry or the library is not installed.
std::optional<TerminfoEntry> ReadThroughLibrary(const std::string& term);

}  // namespace terminal::tty
