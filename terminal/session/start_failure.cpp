#include "terminal/session/start_failure.h"

#include <cerrno>
#include <system_error>

namespace terminal {

console::CommandResult CommandResultOf(int error) {
  using console::CommandOutcome;
  switch (error) {
    case 0: return {CommandOutcome::kFinished, {}};
    case ENOMEM: return {CommandOutcome::kNoMemory, {}};
    // A process could not be made: not memory but a limit on processes.
    case EAGAIN: return {CommandOutcome::kCannotStart, "the limit of processes (ulimit -u) is reached"};
    case E2BIG: return {CommandOutcome::kCannotStart, "its arguments and environment are too long"};
    case ENOEXEC:
      return {CommandOutcome::kCannotStart, "it is no program this system can run (no binary, no #! line)"};
    default: return {CommandOutcome::kCannotStart, std::generic_category().message(error)};
  }
}

}  // namespace terminal
