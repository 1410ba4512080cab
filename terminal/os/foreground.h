// Whose the terminal is: the program's group, or another one's.
#pragma once

namespace terminal::tty {

// Whether the program's group is the terminal's foreground group (or the
// terminal has none: it is no controlling terminal). Async-signal-safe.
bool InForeground();

}  // namespace terminal::tty
