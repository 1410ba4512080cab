// Keys typed ahead: thousands in one write, a key sequence cut across the
// terminal's queue while the program is held up drawing on a slow terminal,
// and the keys typed after the program's last one, which stay in the
// terminal for the shell.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"

namespace e2e {
namespace {

// The terminal's input queue holds 4,095 bytes: this many keys ahead of a
// sequence of three make the first read end inside it.
constexpr std::size_t kKeysBeforeTheSequence = 4'093;
// Bytes a second the terminal reads.
constexpr std::size_t kSlowTerminal = 64 * 1024;
constexpr std::size_t kFastSlowTerminal = 1024 * 1024;

// Frames wait while keys do: thousands of keys in one write are all taken,
// in order, and the screen ends right.
TEST(Typeahead, ThousandsOfKeysInOneWriteEndInTheRightPicture) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send(std::string(10'001, 's') + "g" + std::string(sent::kDown));
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(1, 2, false)));
  session.WaitUntilQuiet();
  EXPECT_TRUE(WaitForPicture(session, WithPullDown(1, 2, false), Milliseconds(0)));
}

TEST(TypeaheadOnASlowTerminal, CutSequenceIsReadWhole) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.ReadAtRate(kSlowTerminal);
  bool saverOn = true;
  for (int trial = 1; trial <= 3; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    session.Send("g");
    ASSERT_TRUE(WaitForPicture(session, WithPullDown(1, 1, saverOn)));
    // An odd number of S: the saver switch ends flipped. Left goes from
    // Games to Exit; its last byte read as a key would open Documents.
    session.Send(std::string(kKeysBeforeTheSequence, 's') + std::string(sent::kLeft));
    saverOn = !saverOn;
    ASSERT_TRUE(WaitForPicture(session, WithPullDown(5, 1, saverOn)));
    session.WaitUntilQuiet();
    ASSERT_TRUE(WaitForPicture(session, WithPullDown(5, 1, saverOn), Milliseconds(0)));
  }
}

TEST(TypeaheadOnASlowTerminal, LineEditorTakesACutSequence) {
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("g");
  session.Send(sent::kEnter);
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorVisible() && session.CursorRow() == 16; }));
  // A text of 61 characters that alternate; in insert mode at its start,
  // each key below shifts it and changes every cell of it.
  std::string text = "x";
  for (int pair = 0; pair < 30; ++pair) text += "ab";
  session.Send(text);
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorColumn() == 1; }));
  session.ReadAtRate(kFastSlowTerminal);
  // "a", then Backspace and "a" over and over: the text stays "a" and what
  // was there; then Left, which ends insert mode, and "y" over the "a".
  // Left's last byte taken as a key would insert "D" or "[D".
  std::string typed = "a";
  while (typed.size() + 2 <= kKeysBeforeTheSequence) typed += "\x7f" "a";
  ASSERT_EQ(typed.size(), kKeysBeforeTheSequence);
  std::string shown = "x";
  for (int trial = 1; trial <= 3; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    session.Send("\x1b[H\x1b[2~");  // Home, Insert
    ASSERT_TRUE(session.WaitFor([&] { return session.CursorColumn() == 20; }));
    session.Send(typed + std::string(sent::kLeft) + "y");
    shown = "y" + shown;
    ASSERT_TRUE(session.WaitFor([&] {
      return session.RowText(16, 20, 19 + static_cast<int>(shown.size())) == shown &&
             session.CursorColumn() == 21;
    })) << session.ScreenText();
  }
  session.WaitUntilQuiet();
  EXPECT_EQ(session.RowText(16, 20, 23), "yyyx");
}

// The program run by a shell that reads a line once it has ended, and shows
// what it got.
SessionOptions UnderAShell() {
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "\"$0\"; read line; echo \"read [$line]\"", QUORBELTA_BINARY};
  return options;
}

constexpr std::string_view kLineForTheShell = "echo hello\n";

::testing::AssertionResult ShellReadTheLine(PtySession& session) {
  if (session.WaitForTextAnywhere("read [echo hello]") != 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the shell did not read the line whole:\n"
                                       << session.ScreenText();
}

TEST(KeysAfterTheLast, StayForTheShellAfterQuit) {
  PtySession session(UnderAShell());
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("qy" + std::string(kLineForTheShell));
  EXPECT_TRUE(ShellReadTheLine(session));
}

TEST(KeysAfterTheLast, StayAfterTheFloppyInstructions) {
  PtySession session(UnderAShell());
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("g\ra:\\games\r" + std::string(kLineForTheShell));
  EXPECT_TRUE(ShellReadTheLine(session));
  EXPECT_NE(session.FindRow("Type the following commands at the prompt:-"), 0);
}

}  // namespace
}  // namespace e2e
