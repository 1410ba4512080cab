// What the program makes of the terminal it is given: refused when it cannot
// show the screen, the safe set for an unknown TERM, centred on a larger
// terminal with its last lines in the top-left corner.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/install_steps.h"
#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/sequence_ends.h"
#include "tests/support/message_lines.h"

namespace e2e {
namespace {

struct RefusedCase {
  const char* name;
  // No value runs the program with TERM unset, which is a different case from any string.
  std::optional<std::string> term;
  // A piece of the message that names the reason, looked for anywhere in the output.
  const char* missing;
};

class RefusedTerminal : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTerminal, SaysWhatIsMissing) {
  SessionOptions options;
  options.term = GetParam().term;
  PtySession session(options);

  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value());
  // The three fields read: ended by its own exit, with code 2, by no signal. A death by signal
  // reads false, -1 and the signal's number.
  EXPECT_EQ(*status, (ExitStatus{true, 2, 0})) << Describe(*status);
  const std::string& said = session.Transcript();
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(said.rfind("quorbelta: cannot run here: ", 0), 0u) << said;
  EXPECT_NE(said.find(GetParam().missing), std::string::npos) << said;
  // Lines that fit the terminal, and nothing drawn before them.
  EXPECT_TRUE(testing_support::LinesFit(said));
  EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedTerminal,
    testing::Values(RefusedCase{"Unset", std::nullopt, "TERM is not set"},
                    RefusedCase{"Dumb", "dumb", "TERM=dumb"}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

TEST(TerminalKinds, UnknownTermGetsTheSafeSetAndTheSameScreen) {
  SessionOptions options;
  options.term = "no-such-terminal-anywhere";
  PtySession session(options);
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  session.Send("G");
  // The expected picture is the main screen with menu 1 painted over it, its first item selected,
  // so the cells around the menu are compared too.
  Picture games = MainScreen();
  PaintPullDown(games, 1, 1);
  ASSERT_TRUE(WaitForPicture(session, games));

  // Every blank written, no cursor shapes.
  const std::string ends = SequenceEnds(session.Transcript());
  // K ends the sequence that erases in a line, X the one that erases characters, and q the one
  // that sets the cursor's shape. The transcript covers both the main screen and the opened menu.
  EXPECT_EQ(ends.find_first_of("KXq"), std::string::npos) << ends;
}

SessionOptions OneHundredAndTwentyByForty() {
  SessionOptions options;
  options.columns = 120;
  options.rows = 40;
  return options;
}

TEST(TerminalKinds, CentredOnALargerTerminalSignOffTopLeft) {
  PtySession session(OneHundredAndTwentyByForty());
  // The picture is 80 by 25: 40 - 25 leaves 15 rows, 7 of them above it, and 120 - 80 leaves 40
  // columns, 20 of them to its left.
  ASSERT_TRUE(WaitForPictureAt(session, MainScreen(), Placement{7, 20, 25}));
  session.Send("Q");
  Picture box = MainScreen();
  PaintQuitBox(box);
  ASSERT_TRUE(WaitForPictureAt(session, box, Placement{7, 20, 25}));

  session.Send("Y");
  ASSERT_TRUE(session.WaitExit().has_value());
  // The sign-off is looked for after the exit, at offset 0, 0: it is what stays on the terminal,
  // and unlike the menu it is not centred.
  EXPECT_TRUE(WaitForPictureAt(session, SignOff(), Placement{0, 0, 25}));
  EXPECT_EQ(session.CursorRow(), 3);
  EXPECT_EQ(session.CursorColumn(), 1);
}

TEST(TerminalKinds, CommandsWriteFromTheTopLeftCorner) {
  PtySession session(OneHundredAndTwentyByForty());
  // The placement is for the centred screens on the way to the install; the command's own output
  // is then expected from row 1, column 1.
  ASSERT_TRUE(StartInstall(session, "c:\\x", Placement{7, 20, 25}));

  ASSERT_TRUE(session.WaitForText(1, 1, "Starquillion installer")) << session.ScreenText();
  // The search gives 0 when the text never appears.
  ASSERT_NE(session.WaitForTextAnywhere("Press Enter to return to the menu."), 0);
  session.Send(sent::kEnter);
  EXPECT_TRUE(WaitForPictureAt(session, MainScreen(), Placement{7, 20, 25}));
}

}  // namespace
}  // namespace e2e
