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

#include "tests/e2e/screen_pictures.h"
#include "tests/pty/process_stat.h"
#include "tests/pty/scripts.h"

namespace e2e {
namespace {

using testing_support::DescribeModes;
using testing_support::ExitStatus;
using testing_support::Milliseconds;
using testing_support::SameModes;
using testing_support::Scripts;
using testing_support::SessionOptions;
using testing_support::VtermScreen;
namespace keys = testing_support::keys;
namespace fs = std::filesystem;

// Opens the install dialog and enters a hard-disk destination, so that the
// interpreter runs; waits for each echo so that no key is lost.
::testing::AssertionResult StartInstall(PtySession& session) {
  if (auto shown = WaitForPicture(session, MainScreen()); !shown) return shown;
  session.Send("G");
  session.Send(keys::kEnter);
  if (!session.WaitFor([&] { return session.CursorVisible() && session.CursorRow() == 16; })) {
    return ::testing::AssertionFailure() << "no install dialog:\n" << session.ScreenText();
  }
  int column = session.CursorColumn();
  for (char character : std::string("c:\\x")) {
    session.Send(std::string(1, character));
    ++column;
    if (!session.WaitFor([&] { return session.CursorColumn() == column; })) {
      return ::testing::AssertionFailure() << "no echo of " << character;
    }
  }
  session.Send(keys::kEnter);
  return ::testing::AssertionSuccess();
}

bool ProcessExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// An ending signal while a command runs must neither leave the command
// behind on a terminal the shell takes back nor leave the command's modes.
class EndingSignalDuringCommand : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignalDuringCommand, EndsTheCommandThenTheProgramWithTheUsersModes) {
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
TEST(CommandHandover, EndingDuringACommandSendsNoCursorShapeWhereTheTerminalHasNone) {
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

INSTANTIATE_TEST_SUITE_P(CommandHandover, EndingSignalDuringCommand,
                         ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& named) { return std::string(sigabbrev_np(named.param)); });

TEST(CommandHandover, ACommandThatLeavesTheTerminalChangedGetsTheMenusStateSetBack) {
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

TEST(CommandHandover, EndingSignalWhileTheCommandsOutputIsStalledEndsBoth) {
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

// Modes a command can leave set: the menu's screens must come out right
// after it, whole and in part, and the shell after the program must get a
// terminal as it expects one.
struct LeftBehind {
  const char* name;
  const char* sequences;  // as printf takes them
};

class ModesACommandLeaves : public ::testing::TestWithParam<LeftBehind> {};

TEST_P(ModesACommandLeaves, AreResetWhenTheProgramTakesTheTerminalBack) {
  Scripts scripts;
  SessionOptions options;
  options.comspec = scripts.Write("leave-modes", std::string("printf '") + GetParam().sequences + "'\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));

  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("U");  // a partial update over the main screen
  Picture utils = MainScreen();
  PaintPullDown(utils, 2, 1);
  EXPECT_TRUE(WaitForPicture(session, utils));
  EXPECT_FALSE(session.Screen().ReverseScreen());

  session.Send("Q");
  session.Send("Y");
  ASSERT_TRUE(session.WaitExit().has_value());
  EXPECT_FALSE(session.Screen().AlternateScreen());
  VtermScreen fresh;
  for (const VtermScreen::Key key : {VtermScreen::Key::kUp, VtermScreen::Key::kKeypadEnter}) {
    EXPECT_EQ(session.TerminalSends(key), fresh.Sends(key)) << "not as a terminal fresh from a reset";
  }
  // The shell's next long line wraps.
  const int column = session.CursorColumn();
  session.WriteAsShell(std::string(100, 'x'));
  EXPECT_TRUE(session.WaitFor([&] { return session.CursorColumn() == (column + 99) % 80 + 1; }))
      << "column " << session.CursorColumn() << " after 100 characters from column " << column;
}

INSTANTIATE_TEST_SUITE_P(
    CommandHandover, ModesACommandLeaves,
    ::testing::Values(LeftBehind{"ScrollRegionAndOriginMode", "\\033[5;10r\\033[?6h"},
                      LeftBehind{"InsertMode", "\\033[4h"},
                      LeftBehind{"AlternateScreen", "\\033[?1049h"},
                      LeftBehind{"LineDrawingCharacters", "\\033(0"},
                      LeftBehind{"NoAutowrap", "\\033[?7l"},
                      LeftBehind{"ApplicationCursorKeysAndKeypad", "\\033[?1h\\033="},
                      LeftBehind{"ReverseScreen", "\\033[?5h"}),
    [](const auto& named) { return std::string(named.param.name); });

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

TEST(CommandHandover, ResizeDuringACommandIsShownAfterIt) {
  Scripts scripts;
  const fs::path go = scripts.Directory() / "go";
  SessionOptions options;
  options.comspec = scripts.Write("wait-for-go", "echo command-waiting\nwhile [ ! -e '" +
                                                     go.string() + "' ]; do sleep 0.05; done\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_NE(session.WaitForTextAnywhere("command-waiting"), 0) << session.ScreenText();
  session.Resize(70, 20);
  std::ofstream(go).put('\n');

  EXPECT_NE(session.WaitForTextAnywhere("Please enlarge it."), 0) << session.ScreenText();
  session.Resize(80, 25);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_FALSE(session.CursorVisible());
}

}  // namespace
}  // namespace e2e
