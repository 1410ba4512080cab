// Why a command could not start, as the console reports it.
#pragma once

#include <optional>

#include "console/backend.h"
#include "terminal/port.h"

namespace terminal {

// The result for what kept a command from starting (none: it started): the
// memory it lacked, or any other cause with its reason in words for the
// user.
console::CommandResult CommandResultOf(const std::optional<Port::StartFailure>& failure);

}  // namespace terminal
