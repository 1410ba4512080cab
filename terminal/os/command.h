// Starting a command and waiting for it to end.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "terminal/os/job.h"

namespace terminal::tty {

// Starts argv[0] itself, no shell in between, with default signal handling
// and nothing blocked, as a job: in a process group of its own, which is the
// terminal's foreground when the program's group was. Returns the error that
// kept it from starting, or 0. `environment`: its entries, "NAME=value" each.
// Its standard error is the terminal, wherever the program's own goes.
int StartCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 Jobs& jobs, pid_t& child);

// Waits until `child` has ended and reaps it; follows its job's stops
// meanwhile, and ends the job when an ending signal comes (see job.h). The
// terminal is the program's again afterwards, if it was the job's.
void AwaitCommand(pid_t child, Jobs& jobs);

}  // namespace terminal::tty
