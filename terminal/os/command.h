// Starting a command and waiting for it to end.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace terminal::tty {

// Starts argv[0] itself, no shell in between, with default signal handling
// and nothing blocked. Returns the error that kept it from starting, or 0.
int StartCommand(const std::vector<std::string>& argv, pid_t& child);

// Waits until `child` has ended, passing ending signals on meanwhile, and
// reaps it.
void AwaitCommand(pid_t child);

}  // namespace terminal::tty
