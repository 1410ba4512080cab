// The capabilities the program uses, read from a checked compiled entry as
// the terminfo library gives them.
#pragma once

#include <optional>

#include "terminal/facts.h"
#include "terminal/os/compiled_layout.h"

namespace terminal::tty {

// None where the library refuses the terminal: a generic or a hard-copy one.
std::optional<TerminfoEntry> CapabilitiesIn(const CompiledLayout& layout);

}  // namespace terminal::tty
