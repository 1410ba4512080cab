// The command line: -h (--help) and -V (--version) answer on standard
// output, or say on standard error with status 1 that they could not; "--"
// ends the options; any other argument is refused on standard error with
// status 2, in lines that fit the terminal; none of them touches the
// terminal, whether or not standard input is one.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/plain_run.h"
#include "tests/pty/pty_session.h"
#include "tests/support/message_lines.h"

namespace e2e {
namespace {

constexpr std::string_view kUsage = "usage: quorbelta [-h | --help | -V | --version]";

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// What --help must say: the usage, the keys, the environment, the exit
// statuses, all on one 80x25 screen.
void ExpectHelp(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Usage: quorbelta [-h | --help | -V | --version]");
  EXPECT_LE(lines.size(), 24u) << text;
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  for (std::string_view word : {"80x24", "G U H D E", "Esc", "Space Enter", "Q ", "COMSPEC", "QUORBELTA_DRIVES",
                                "XDG_DATA_HOME", "TERM", "COLORTERM", "QUORBELTA_COLOURS", "24bit, 256, 16 or mono",
                                "NO_COLOR", "LANG", "Exit status: 0", "1 after a failure report",
                                "2 a usage", "130 Ctrl+C", "Ctrl+Z", "Ctrl+L", "mouse", "quorbelta(1)"}) {
    EXPECT_NE(text.find(word), std::string::npos) << "help lacks " << word << ":\n" << text;
  }
}

const std::string kVersion = "quorbelta 1.0\nQUORBELTA V1.0 R1.2\n";

struct Case {
  std::vector<std::string> arguments;
  int status;
  std::string unexpected;  // the argument named in the usage error
};
const std::vector<Case> kCases = {
    {{"--help"}, 0, ""},
    {{"-h"}, 0, ""},
    {{"--version"}, 0, ""},
    {{"-V"}, 0, ""},
    {{"-x"}, 2, "-x"},
    {{"-v"}, 2, "-v"},
    {{"--helpme"}, 2, "--helpme"},
    {{"--version", "now"}, 2, "now"},
    {{"-h", "-V"}, 2, "-V"},
    {{"C:\\"}, 2, "C:\\"},
    {{"-h", "--"}, 0, ""},
    {{"--", "-V"}, 2, "-V"},
    {{"--", "--"}, 2, "--"},
    {{"--version", "--", "now"}, 2, "now"},
    {{"c:\\games\\a directory whose name with its spaces is longer than the rest of the line"}, 2,
     "c:\\games\\a directory whose name with its spaces is longer than the rest of the line"},
};

bool AsksForHelp(const Case& c) { return c.arguments[0] == "--help" || c.arguments[0] == "-h"; }
bool AsksForVersion(const Case& c) { return c.arguments[0] == "--version" || c.arguments[0] == "-V"; }

// Checks what one case printed: `out` is standard output, `errors` standard
// error (the same when both went to the terminal).
void ExpectAnswer(const Case& c, const std::string& out, const std::string& errors) {
  if (AsksForHelp(c) && c.status == 0) {
    ExpectHelp(out);
  } else if (AsksForVersion(c) && c.status == 0) {
    EXPECT_EQ(out, kVersion);
  } else {
    EXPECT_TRUE(testing_support::BrokenToFit(
        errors, "quorbelta: unexpected argument '" + c.unexpected + "'\n" + std::string(kUsage)));
  }
}

TEST(CommandLine, OnATerminalAnswersWithoutTouchingIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments[0]);
    SessionOptions options;
    options.arguments = c.arguments;
    PtySession session(options);
    const auto status = session.WaitExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, (testing_support::ExitStatus{true, c.status, 0})) << Describe(*status);
    const std::string shown = WithoutCarriageReturns(session.Transcript());
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << "no control sequence may be sent";
    ExpectAnswer(c, shown, shown);
    ASSERT_TRUE(session.ModesAfterExit().has_value());
    EXPECT_TRUE(testing_support::SameModes(session.ModesBeforeStart(), *session.ModesAfterExit()))
        << testing_support::DescribeModes(*session.ModesAfterExit());
  }
}

// Input from /dev/null and output to a terminal (`quorbelta --help </dev/null`),
// then output to a pipe (`quorbelta --help | less`).
TEST(CommandLine, AnswersTheSameWhenInputIsNoTerminal) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments[0]);
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    ::tcgetattr(slave, &before);
    const testing_support::PlainRun onTerminal = testing_support::RunWithStreams(-1, slave, c.arguments);
    termios after{};
    ::tcgetattr(slave, &after);
    ::close(slave);
    std::string shown;
    char buffer[4096];
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
    ::close(master);
    ASSERT_TRUE(WIFEXITED(onTerminal.status));
    EXPECT_EQ(WEXITSTATUS(onTerminal.status), c.status);
    EXPECT_EQ(shown.find('\x1b'), std::string::npos);
    EXPECT_TRUE(testing_support::SameModes(before, after));
    ExpectAnswer(c, WithoutCarriageReturns(shown), onTerminal.errors);

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const testing_support::PlainRun onPipe = testing_support::RunWithStreams(-1, pipe[1], c.arguments);
    ::close(pipe[1]);
    std::string piped;
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) piped.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    ASSERT_TRUE(WIFEXITED(onPipe.status));
    EXPECT_EQ(WEXITSTATUS(onPipe.status), c.status);
    ExpectAnswer(c, piped, onPipe.errors);
  }
}

// `quorbelta --`: no options, so the menu.
TEST(CommandLine, TheEndOfTheOptionsAloneRunsTheMenu) {
  SessionOptions options;
  options.arguments = {"--"};
  PtySession session(options);
  EXPECT_TRUE(WaitForPicture(session, MainScreen())) << session.ScreenText();
}

// `quorbelta --help >/dev/full`: the answer cannot be written, and the
// program says so instead of ending as if it had been.
TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailure) {
  for (const std::string option : {"--help", "-h", "--version", "-V"}) {
    SCOPED_TRACE(option);
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    const testing_support::PlainRun run = testing_support::RunWithStreams(-1, full, {option});
    ::close(full);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_EQ(run.errors, "quorbelta: cannot write to standard output: No space left on device\n");
  }
}

}  // namespace
}  // namespace e2e
