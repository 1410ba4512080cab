// The terminfo database and the environment that says what the terminal is.
#pragma once

#include <optional>
#include <string>

#include "terminal/facts.h"

namespace terminal::tty {

// The entry for `term` from the terminfo database; none when it has no such
// entry (or there is no database). A damaged entry ends the program with
// status 2 and a message on stderr that says why.
std::optional<TerminfoEntry> LookUpTerminfo(const std::string& term);

TerminalEnvironment CurrentTerminalEnvironment();

}  // namespace terminal::tty
