// Standard input, output and error as the program found them.
#pragma once

namespace terminal::tty {

// Opens /dev/null onto each of descriptors 0-2 that is closed, so that no
// pipe or file the program opens later takes its place. Call before any.
void OpenClosedStandardDescriptors();

}  // namespace terminal::tty
