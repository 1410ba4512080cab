#include "terminal/os/port_terms.h"

#include <cerrno>
#include <csignal>

namespace terminal::tty {

Port::StartFailure StartFailureOf(int error) {
  // EAGAIN: no process could be made, for want of memory or of room under
  // the user's process limit.
  return error == ENOMEM || error == EAGAIN ? Port::StartFailure::kNoMemory
                                            : Port::StartFailure::kOther;
}

EndingSignal EndingSignalOf(int signal) {
  switch (signal) {
    case SIGHUP: return {EndingSignal::Kind::kHangUp};
    case SIGINT: return {EndingSignal::Kind::kInterrupt};
    default: return {EndingSignal::Kind::kOther, signal};
  }
}

int SignalNumberOf(EndingSignal signal) {
  switch (signal.kind) {
    case EndingSignal::Kind::kHangUp: return SIGHUP;
    case EndingSignal::Kind::kInterrupt: return SIGINT;
    case EndingSignal::Kind::kOther: return signal.code;
  }
  return signal.code;
}

int StatusEndedBy(EndingSignal signal) { return 128 + SignalNumberOf(signal); }

}  // namespace terminal::tty
