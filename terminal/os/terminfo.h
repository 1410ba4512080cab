// The terminfo database and the environment that says what the terminal is.
#pragma once

#include <optional>
#include <string>

#include "terminal/facts.h"

namespace terminal::tty {

struct TerminfoLookUp {
  std::optional<TerminfoEntry> entry;  // none: no such entry, no database, or unreadable
  std::string unreadable;              // why a damaged entry could not be read; empty when it could
};

// The entry for `term` from the terminfo database, or why it is damaged.
TerminfoLookUp LookUpTerminfo(const std::string& term);

TerminalEnvironment CurrentTerminalEnvironment();

}  // namespace terminal::tty
