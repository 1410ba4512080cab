// What a host may hand the program at the start: a closed standard error, a
// damaged terminfo entry; a command that leaves the terminal non-blocking
// for the shell after it; and standard output on a terminal that goes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/e2e/install_steps.h"
#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/scripts.h"
#include "tests/support/message_lines.h"

namespace e2e {
namespace {

// The program's standard error closed or sent away from the terminal: a
// command's errors are the user's, on the terminal all the same.
class CommandStderr : public ::testing::TestWithParam<const char*> {};

TEST_P(CommandStderr, OnTheTerminal) {
  Scripts scripts;
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", std::string("exec \"$0\" ") + GetParam(), QUORBELTA_BINARY};
  options.comspec = scripts.Write("complain", "echo command-error >&2\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  EXPECT_TRUE(session.WaitForOutput("command-error")) << session.ScreenText();
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
}

INSTANTIATE_TEST_SUITE_P(Host, CommandStderr, ::testing::Values("2>&-", "2>/dev/null"),
                         [](const auto& given) { return given.index == 0 ? "Closed" : "ToDevNull"; });

// Drives that cannot be made, with the program's standard error sent
// away: the disk's own words are on the screen until Enter.
TEST(HostileHost, DrivesThatCannotBeMadeAreSaidSo) {
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "exec \"$0\" 2>/dev/null", QUORBELTA_BINARY};
  options.environment["QUORBELTA_DRIVES"] = "/proc/nodir/drives";
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  const int row = session.WaitForTextAnywhere("Press Enter to return to the menu.");
  ASSERT_NE(row, 0) << session.ScreenText();
  EXPECT_NE(session.FindRow("Not ready reading drive C"), 0) << session.ScreenText();
  EXPECT_NE(session.FindRow("Installation of Starquillion failed."), 0) << session.ScreenText();
  session.Send(sent::kEnter);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
}

TEST(HostileHost, NonBlockingLeftByACommandIsCleared) {
  Scripts scripts;
  SessionOptions options;
  options.comspec = scripts.Write(
      "non-blocking",
      "perl -MFcntl -e 'fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or die'\n"
      "echo left-non-blocking\n");
  PtySession session(options);
  ASSERT_TRUE(StartInstall(session));
  ASSERT_TRUE(session.WaitForOutput("left-non-blocking")) << session.ScreenText();
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_FALSE(session.NonBlocking()) << "after the command";

  session.Send("Q");
  session.Send("Y");
  ASSERT_TRUE(session.WaitExit().has_value());
  EXPECT_FALSE(session.NonBlocking()) << "after the program";
}

// Standard error on a pipe whose reader has gone: the line for it at the
// end is lost, and the program still ends with its ending's status rather
// than by SIGPIPE.
TEST(HostileHost, StderrOnAClosedPipeKeepsTheStatus) {
  const struct {
    const char* what;
    const char* answer;
    std::optional<std::string> comspec;
    int status;
  } cases[] = {{"the floppy ending", "a:", std::nullopt, 0},
               {"a failure report", "c:\\x", "/nonexistent-quorbelta/COMMAND.COM", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions options;
    options.program = "/bin/bash";
    options.arguments = {"-c", "\"$0\" 2>&1 >/dev/tty | true; exit \"${PIPESTATUS[0]}\"", QUORBELTA_BINARY};
    options.comspec = c.comspec;
    PtySession session(options);
    ASSERT_TRUE(StartInstall(session, c.answer));
    std::optional<ExitStatus> status;
    for (int key = 0; key < 20 && !status; ++key) {
      status = session.WaitExit(testing_support::Milliseconds(500));
      if (!status) session.Send("k");
    }
    ASSERT_TRUE(status.has_value()) << session.ScreenText();
    EXPECT_EQ(*status, (ExitStatus{true, c.status, 0})) << Describe(*status);
  }
}

// Two copies of xterm-256color with one byte changed each, which crash the
// terminfo library when it reads them (made by tools/damaged_terminfo.sh):
// the program finds the damage before the library reads them, and says
// where it lies.
struct Damaged {
  const char* copy;
  const char* damage;
};

class DamagedTerminfo : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedTerminfo, SaysSoAndStatus2) {
  SessionOptions options;
  const std::string database = std::string(QUORBELTA_SOURCE_DIR) + "/tests/data/terminfo/" + GetParam().copy;
  options.environment["TERMINFO"] = database;
  PtySession session(options);
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, (ExitStatus{true, 2, 0})) << Describe(*status);
  EXPECT_TRUE(testing_support::BrokenToFit(
      session.Transcript(), "quorbelta: cannot run here: the terminfo entry for TERM=xterm-256color is damaged (" +
                                database + "/x/xterm-256color: " + GetParam().damage + ")."));
}

INSTANTIATE_TEST_SUITE_P(HostileHost, DamagedTerminfo,
                         ::testing::Values(Damaged{"header", "standard string 413 lies outside its table"},
                                           Damaged{"extended", "extended name 0 lies outside its table"}));

// Standard output on a second terminal that goes away while the menu runs:
// the next frame cannot be written, and the program ends at once with the
// failure status and a line on standard error, rather than drawing into
// nothing for ever.
TEST(HostileHost, OutputThatGoesEndsWithALine) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string output = ::ptsname(master);
  Scripts scripts;
  const std::filesystem::path errors = scripts.Directory() / "errors";
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "exec \"$0\" >'" + output + "' 2>'" + errors.string() + "'", QUORBELTA_BINARY};
  PtySession session(options);
  // The main screen goes to the second terminal; taken until it is whole.
  std::string shown;
  pollfd readable{master, POLLIN, 0};
  while (shown.find("Exit") == std::string::npos && ::poll(&readable, 1, 10'000) > 0) {
    char bytes[4096];
    const ssize_t count = ::read(master, bytes, sizeof bytes);
    if (count <= 0) break;
    shown.append(bytes, static_cast<std::size_t>(count));
  }
  ASSERT_NE(shown.find("Exit"), std::string::npos) << "the menu bar was not drawn";
  ::close(master);
  session.Send("g");
  const std::optional<ExitStatus> status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, (ExitStatus{true, 1, 0})) << Describe(*status);
  EXPECT_EQ(testing_support::FileText(errors),
            "quorbelta: the terminal cannot be written: Input/output error\n");
}

}  // namespace
}  // namespace e2e
