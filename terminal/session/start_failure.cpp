/*
 * Translates the port's account of a failed start into the console's result: memory shortage has
 * an outcome of its own, while the other failures share kCannotStart and differ only in the
 * reason.
 */
#include "terminal/session/start_failure.h"

namespace terminal {

console::CommandResult CommandResultOf(const std::optional<Port::StartFailure>& failure) {
  using console::CommandOutcome;
  using Kind = Port::StartFailure::Kind;
  if (!failure) return {CommandOutcome::kFinished, {}};
  switch (failure->kind) {
    case Kind::kNoMemory: return {CommandOutcome::kNoMemory, {}};
    case Kind::kProcessLimit:
      return {CommandOutcome::kCannotStart, "the limit of processes (ulimit -u) is reached"};
    case Kind::kTooLong: return {CommandOutcome::kCannotStart, "its arguments and environment take more room than the system gives"};
    case Kind::kNotAProgram:
      return {CommandOutcome::kCannotStart, "it is no program this system can run (no binary, no #! line)"};
    case Kind::kOther: return {CommandOutcome::kCannotStart, failure->reason};
  }
  // Reached only by a kind outside the cases; with no default label, compilers can warn when a new
  // kind is left out.
  return {CommandOutcome::kCannotStart, failure->reason};
}

}  // namespace terminal
