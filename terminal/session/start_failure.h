// Why a command could not start, as the console reports it.
#pragma once

#include "console/backend.h"

namespace terminal {

// The result for the error that kept a command from starting (0: none):
// the memory it lacked, or any other cause with its reason in words for
// the user.
console::CommandResult CommandResultOf(int error);

}  // namespace terminal
