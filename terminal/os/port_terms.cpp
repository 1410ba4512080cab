/*
 * Translates errno values and signal numbers into the port's own types, and signals back into
 * numbers and exit statuses, with plain switches that keep no state.
 */
#include "terminal/os/port_terms.h"

#include <cerrno>
#include <csignal>
#include <system_error>

namespace terminal::tty {

Port::StartFailure StartFailureOf(int error) {
  using Kind = Port::StartFailure::Kind;
  switch (error) {
    case ENOMEM: return {Kind::kNoMemory, {}};
    // No process could be made: not memory, the limit on the user's processes.
    case EAGAIN: return {Kind::kProcessLimit, {}};
    case E2BIG: return {Kind::kTooLong, {}};
    case ENOEXEC: return {Kind::kNotAProgram, {}};
    default: return {Kind::kOther, std::generic_category().message(error)};
  }
}

EndingSignal EndingSignalOf(int signal) {
  switch (signal) {
    case SIGHUP: return {EndingSignal::Kind::kHangUp};
    case SIGINT: return {EndingSignal::Kind::kInterrupt};
    default: return {EndingSignal::Kind::kOther, signal};
  }
}

// Undoes EndingSignalOf. The kinds with a name are made without a code, so their number comes from
// the kind; SIGTERM goes in as kOther with code 15 and comes out as 15.
int SignalNumberOf(EndingSignal signal) {
  switch (signal.kind) {
    case EndingSignal::Kind::kHangUp: return SIGHUP;
    case EndingSignal::Kind::kInterrupt: return SIGINT;
    case EndingSignal::Kind::kOther: return signal.code;
  }
  return signal.code;
}

// SIGINT, number 2, gives 130.
int StatusEndedBy(EndingSignal signal) { return 128 + SignalNumberOf(signal); }

}  // namespace terminal::tty
