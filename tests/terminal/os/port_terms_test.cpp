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
  using StartKind = Port::StartFailure::Kind;
  struct Case {
    int error;
    Port::StartFailure failure;
  };
  // Four errors have a kind of their own and carry no text. The others fall under kOther, where
  // the system's message is all that tells ENOENT from EACCES.
  for (const Case& c : {Case{ENOMEM, {StartKind::kNoMemory, ""}}, Case{EAGAIN, {StartKind::kProcessLimit, ""}},
                        Case{E2BIG, {StartKind::kTooLong, ""}}, Case{ENOEXEC, {StartKind::kNotAProgram, ""}},
                        Case{ENOENT, {StartKind::kOther, "No such file or directory"}},
                        Case{EACCES, {StartKind::kOther, "Permission denied"}}}) {
    EXPECT_EQ(terminal::tty::StartFailureOf(c.error), c.failure) << c.error;
  }
}

TEST(PortTerms, EndingSignalsBothWays) {
  struct Case {
    int signal;
    Kind kind;
  };
  // SIGTERM, SIGQUIT and SIGRTMIN share kOther, so the kind alone cannot give the number back; the
  // ending must also keep which signal it was.
  for (const Case& c : {Case{SIGHUP, Kind::kHangUp}, Case{SIGINT, Kind::kInterrupt}, Case{SIGTERM, Kind::kOther},
                        Case{SIGQUIT, Kind::kOther}, Case{SIGRTMIN, Kind::kOther}}) {
    const EndingSignal ending = terminal::tty::EndingSignalOf(c.signal);
    EXPECT_EQ(ending.kind, c.kind) << c.signal;
    EXPECT_EQ(terminal::tty::SignalNumberOf(ending), c.signal);
    // The status follows the shells' custom of 128 plus the signal: SIGINT, which is 2, gives 130.
    EXPECT_EQ(terminal::tty::StatusEndedBy(ending), 128 + c.signal);
  }
}

}  // namespace
