// The sample disk's pager, reached as a user reaches it (Documents, Y), on a
// copy of the disk whose Starquillion has one long document: single keys,
// the last prompt's too, pages as high as the terminal, its own modes again
// after a stop, and the terminal's modes as they were however the pager
// ends.
#include <signal.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/process_stat.h"
#include "tests/pty/scripts.h"

namespace e2e {
namespace {

constexpr int kRows = 30;  // a page is the 29 rows above the prompt
constexpr std::string_view kPrompt = "-- More -- (Space: next page, B: back, Q: quit)";

// Processes of the group that have not ended (zombies left for a parent that
// does not reap them do not count).
int LiveProcessesInGroup(pid_t group) {
  int live = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(entry.path() / "stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) continue;
    std::istringstream fields(stat.substr(end + 1));
    char state = '?';
    pid_t parent = 0;
    pid_t processGroup = 0;
    if (fields >> state >> parent >> processGroup && processGroup == group && state != 'Z') ++live;
  }
  return live;
}

class Pager : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_ = scripts_.Directory() / "disk";
    fs::copy(fs::path(QUORBELTA_SOURCE_DIR) / "disk", disk_, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(disk_ / "stq" / "files")) {
      if (entry.path().extension() == ".TXT") fs::remove(entry.path());
    }
    std::ofstream document(disk_ / "stq" / "files" / "LONG.TXT");
    for (int line = 1; line <= 100; ++line) document << "line " << line << "\n";
  }

  // The disk's own interpreter, with the terminal's modes noted (stty -g)
  // before and after it; a Ctrl+C that ends the command leaves this alive,
  // and an ending signal lets the interpreter end first, as it would as
  // the job's first process.
  SessionOptions Options() {
    SessionOptions options;
    options.workingDirectory = disk_;
    fs::create_directories(temporary_);
    options.environment["TMPDIR"] = temporary_.string();
    options.rows = kRows;
    options.comspec = scripts_.Write(
        "noting-interpreter", "trap : INT TERM HUP\nstty -g >'" + Note("before") + "'\n'" +
                                  (disk_ / "COMMAND.COM").string() + "' \"$@\"\nstty -g >'" +
                                  Note("after") + "'\n");
    return options;
  }
  // The documents command run by the disk's interpreter alone, no menu
  // above it: the session's process group is the pager's.
  SessionOptions PagerAlone() {
    SessionOptions options = Options();
    options.program = disk_ / "COMMAND.COM";
    options.arguments = {"/C", "\\stq\\sq *.txt -cm"};
    return options;
  }
  std::string Note(const std::string& name) { return (scripts_.Directory() / name).string(); }
  std::string Read(const std::string& name) {
    std::ifstream file(Note(name));
    std::string text;
    std::getline(file, text);
    return text;
  }

  // Opens Documents for Starquillion, says Y and waits for the first prompt.
  ::testing::AssertionResult StartPager(PtySession& session) {
    if (session.WaitForTextAnywhere("Games") == 0) return ::testing::AssertionFailure() << "no menu";
    session.Send("D");
    session.Send(sent::kEnter);
    if (session.WaitForTextAnywhere("Does your computer have a hard disk?") == 0) {
      return ::testing::AssertionFailure() << "no documents panel\n" << session.ScreenText();
    }
    session.Send("y");
    if (!session.WaitForText(kRows, 1, kPrompt)) {
      return ::testing::AssertionFailure() << "no prompt on the last row\n" << session.ScreenText();
    }
    return ::testing::AssertionSuccess();
  }

  // The page whose last line is `last` is shown: that line right above the
  // prompt, and the prompt alone on the last row.
  ::testing::AssertionResult ShowsPageEndingWith(PtySession& session, int last) {
    const std::string line = "line " + std::to_string(last);
    if (!session.WaitFor([&] {
          return session.RowText(kRows - 1) == Padded(line, 80) &&
                 session.RowText(kRows) == Padded(kPrompt, 80);
        })) {
      return ::testing::AssertionFailure() << "expected " << line << " above the prompt:\n"
                                           << session.ScreenText();
    }
    return ::testing::AssertionSuccess();
  }

  // However the session ended, the pager took its files along.
  void TearDown() override {
    if (fs::exists(temporary_)) {
      EXPECT_TRUE(fs::is_empty(temporary_)) << "the pager's files are left";
    }
  }

  Scripts scripts_;
  fs::path disk_;
  fs::path temporary_ = scripts_.Directory() / "tmp";
};

// The keys a pager's user expects, each from where the one before it left
// the document: by pages of the terminal's height and by lines, back, to the
// first page; other keys do nothing and nothing is echoed.
TEST_F(Pager, KeysMoveByPagesAndLines) {
  PtySession session(Options());
  ASSERT_TRUE(StartPager(session));
  // The header and a blank row, then 27 lines: 29 rows.
  EXPECT_EQ(session.RowText(1), Padded("==== Starquillion: LONG.TXT ====", 80)) << session.ScreenText();
  ASSERT_TRUE(ShowsPageEndingWith(session, 27));

  struct Step {
    std::string_view key;
    int last;  // the last line of the page it shows
  };
  for (const Step& step : {Step{" ", 56}, Step{sent::kEnter, 57}, Step{sent::kDown, 58},
                           Step{"\x1b[6~", 87}, Step{"b", 58}, Step{"\x1b[5~", 29}, Step{sent::kUp, 28},
                           Step{"\x1b[H", 27}, Step{sent::kUp, 27}, Step{"b", 27}, Step{"x", 27},
                           Step{" ", 56}, Step{"g", 27}}) {
    SCOPED_TRACE(testing::PrintToString(std::string(step.key)));
    session.Send(step.key);
    session.WaitUntilQuiet();
    ASSERT_TRUE(ShowsPageEndingWith(session, step.last));
  }
  EXPECT_EQ(session.FindRow("^["), 0) << "no key is echoed";

  session.Send("q");
  EXPECT_NE(session.WaitForTextAnywhere("Vorlandt Quintabox"), 0) << "q goes straight back to the menu";
  ASSERT_FALSE(Read("after").empty());
  EXPECT_EQ(Read("after"), Read("before"));
}

// End and G go to the last page, which asks to return to the menu.
TEST_F(Pager, EndGoesToTheLastPage) {
  for (const std::string_view key : {std::string_view("\x1b[F"), std::string_view("G")}) {
    SCOPED_TRACE(testing::PrintToString(std::string(key)));
    PtySession session(Options());
    ASSERT_TRUE(StartPager(session));
    session.Send(key);
    const int row = session.WaitForTextAnywhere("Press Enter to return to the menu.");
    ASSERT_NE(row, 0) << session.ScreenText();
    EXPECT_EQ(session.RowText(row - 2), Padded("line 100", 80)) << session.ScreenText();
  }
}

// A new size pages again at once, from the same first line: no row
// scrolls away unseen, and the next page follows on.
TEST_F(Pager, ANewSizePagesAgain) {
  PtySession session(Options());
  ASSERT_TRUE(StartPager(session));
  session.Send(" ");
  ASSERT_TRUE(ShowsPageEndingWith(session, 56));
  session.Resize(80, 15);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(1) == Padded("line 28", 80) && session.RowText(14) == Padded("line 41", 80) &&
           session.RowText(15) == Padded(kPrompt, 80);
  })) << session.ScreenText();
  session.Send(" ");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(1) == Padded("line 42", 80) && session.RowText(15) == Padded(kPrompt, 80);
  })) << session.ScreenText();
}

// A document shorter than a page, before the long one: its page fills the
// screen, the prompt on the last row, when it comes first and when it is
// shown again after a page of the other document.
TEST_F(Pager, AShortPageFillsTheScreen) {
  std::ofstream(disk_ / "stq" / "files" / "BRIEF.TXT") << "brief 1\nbrief 2\n";
  PtySession session(Options());
  ASSERT_TRUE(StartPager(session));
  for (std::string_view key : {"", " ", "b"}) {
    SCOPED_TRACE(std::string(key));
    if (!key.empty()) session.Send(key);
    if (key == " ") {
      ASSERT_TRUE(ShowsPageEndingWith(session, 27));
      continue;
    }
    ASSERT_TRUE(session.WaitFor([&] {
      return session.RowText(3) == Padded("brief 1", 80) && session.RowText(kRows) == Padded(kPrompt, 80);
    })) << session.ScreenText();
    EXPECT_EQ(session.RowText(1), Padded("==== Starquillion: BRIEF.TXT ====", 80)) << session.ScreenText();
    EXPECT_EQ(session.FindRow("line "), 0) << session.ScreenText();
  }
}

// A document's control characters are shown as their glyphs: none of the
// sequences in it reaches the terminal (the clipboard, the window title,
// the palette, focus reports, shift out).
TEST_F(Pager, ControlCharactersAreShownNotObeyed) {
  std::ofstream(disk_ / "stq" / "files" / "BRIEF.TXT")
      << "\x1b]52;c;aGVsbG8=\a\n\x1b]0;Owned\a\n\x1b]4;1;rgb:ff/00/00\x1b\\\n\x1b[?1004h\n\x0eout\n";
  PtySession session(Options());
  ASSERT_TRUE(StartPager(session));
  for (std::string_view sequence : {"\x1b]52", "\x1b]0;", "\x1b]4;", "\x1b[?1004h", "\x0e"}) {
    EXPECT_EQ(session.Transcript().find(sequence), std::string::npos) << testing::PrintToString(std::string(sequence));
  }
  int row = 3;
  for (std::string_view shown : {"\u2190]52;c;aGVsbG8=\u2022", "\u2190]0;Owned\u2022", "\u2190]4;1;rgb:ff/00/00\u2190\\",
                                 "\u2190[?1004h", "\u266bout"}) {
    const std::string text = session.RowText(row++);
    EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), shown) << session.ScreenText();
  }
}

// After the last page, "Press Enter to return to the menu." takes Enter, q,
// Q or Esc as single keys; other keys do nothing and nothing is echoed.
TEST_F(Pager, TheLastPromptTakesSingleKeys) {
  for (const std::string_view key : {sent::kEnter, std::string_view("q"), std::string_view("Q"), sent::kEsc}) {
    SCOPED_TRACE(key == sent::kEsc ? "Esc" : std::string(key));
    PtySession session(Options());
    ASSERT_TRUE(StartPager(session));
    for (int page = 0; page < 3; ++page) session.Send(" ");
    const int row = session.WaitForTextAnywhere("Press Enter to return to the menu.");
    ASSERT_NE(row, 0) << session.ScreenText();
    session.Send("x");
    session.WaitUntilQuiet();
    EXPECT_EQ(session.RowText(row), Padded("Press Enter to return to the menu.", 80)) << "x does nothing";
    session.Send(key);
    EXPECT_NE(session.WaitForTextAnywhere("Vorlandt Quintabox"), 0) << session.ScreenText();
  }
}

// Stopped in the middle and continued with the terminal in line mode, as a
// shell leaves it for a job it continues: the pager sets its own modes
// again, and the next single key turns the page. The disk's interpreter is
// run alone here, the stop and continue sent to its process group as job
// control sends them.
TEST_F(Pager, AStopAndContinueKeepsSingleKeys) {
  PtySession session(PagerAlone());
  ASSERT_TRUE(ShowsPageEndingWith(session, 27));

  ASSERT_EQ(::kill(-session.Pid(), SIGSTOP), 0);
  ASSERT_TRUE(session.WaitFor([&] {
    const auto stat = testing_support::ReadProcessStat(session.Pid());
    return stat && stat->state == 'T';
  }));
  session.SetModes(session.ModesBeforeStart());
  ASSERT_EQ(::kill(-session.Pid(), SIGCONT), 0);

  session.Send(" ");
  ASSERT_TRUE(ShowsPageEndingWith(session, 56));
  const termios modes = session.ModesNow();
  EXPECT_FALSE(modes.c_lflag & (ICANON | ECHO)) << testing_support::DescribeModes(modes);
  session.Send("q");
  ASSERT_TRUE(session.WaitExit().has_value()) << session.ScreenText();
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(testing_support::SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()));
}

// Ctrl+Z from an interactive bash stops the menu and the pager as one job;
// fg draws the page and its prompt again, or the question after the last
// page, over what the shell wrote meanwhile.
TEST_F(Pager, FgDrawsThePageOrTheQuestionAgain) {
  for (const bool atTheEnd : {false, true}) {
    SCOPED_TRACE(atTheEnd ? "after the last page" : "at a page");
    PtySession session(InteractiveBash(Options()));
    ASSERT_TRUE(session.WaitForOutput("$ "));
    session.Send(std::string(QUORBELTA_BINARY) + "\r");
    ASSERT_TRUE(StartPager(session));
    if (atTheEnd) session.Send("G");
    const std::string_view shown = atTheEnd ? "Press Enter to return to the menu." : kPrompt;
    ASSERT_NE(session.WaitForTextAnywhere(shown), 0) << session.ScreenText();
    session.WaitUntilQuiet();

    session.Send("\x1a");
    ASSERT_TRUE(session.WaitForOutput("Stopped")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForOutput("$ ", 2)) << session.ScreenText();
    // Empty lines until the shell answers one, so that fg reaches it whole.
    for (int line = 0; line < 10 && !session.WaitForOutput("$ ", 3, Milliseconds(500)); ++line) {
      session.Send("\r");
    }
    session.ForgetScreen();
    session.Send("fg\r");
    if (atTheEnd) {
      ASSERT_TRUE(session.WaitFor([&] {
        return session.RowText(session.CursorRow()).starts_with(shown);
      })) << session.ScreenText();
      session.Send(sent::kEnter);
      EXPECT_NE(session.WaitForTextAnywhere("Vorlandt Quintabox"), 0) << session.ScreenText();
    } else {
      ASSERT_TRUE(ShowsPageEndingWith(session, 27));
      session.Send(" ");
      EXPECT_TRUE(ShowsPageEndingWith(session, 56));
    }
  }
}

// The key is read by a process in the background, which would ignore
// Ctrl+C by itself: after Ctrl+C nothing of the pager is left to take the
// next key typed at the shell.
TEST_F(Pager, CtrlCLeavesNoReaderBehind) {
  PtySession session(PagerAlone());
  ASSERT_TRUE(ShowsPageEndingWith(session, 27));
  session.WaitUntilQuiet();
  session.Send(sent::kCtrlC);
  ASSERT_TRUE(session.WaitExit().has_value()) << session.ScreenText();
  // Bounds the wait for the reader to go; does not time it.
  const auto deadline = std::chrono::steady_clock::now() + testing_support::kWait;
  while (LiveProcessesInGroup(session.Pid()) > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(Milliseconds(10));
  }
  EXPECT_EQ(LiveProcessesInGroup(session.Pid()), 0) << "a process of the pager is still there";
}

TEST_F(Pager, ModesComeBackAtTheEndAndAfterCtrlC) {
  for (const bool interrupt : {false, true}) {
    SCOPED_TRACE(interrupt ? "Ctrl+C" : "to the end");
    fs::remove(Note("after"));
    PtySession session(Options());
    ASSERT_TRUE(StartPager(session));
    if (interrupt) {
      // The pager reads each key with a dd started after the prompt; a
      // Ctrl+C in the moment before it starts ends the pager only with the
      // next key. So Ctrl+C is pressed until the pager has gone.
      for (int press = 0; press < 10 && Read("after").empty(); ++press) {
        session.Send(sent::kCtrlC);
        session.WaitFor([&] { return !Read("after").empty(); }, Milliseconds(500));
      }
    } else {
      for (int page = 0; page < 3; ++page) session.Send(" ");
      ASSERT_NE(session.WaitForTextAnywhere("Press Enter to return to the menu."), 0) << session.ScreenText();
      session.Send(sent::kEnter);
    }
    ASSERT_TRUE(session.WaitFor([&] { return !Read("after").empty(); })) << session.ScreenText();
    EXPECT_EQ(Read("after"), Read("before"));
    EXPECT_NE(session.WaitForTextAnywhere("Vorlandt Quintabox"), 0) << session.ScreenText();
  }
}

}  // namespace
}  // namespace e2e
