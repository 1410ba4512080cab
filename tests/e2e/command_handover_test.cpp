// Handing the terminal to a command and taking it back: ending signals while
// the command runs, a command that leaves the terminal changed, the signal
// dispositions a command starts with, and a resize while it runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/install_steps.h"
#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/process_stat.h"
#include "tests/pty/scripts.h"

namespace e2e {
namespace {

bool ProcessExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// An ending signal while a command runs must neither leave the command
// behind on a terminal the shell takes back nor leave the command's modes.
class EndingSignalDuringCommand : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignalDuringCommand, EndsBoth) {
  Scripts scripts;
  const fs::path pidFile = scripts.Directory() / "command.pid";
  SessionOptions options;
  options.comspec = scripts.Write("raw-and-wait", "echo $$ > '" + pidFile.string() +
                                                      "'\nstty raw -echo\necho command-running\n"
                                                      "exec sleep 30\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_NE(session.WaitForTextAnywhere("command-running"), 0) << session.ScreenText();
  pid_t command = 0;
  std::ifstream(pidFile) >> command;
  ASSERT_GT(command, 0);

  session.Signal(GetParam());
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (ExitStatus{false, -1, GetParam()})) << Describe(*status);
  EXPECT_FALSE(ProcessExists(command)) << "the command was left running";
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()))
      << "before: " << DescribeModes(session.ModesBeforeStart())
      << "\nafter:  " << DescribeModes(*session.ModesAfterExit());
  EXPECT_TRUE(session.WaitFor([&] { return session.CursorVisible(); }));
  const std::string& transcript = session.Transcript();
  EXPECT_NE(transcript.find("\x1b[0 q", transcript.rfind("command-running")), std::string::npos)
      << "cursor shape not given back";
}

// The Linux console's entry has no Ss: there CSI n SP q sets the keyboard
// lights instead of the cursor's shape.
TEST(CommandHandover, EndingSendsNoCursorShapeWhereNone) {
  Scripts scripts;
  SessionOptions options;
  options.term = "linux";
  options.comspec = scripts.Write("wait", "echo command-running\nexec sleep 30\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_NE(session.WaitForTextAnywhere("command-running"), 0) << session.ScreenText();
  session.Signal(SIGTERM);
  ASSERT_TRUE(session.WaitExit().has_value()) << "still running";
  EXPECT_TRUE(session.WaitFor([&] { return session.CursorVisible(); }));
  const std::string& transcript = session.Transcript();
  for (std::size_t at = transcript.find(" q"); at != std::string::npos;
       at = transcript.find(" q", at + 1)) {
    EXPECT_FALSE(at >= 3 && transcript.compare(at - 3, 2, "\x1b[") == 0 &&
                 transcript[at - 1] >= '0' && transcript[at - 1] <= '6')
        << "cursor shape sent at byte " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalDuringCommand,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const auto& named) { return std::string(sigabbrev_np(named.param)); });

TEST(CommandHandover, ChangedTerminalGetsTheMenusStateBack) {
  Scripts scripts;
  SessionOptions options;
  // Raw, no echo, no output processing; cursor hidden, bar shaped; red
  // background; application cursor keys.
  options.comspec = scripts.Write(
      "leave-changed", "stty raw -echo -opost\nprintf '\\033[?25l\\033[5 q\\033[41m\\033[?1h'\n");
  PtySession session(options);
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  const termios menuModes = session.ModesNow();
  ASSERT_TRUE(StartInstall(session));

  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_TRUE(SameModes(session.ModesNow(), menuModes))
      << "menu: " << DescribeModes(menuModes) << "\nnow:  " << DescribeModes(session.ModesNow());
  session.Send("\x1bOD");  // Left, as application cursor keys send it: to the Exit menu
  Picture exitMenu = MainScreen();
  PaintPullDown(exitMenu, 5, 1);
  EXPECT_TRUE(WaitForPicture(session, exitMenu));

  session.Send("Q");
  session.Send("Y");
  ASSERT_TRUE(session.WaitExit().has_value());
  EXPECT_TRUE(session.WaitFor([&] { return session.CursorVisible(); }));
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()))
      << "before: " << DescribeModes(session.ModesBeforeStart())
      << "\nafter:  " << DescribeModes(*session.ModesAfterExit());
  const std::string& transcript = session.Transcript();
  EXPECT_NE(transcript.find("\x1b[0 q", transcript.rfind("\x1b[5 q")), std::string::npos)
      << "cursor shape not given back";
}

TEST(CommandHandover, SignalWithOutputStalledEndsBoth) {
  Scripts scripts;
  const fs::path pidFile = scripts.Directory() / "command.pid";
  SessionOptions options;
  options.comspec =
      scripts.Write("flood", "echo $$ > '" + pidFile.string() + "'\necho flooding\nexec yes\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitForOutput("flooding")) << session.ScreenText();
  pid_t command = 0;
  std::ifstream(pidFile) >> command;
  ASSERT_GT(command, 0);
  session.StallReading(true);
  ASSERT_TRUE(session.WaitFor([&] { return testing_support::WaitsInWrite(command, STDOUT_FILENO); }));

  session.Signal(SIGTERM);
  const auto status = session.WaitExit(Milliseconds(2000));
  ASSERT_TRUE(status.has_value()) << "still running while the terminal takes no output";
  EXPECT_EQ(*status, (ExitStatus{false, -1, SIGTERM})) << Describe(*status);
  EXPECT_FALSE(ProcessExists(command)) << "the command was left running";
  const std::string after = session.Stty();
  session.SetModes(session.ModesBeforeStart());
  EXPECT_EQ(after, session.Stty()) << "stty -g after the end, then of the modes before the start";
}

TEST(CommandHandover, CommandsStartWithNoSignalIgnored) {
  Scripts scripts;
  SessionOptions options;
  options.comspec = scripts.Write("dispositions", "grep SigIgn /proc/$$/status\n");
  // Ignored dispositions survive exec: the program inherits these and must
  // not hand them on.
  struct sigaction ignore {}, previousUsr2{}, previousAlarm{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGUSR2, &ignore, &previousUsr2);
  ::sigaction(SIGALRM, &ignore, &previousAlarm);
  PtySession session(options);
  ::sigaction(SIGUSR2, &previousUsr2, nullptr);
  ::sigaction(SIGALRM, &previousAlarm, nullptr);

  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitFor([&] { return session.Transcript().find("SigIgn:") != std::string::npos; }));
  ASSERT_TRUE(session.WaitFor([&] {
    const std::string& text = session.Transcript();
    return text.find('\n', text.find("SigIgn:")) != std::string::npos;
  }));
  const std::string& text = session.Transcript();
  const std::size_t start = text.find("SigIgn:") + 7;
  std::istringstream mask(text.substr(start, text.find('\n', start) - start));
  unsigned long long ignored = ~0ULL;
  mask >> std::hex >> ignored;
  // Signals 1 to 31; the C library's posix_spawn ignores its own internal
  // real-time signals in every child it starts.
  const unsigned long long standard = (1ULL << 31) - 1;
  EXPECT_EQ(ignored & standard, 0u) << "ignored signal mask of the command: " << std::hex << ignored;
}

// Ctrl+C or Ctrl+\\ at the installer's last line, the moment it shows: the
// installer's key reader goes with it, so the next key reaches the menu.
// Rounds, as the moment the reader is started is short.
TEST(CommandHandover, KeyAfterABreakReachesTheMenu) {
  for (const std::string_view key : {sent::kCtrlC, std::string_view("\x1c")}) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::string(key == sent::kCtrlC ? "Ctrl+C" : "Ctrl+\\") + ", round " +
                   std::to_string(round));
      PtySession session;
      ASSERT_TRUE(StartInstall(session));
      ASSERT_TRUE(session.WaitForOutput("Press Enter to return to the menu.")) << session.ScreenText();
      session.Send(key);
      ASSERT_TRUE(WaitForPicture(session, MainScreen()));
      session.Send("Q");
      EXPECT_TRUE(session.WaitForText(10, 37, "  Quit?  ")) << session.ScreenText();
    }
  }
}

}  // namespace
}  // namespace e2e
