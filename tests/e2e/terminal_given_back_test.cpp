// Giving the terminal back on the ways the program leaves it other than its
// own end: a stop, ending signals, a hang-up, and standard streams that are
// not both terminals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/plain_run.h"
#include "tests/pty/process_stat.h"

namespace e2e {
namespace {

TEST(TerminalGivenBack, StopGivesItBackContinueTakesIt) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  ASSERT_TRUE(session.WaitUntilQuiet());
  const termios running = session.ModesNow();

  session.Signal(SIGTSTP);
  ASSERT_TRUE(session.WaitFor([&] {
    const auto stat = testing_support::ReadProcessStat(session.Pid());
    return stat && stat->state == 'T';
  }));
  EXPECT_TRUE(session.WaitFor([&] { return session.CursorVisible(); }));
  EXPECT_TRUE(SameModes(session.ModesNow(), session.ModesBeforeStart()))
      << "stopped: " << DescribeModes(session.ModesNow());

  session.ForgetScreen();
  session.Signal(SIGCONT);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_FALSE(session.CursorVisible());
  EXPECT_TRUE(SameModes(session.ModesNow(), running));
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, RestoresAndEnds) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Signal(GetParam());
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (ExitStatus{false, -1, GetParam()})) << Describe(*status);
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()));
  EXPECT_TRUE(session.WaitFor([&] { return session.CursorVisible(); }));
  const std::string& transcript = session.Transcript();
  const std::size_t restore = transcript.rfind("\x1b[0m");
  ASSERT_NE(restore, std::string::npos);
  EXPECT_NE(transcript.find("\x1b[0 q", restore), std::string::npos);
  EXPECT_EQ(transcript.find("\x1b[3", restore), std::string::npos) << "colours set after the reset";
}

// Every signal whose default ends a process, the real-time ones too.
INSTANTIATE_TEST_SUITE_P(TerminalGivenBack, EndingSignal,
                         ::testing::Values(SIGHUP, SIGQUIT, SIGINT, SIGUSR1, SIGUSR2, SIGALRM,
                                           SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGSYS,
                                           SIGTRAP, SIGPWR, SIGSTKFLT, SIGIO, SIGRTMIN, SIGRTMAX),
                         [](const auto& named) {
                           const char* name = sigabbrev_np(named.param);
                           return name != nullptr ? std::string(name)
                                                  : "RT" + std::to_string(named.param);
                         });

// SIGTERM and SIGWINCH blocked, or ignored, by whatever started the
// program: it still ends by SIGTERM and follows a resize.
class ParentSignals : public ::testing::TestWithParam<bool> {};

TEST_P(ParentSignals, AreTheProgramsOwn) {
  SessionOptions options;
  options.program = "/usr/bin/perl";
  const std::string signals = std::to_string(SIGTERM) + ", " + std::to_string(SIGWINCH);
  options.arguments = {"-MPOSIX", "-e",
                       GetParam() ? "sigprocmask(SIG_BLOCK, POSIX::SigSet->new(" + signals + ")) or die; exec @ARGV"
                                  : "$SIG{TERM} = $SIG{WINCH} = 'IGNORE'; exec @ARGV",
                       QUORBELTA_BINARY};
  PtySession session(options);
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Resize(100, 31);
  EXPECT_TRUE(WaitForPictureAt(session, MainScreen(), PlacementOn(31, 100)));
  session.Signal(SIGTERM);
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (ExitStatus{false, -1, SIGTERM})) << Describe(*status);
}

INSTANTIATE_TEST_SUITE_P(Start, ParentSignals, ::testing::Bool(),
                         [](const auto& named) { return std::string(named.param ? "Blocked" : "Ignored"); });

// A terminal that takes no output (paused with Ctrl+S, behind a hung
// connection) must not hold the program's end: it ends by the signal, with
// the user's modes, whatever part of its restore the terminal did not take.
class EndingSignalWithOutputStalled : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignalWithOutputStalled, RestoresModes) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.StallReading(true);
  ASSERT_TRUE(session.DrawUntilWritesBlock()) << "the program never blocked writing";

  session.Signal(GetParam());
  const auto status = session.WaitExit(Milliseconds(2000));
  ASSERT_TRUE(status.has_value()) << "still running while the terminal takes no output";
  EXPECT_EQ(*status, (ExitStatus{false, -1, GetParam()})) << Describe(*status);
  const std::string after = session.Stty();
  session.SetModes(session.ModesBeforeStart());
  EXPECT_EQ(after, session.Stty()) << "stty -g after the end, then of the modes before the start";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalWithOutputStalled,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& named) { return std::string(sigabbrev_np(named.param)); });

// A terminal that hangs up without SIGHUP (it is not the controlling one)
// stays readable with nothing to read: the program must end rather than
// spin on it.
TEST(TerminalGivenBack, HangUpWithoutSighupEndsTheProgram) {
  SessionOptions options;
  options.controllingTerminal = false;
  options.answerQueries = false;
  PtySession terminal(options);
  ASSERT_TRUE(terminal.WaitForOutput("Screen Saver")) << terminal.Transcript();
  terminal.Pump(Milliseconds(200));
  terminal.HangUp();
  const auto status = terminal.WaitExit(Milliseconds(5000));
  ASSERT_TRUE(status.has_value()) << "still running after the hang-up, "
                                  << terminal.CpuTime().count() << " ms of processor time";
  EXPECT_EQ(*status, (ExitStatus{false, -1, SIGHUP})) << Describe(*status);
}

// Not a terminal on one side, or a terminal opened the wrong way round
// (standard input only for writing, standard output only for reading): one
// line on standard error, status 2, and the terminal is neither written to
// nor changed.
struct HalfCase {
  const char* name;
  int input;   // how standard input is opened on the terminal; -1: /dev/null
  int output;  // the same for standard output
};

class HalfATerminal : public ::testing::TestWithParam<HalfCase> {};

TEST_P(HalfATerminal, ExitsWithStatus2) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  termios before{};
  ASSERT_EQ(::tcgetattr(slave, &before), 0);
  const std::string name = ::ptsname(master);
  const auto open = [&](int access) { return access < 0 ? -1 : ::open(name.c_str(), access | O_NOCTTY); };
  const int input = open(GetParam().input);
  const int output = open(GetParam().output);
  const auto [status, message] = testing_support::RunWithStreams(input, output);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;

  std::string written;
  char buffer[512];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) {
    written.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(written, "");
  termios after{};
  ASSERT_EQ(::tcgetattr(slave, &after), 0);
  EXPECT_TRUE(SameModes(after, before)) << DescribeModes(after);
  for (int descriptor : {input, output, master, slave}) {
    if (descriptor >= 0) ::close(descriptor);
  }
}

INSTANTIATE_TEST_SUITE_P(Either, HalfATerminal,
                         ::testing::Values(HalfCase{"InputNotATerminal", -1, O_RDWR},
                                           HalfCase{"OutputNotATerminal", O_RDWR, -1},
                                           HalfCase{"InputWriteOnly", O_WRONLY, O_RDWR},
                                           HalfCase{"OutputReadOnly", O_RDWR, O_RDONLY}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace e2e
