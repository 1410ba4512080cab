// The sample disk's pager, reached as a user reaches it (Documents, Y), on a
// copy of the disk whose Starquillion has one long document: single keys,
// pages as high as the terminal, and the terminal's modes as they were
// however the pager ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/screen_pictures.h"
#include "tests/pty/scripts.h"

namespace e2e {
namespace {

using testing_support::Milliseconds;
using testing_support::Scripts;
using testing_support::SessionOptions;
namespace sent = testing_support::sent;
namespace fs = std::filesystem;

constexpr int kRows = 30;  // a page is the 29 rows above the prompt
constexpr std::string_view kPrompt = "-- More -- (Space: next page, B: back, Q: quit)";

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
  // before and after it; a Ctrl+C that ends the command leaves this alive.
  SessionOptions Options() {
    SessionOptions options;
    options.workingDirectory = disk_;
    options.rows = kRows;
    options.comspec = scripts_.Write(
        "noting-interpreter", "trap : INT\nstty -g >'" + Note("before") + "'\n'" +
                                  (disk_ / "COMMAND.COM").string() + "' \"$@\"\nstty -g >'" +
                                  Note("after") + "'\n");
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

  Scripts scripts_;
  fs::path disk_;
};

TEST_F(Pager, SingleKeysMoveByPagesOfTheTerminalsHeight) {
  PtySession session(Options());
  ASSERT_TRUE(StartPager(session));
  // The header and a blank row, then 27 lines: 29 rows.
  EXPECT_EQ(session.RowText(1), Padded("==== Starquillion: LONG.TXT ====", 80)) << session.ScreenText();
  ASSERT_TRUE(ShowsPageEndingWith(session, 27));

  struct Step {
    std::string_view key;
    int last;  // the last line of the page it shows
  };
  for (const Step& step : {Step{" ", 56}, Step{sent::kEnter, 85}, Step{"b", 56}, Step{sent::kUp, 27},
                           Step{"b", 27}, Step{"x", 27}, Step{" ", 56}}) {
    SCOPED_TRACE(std::string(step.key));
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
