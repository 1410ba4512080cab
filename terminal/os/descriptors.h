// Standard input, output and error as the program found them.
#pragma once

namespace terminal::tty {

// Opens /dev/null onto each of descriptors 0-2 that is closed, so that no
// pipe or file the program opens later takes its place. Call before any.
// Returns whether standard error was closed: commands then write their
// errors on the terminal, where the program itself has none.
bool OpenClosedStandardDescriptors();

}  // namespace terminal::tty
