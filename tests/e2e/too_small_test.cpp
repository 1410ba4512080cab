// A terminal too small for the screen: a message that fits it, keys that
// wait until the screen can be seen, and Ctrl+C the one key that acts.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/multiplexer_session.h"

namespace e2e {
namespace {

SessionOptions OfSize(int columns, int rows) {
  SessionOptions options;
  options.columns = columns;
  options.rows = rows;
  return options;
}

// The rows that show anything, trimmed, joined by blanks.
std::string ShownText(const PtySession& session) {
  // Joining the rows lets a message wrapped over several of them be searched as one sentence,
  // whatever the terminal's width.
  std::string text;
  for (int row = 1; row <= session.Rows(); ++row) {
    std::string line = session.RowText(row);
    // On a blank row the search gives npos, so this erases the whole line; the next line then
    // computes npos + 1, which is 0, and erases nothing more.
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) text += (text.empty() ? "" : " ") + line;
  }
  return text;
}

::testing::AssertionResult ShowsMessageFor(PtySession& session) {
  // The closing full stop is part of the search: without it, a wait for 24 x 1 would be met by a
  // message that says 24 x 12. Naming the present size also keeps a message left from before a
  // resize from counting.
  const std::string size = std::to_string(session.Columns()) + " x " + std::to_string(session.Rows()) + ".";
  if (session.WaitFor([&] { return ShownText(session).find(size) != std::string::npos; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no message naming " << size << "\n" << session.ScreenText();
}

TEST(TooSmall, MessageFitsTheTerminalAndFollowsItsResizes) {
  PtySession session(OfSize(60, 20));
  ASSERT_TRUE(ShowsMessageFor(session));
  EXPECT_NE(ShownText(session).find("at least 80 columns and 24 rows"), std::string::npos)
      << session.ScreenText();

  // Columns come first: 24 wide and 12 high, narrow enough that the message must wrap.
  session.Resize(24, 12);
  ASSERT_TRUE(ShowsMessageFor(session));
  // Nothing ran past the right edge onto another row: each row of the
  // message is a whole run of words.
  EXPECT_EQ(ShownText(session),
            "quorbelta needs a terminal of at least 80 columns and 24 rows; this one has 24 x 12. "
            "Please enlarge it.")
      << session.ScreenText();

  // Growing past the minimum must bring up the main screen with no key pressed.
  session.Resize(80, 25);
  EXPECT_TRUE(WaitForPicture(session, MainScreen()));
}

TEST(TooSmall, CtrlCEndsAtOnceWithTheTerminalRestored) {
  PtySession session(OfSize(50, 15));
  ASSERT_TRUE(ShowsMessageFor(session));
  session.Send("g");  // waits, and is never acted on
  // The g is already waiting ahead of it, so this also shows that Ctrl+C does not queue behind
  // keys that are held back.
  session.Send(sent::kCtrlC);

  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "Ctrl+C did not end the program\n" << session.ScreenText();
  // An exit of its own with code 130, the shell's convention of 128 plus SIGINT's number 2, not a
  // death by the signal.
  EXPECT_EQ(*status, (ExitStatus{true, 130, 0})) << Describe(*status);
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()))
      << "before: " << DescribeModes(session.ModesBeforeStart())
      << "\nafter:  " << DescribeModes(*session.ModesAfterExit());
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_EQ(ShownText(session), "") << session.ScreenText();
  // The transcript keeps all that was written, so a menu drawn for a moment and wiped again would
  // be found here, though not on the final screen.
  EXPECT_EQ(session.Transcript().find("Games"), std::string::npos);
}

TEST(TooSmall, SigtermStillEndsItWithTheTerminalRestored) {
  PtySession session(OfSize(60, 20));
  ASSERT_TRUE(ShowsMessageFor(session));
  session.Signal(SIGTERM);
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "still running after SIGTERM";
  // Here the signal itself ends the process, so there is no exit code: the middle field is -1.
  EXPECT_EQ(*status, (ExitStatus{false, -1, SIGTERM})) << Describe(*status);
  ASSERT_TRUE(session.ModesAfterExit().has_value());
  EXPECT_TRUE(SameModes(*session.ModesAfterExit(), session.ModesBeforeStart()));
  EXPECT_TRUE(session.CursorVisible());
}

// The same in Debian's tmux, read back with capture-pane.

bool Holds(const VtermScreen& screen, int rows, const std::string& text) {
  // Unlike ShownText this looks at one row at a time, so a text broken over two rows is not found;
  // callers pass short pieces.
  for (int row = 1; row <= rows; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

bool PaneShows(MultiplexerSession& session, const std::string& text,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000)) {
  // The row count is asked for at each look, so a resize between looks is followed.
  return session.WaitFor([&](const VtermScreen& screen) { return Holds(screen, session.Rows(), text); },
                         timeout);
}

TEST(TooSmallInTmux, KeysTypedMeanwhileActOnceItShows) {
  MultiplexerOptions options{60, 20, false};
  options.recordEnd = true;
  MultiplexerSession session(options);
  ASSERT_TRUE(PaneShows(session, "60 x 20.")) << session.LastText();
  // On the main screen q brings up the quit box and y answers it, so acting on the pair too early
  // would end the program, which the next check would notice.
  session.SendText("q");
  session.SendText("y");
  EXPECT_FALSE(session.WaitExit(std::chrono::milliseconds(500)).has_value())
      << "the keys were acted on unseen";
  EXPECT_TRUE(Holds(*session.Capture(), session.Rows(), "60 x 20."));

  // 80 x 24 is the smallest size the message asks for. Now the held q and y act in the order
  // typed, and the program leaves with status 0.
  session.Resize(80, 24);
  const std::optional<int> status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << session.LastText();
  EXPECT_EQ(*status, 0);
  const Placement corner = PlacementOn(24, 80, true);
  // An empty list of differences means that the sign-off stands at its place. It is waited for, as
  // the pane may be captured before tmux has drawn it.
  EXPECT_TRUE(session.WaitFor([&](const VtermScreen& screen) {
    return SignOff().Differences(screen, corner, 1).empty();
  })) << PictureFailure(SignOff(), session.Last(), corner, session.LastText()).message();
}

TEST(TooSmallInTmux, CtrlCEndsWith130AndTheTerminalAsItWas) {
  MultiplexerOptions options{50, 15, false};
  options.recordEnd = true;
  MultiplexerSession session(options);
  ASSERT_TRUE(PaneShows(session, "50 x 15.")) << session.LastText();
  // C-c is tmux's own name for the Ctrl+C key.
  session.SendKey("C-c");

  const std::optional<int> status = session.WaitExit();
  ASSERT_TRUE(status.has_value()) << "Ctrl+C did not end the program\n" << session.LastText();
  EXPECT_EQ(*status, 130);
  EXPECT_TRUE(session.ModesAsBefore());
  // tmux gives 1 for this format while the pane's cursor is visible.
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
  // A word from the message, which must be gone from the pane after the end.
  EXPECT_FALSE(Holds(*session.Capture(), session.Rows(), "enlarge"));
}

}  // namespace
}  // namespace e2e
