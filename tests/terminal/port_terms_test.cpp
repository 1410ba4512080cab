// The system's numbers in the port's terms, both ways.
#include "terminal/os/port_terms.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

using terminal::EndingSignal;
using Kind = EndingSignal::Kind;
using terminal::Port;

TEST(PortTerms, StartFailures) {
  struct Case {
    int error;
    Port::StartFailure failure;
  };
  // Two errors share kNoMemory and three share kOther, so this mapping runs one way only: the
  // error number cannot be had back from the failure.
  for (const Case& c : {Case{ENOMEM, Port::StartFailure::kNoMemory}, Case{EAGAIN, Port::StartFailure::kNoMemory},
                        Case{ENOENT, Port::StartFailure::kOther}, Case{EACCES, Port::StartFailure::kOther},
                        Case{E2BIG, Port::StartFailure::kOther}}) {
    EXPECT_EQ(terminal::tty::StartFailureOf(c.error), c.failure) << c.error;
  }
}

TEST(PortTerms, EndingSignalsBothWays) {
  struct Case {
    int signal;
    Kind kind;
  };
  // Three signals share kOther, so the kind alone cannot give the number back; the ending must
  // keep it for the round trip below to hold.
  for (const Case& c : {Case{SIGHUP, Kind::kHangUp}, Case{SIGINT, Kind::kInterrupt}, Case{SIGTERM, Kind::kOther},
                        Case{SIGQUIT, Kind::kOther}, Case{SIGRTMIN, Kind::kOther}}) {
    const EndingSignal ending = terminal::tty::EndingSignalOf(c.signal);
    EXPECT_EQ(ending.kind, c.kind) << c.signal;
    EXPECT_EQ(terminal::tty::SignalNumberOf(ending), c.signal);
    // The shell's convention for a death by signal: SIGINT, 2, gives 130 and SIGTERM, 15, gives
    // 143.
    EXPECT_EQ(terminal::tty::StatusEndedBy(ending), 128 + c.signal);
  }
}

}  // namespace
