// The real terminal's edges: signals while a command has the terminal, a
// terminal that hangs up or never answers, stops, resizes during a command,
// and standard streams that are not all terminals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/screen_pictures.h"
#include "tests/support/bare_pty.h"

namespace e2e {
namespace {

using testing_support::DescribeModes;
using testing_support::ExitStatus;
using testing_support::Milliseconds;
using testing_support::SameModes;
using testing_support::SessionOptions;
using testing_support::BarePty;
using testing_support::Scripts;
namespace keys = testing_support::keys;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Opens the install dialog and enters a hard-disk destination, so that the
// interpreter runs; waits for each echo so that no key is lost.
::testing::AssertionResult StartInstall(PtySession& session) {
  // A failed wait is handed on as it is, so the caller's assertion prints the picture's own
  // message.
  if (auto shown = WaitForPicture(session, MainScreen()); !shown) return shown;
  session.Send("G");
  session.Send(keys::kEnter);
  // The menu keeps the cursor hidden, so a visible one on row 16 tells that the dialog is up and
  // takes text.
  if (!session.WaitFor([&] { return session.CursorVisible() && session.CursorRow() == 16; })) {
    return ::testing::AssertionFailure() << "no install dialog:\n" << session.ScreenText();
  }
  // The start column is read from the screen, and each echo must move the cursor one to the right:
  // the four characters of c:\x end four columns on.
  int column = session.CursorColumn();
  for (char character : std::string("c:\\x")) {
    session.Send(std::string(1, character));
    ++column;
    if (!session.WaitFor([&] { return session.CursorColumn() == column; })) {
      return ::testing::AssertionFailure() << "no echo of " << character;
    }
  }
  // Returns as soon as Enter is sent, without waiting for the command. Callers must wait for its
  // output or for the menu to come back.
  session.Send(keys::kEnter);
  return ::testing::AssertionSuccess();
}

// Signal 0 is not delivered, it just asks whether the process is there. A refusal other than
// ESRCH, such as EPERM, still means that it exists, and so does a zombie nobody has reaped. errno
// is looked at only after kill has failed.
bool ProcessExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// The state is the field after the command name, which stands in parentheses and may itself hold
// blanks or a closing one; hence the search from the end. In "12 (a) b) S 1" the last parenthesis
// is followed by a blank and then S. Gives '?' if the file cannot be read or is cut short.
char ProcessState(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
}

// An ending signal while a command runs must neither leave the command
// behind on a terminal the shell takes back nor leave the command's modes.
class EndingSignalDuringCommand : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignalDuringCommand, EndsTheCommandThenTheProgramWithTheUsersModes) {
  Scripts scripts;
  const fs::path pidFile = scripts.Directory() / "command.pid";
  SessionOptions options;
  // The order matters: the pid is on disk and the modes are changed before the text appears, so
  // seeing the text means both are done. exec puts sleep in the shell's place under the same pid,
  // so the number in the file is that of the process to look for later.
  options.comspec = scripts.Write("raw-and-wait", "echo $$ > '" + pidFile.string() +
                                                      "'\nstty raw -echo\necho command-running\n"
                                                      "exec sleep 30\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_NE(session.WaitForTextAnywhere("command-running"), 0) << session.ScreenText();
  pid_t command = 0;
  std::ifstream(pidFile) >> command;
  // A failed read leaves 0, and kill with pid 0 would ask about the test's own process group,
  // which exists.
  ASSERT_GT(command, 0);

  session.Signal(GetParam());
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  // The program must die of the signal itself, which a parent shell can tell from an ordinary exit
  // with a status.
  EXPECT_EQ(*status, (ExitStatus{false, -1, GetParam()})) << Describe(*status);
  // Asked once, with no waiting: when the program's end is seen, the command must already be gone
  // and reaped.
  EXPECT_FALSE(ProcessExists(command)) << "the command was left running";
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()))
      << "before: " << DescribeModes(session.ModesBeforeStart())
      << "\nafter:  " << DescribeModes(*session.ModesAfterExit());
  // The last output may still be on its way through the terminal after the process has ended, so
  // this waits.
  EXPECT_TRUE(session.WaitFor([&] { return session.CursorVisible(); }));
  const std::string& transcript = session.Transcript();
  // The search starts at the command's own text, so that a shape reset sent before the command ran
  // does not count.
  EXPECT_NE(transcript.find("\x1b[0 q", transcript.rfind("command-running")), std::string::npos)
      << "cursor shape not given back";
}

INSTANTIATE_TEST_SUITE_P(TerminalReview, EndingSignalDuringCommand,
                         ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& named) { return std::string(sigabbrev_np(named.param)); });

TEST(TerminalReview, ACommandThatLeavesTheTerminalChangedGetsTheMenusStateSetBack) {
  Scripts scripts;
  SessionOptions options;
  // Raw, no echo, no output processing; cursor hidden, bar shaped; red
  // background; application cursor keys.
  options.comspec = scripts.Write(
      "leave-changed", "stty raw -echo -opost\nprintf '\\033[?25l\\033[5 q\\033[41m\\033[?1h'\n");
  PtySession session(options);
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  // Taken while the menu is up and before the command runs, as the state that must come back.
  const termios menuModes = session.ModesNow();
  ASSERT_TRUE(StartInstall(session));

  // The install dialog was on the screen when Enter was sent, so this picture can match only once
  // the menu has been drawn again.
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
  // Counts from the last bar shape, the one the script set, so the reset has to come after it.
  EXPECT_NE(transcript.find("\x1b[0 q", transcript.rfind("\x1b[5 q")), std::string::npos)
      << "cursor shape not given back";
}

TEST(TerminalReview, CommandsStartWithNoSignalIgnored) {
  Scripts scripts;
  SessionOptions options;
  options.comspec = scripts.Write("dispositions", "grep SigIgn /proc/$$/status\n");
  // Ignored dispositions survive exec: the program inherits these and must
  // not hand them on.
  struct sigaction ignore {}, previousUsr2{}, previousAlarm{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGUSR2, &ignore, &previousUsr2);
  ::sigaction(SIGALRM, &ignore, &previousAlarm);
  // The session has to be built between the two pairs of calls: its program inherits the ignored
  // signals, and the test process then gets its own dispositions back for the tests that follow.
  PtySession session(options);
  ::sigaction(SIGUSR2, &previousUsr2, nullptr);
  ::sigaction(SIGALRM, &previousAlarm, nullptr);

  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitFor([&] { return session.Transcript().find("SigIgn:") != std::string::npos; }));
  // Output can arrive in pieces. The mask is read only when the newline after it is there, since
  // half of the digits would parse as a different number.
  ASSERT_TRUE(session.WaitFor([&] {
    const std::string& text = session.Transcript();
    return text.find('\n', text.find("SigIgn:")) != std::string::npos;
  }));
  const std::string& text = session.Transcript();
  // 7 is the length of "SigIgn:"; the tab after it is skipped by the formatted read.
  const std::size_t start = text.find("SigIgn:") + 7;
  std::istringstream mask(text.substr(start, text.find('\n', start) - start));
  // All ones to begin with: if nothing but blanks follows the label, the read leaves the value
  // alone and the check below fails.
  unsigned long long ignored = ~0ULL;
  mask >> std::hex >> ignored;
  // Signals 1 to 31; the C library's posix_spawn ignores its own internal
  // real-time signals in every child it starts.
  const unsigned long long standard = (1ULL << 31) - 1;
  // Bit n - 1 stands for signal n. On common Linux machines SIGUSR2 is 12 and SIGALRM 14, so
  // handing both on would show as hexadecimal 2800.
  EXPECT_EQ(ignored & standard, 0u) << "ignored signal mask of the command: " << std::hex << ignored;
}

TEST(TerminalReview, ResizeDuringACommandIsShownAfterIt) {
  Scripts scripts;
  // The script loops until this file exists, which lets the test decide when the command ends.
  const fs::path go = scripts.Directory() / "go";
  SessionOptions options;
  options.comspec = scripts.Write("wait-for-go", "echo command-waiting\nwhile [ ! -e '" +
                                                     go.string() + "' ]; do sleep 0.05; done\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_NE(session.WaitForTextAnywhere("command-waiting"), 0) << session.ScreenText();
  // Resized before the file is made, so the change surely falls while the command has the
  // terminal. 70 by 20 is below the 80 by 24 the program needs.
  session.Resize(70, 20);
  // The temporary stream is closed at the end of the statement; the script looks for the file's
  // existence, not its contents.
  std::ofstream(go).put('\n');

  EXPECT_NE(session.WaitForTextAnywhere("Please enlarge it."), 0) << session.ScreenText();
  session.Resize(80, 25);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_FALSE(session.CursorVisible());
}

TEST(TerminalReview, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  // The modes are recorded once output has settled, as the reference for the comparison after
  // SIGCONT.
  ASSERT_TRUE(session.WaitUntilQuiet());
  const termios running = session.ModesNow();

  session.Signal(SIGTSTP);
  // T is the stopped state. Modes looked at before it could be those of a program still giving the
  // terminal back.
  ASSERT_TRUE(session.WaitFor([&] { return ProcessState(session.Pid()) == 'T'; }));
  EXPECT_TRUE(session.WaitFor([&] { return session.CursorVisible(); }));
  EXPECT_TRUE(SameModes(session.ModesNow(), session.ModesBeforeStart()))
      << "stopped: " << DescribeModes(session.ModesNow());

  // Without this the picture from before the stop would still match, and the test would pass with
  // nothing redrawn.
  session.ForgetScreen();
  session.Signal(SIGCONT);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_FALSE(session.CursorVisible());
  EXPECT_TRUE(SameModes(session.ModesNow(), running));
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, RestoresModesCursorAndColoursAndEnds) {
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
  // The last attribute reset is taken as the start of the restore. The cursor shape must be reset
  // after it, and no sequence beginning like a foreground colour, such as ESC [ 31 m, may follow.
  const std::size_t restore = transcript.rfind("\x1b[0m");
  ASSERT_NE(restore, std::string::npos);
  EXPECT_NE(transcript.find("\x1b[0 q", restore), std::string::npos);
  EXPECT_EQ(transcript.find("\x1b[3", restore), std::string::npos) << "colours set after the reset";
}

INSTANTIATE_TEST_SUITE_P(TerminalReview, EndingSignal, ::testing::Values(SIGHUP, SIGQUIT, SIGINT),
                         [](const auto& named) { return std::string(sigabbrev_np(named.param)); });

// A terminal that hangs up without SIGHUP (it is not the controlling one)
// stays readable with nothing to read: the program must end rather than
// spin on it.
TEST(TerminalReview, HangUpWithoutSighupEndsTheProgram) {
  BarePty terminal(false);
  ASSERT_TRUE(terminal.WaitForOutput("Screen Saver")) << terminal.Output();
  // Goes on reading for a moment after the text is seen, so the rest of the first drawing is out
  // before the line drops.
  terminal.Pump(Milliseconds(200));
  terminal.HangUp();
  const auto status = terminal.WaitExit(Milliseconds(5000));
  ASSERT_TRUE(status.has_value()) << "still running after the hang-up, "
                                  << terminal.CpuTime().count() << " ms of processor time";
  // This is a raw wait status, hence the macros. No SIGHUP comes from the terminal here, so the
  // program has to end itself by that signal.
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) << "status " << *status;
}

// Not a terminal on one side: one line on standard error, status 2, and the
// terminal on the other side is neither written to nor changed.
class HalfATerminal : public ::testing::TestWithParam<bool> {};

TEST_P(HalfATerminal, ExitsWithStatus2TouchingNothing) {
  const bool inputIsTerminal = GetParam();
  int master = -1;
  int slave = -1;
  // Both ends stay open in the test until its last lines, so the modes and anything written can
  // still be read after the program has ended.
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  termios before{};
  ASSERT_EQ(::tcgetattr(slave, &before), 0);
  // -1 marks the side that gets no terminal; the slave end goes to the other.
  const auto [status, message] =
      testing_support::RunWithStreams(inputIsTerminal ? slave : -1, inputIsTerminal ? -1 : slave);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;

  std::string written;
  char buffer[512];
  // The master is non-blocking, so the loop ends with a failed read when nothing is waiting, where
  // a blocking read would hang on the expected silence.
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) {
    written.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(written, "");
  termios after{};
  ASSERT_EQ(::tcgetattr(slave, &after), 0);
  EXPECT_TRUE(SameModes(after, before)) << DescribeModes(after);
  ::close(master);
  ::close(slave);
}

INSTANTIATE_TEST_SUITE_P(TerminalReview, HalfATerminal, ::testing::Bool(),
                         [](const auto& named) {
                           // True means that the input is the terminal, so the name tells the side
                           // that is not.
                           return std::string(named.param ? "OutputNotATerminal"
                                                          : "InputNotATerminal");
                         });

}  // namespace
}  // namespace e2e
