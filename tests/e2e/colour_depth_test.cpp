// The colour depths: the same screens at every depth, each in its own colour
// sequences and no other; without colours, by attributes alone.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"
#include "tests/pty/sequence_ends.h"

namespace e2e {
namespace {

// How a colour was sent: as one of the 16 ANSI colours, an entry of the
// 256-colour table or 24-bit RGB.
struct ColoursSent {
  bool ansi = false;
  bool table = false;
  bool rgb = false;
  std::vector<int> attributes;  // every other SGR parameter
};

// Gathers what the whole output used: a single sequence in a form is enough to set its flag.
ColoursSent ColourSequences(const std::string& bytes) {
  ColoursSent sent;
  for (const std::vector<int>& parameters : testing_support::Renditions(bytes)) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const int p = parameters[i];
      // 38 and 48 introduce an extended foreground or background: 5 and an entry number for the
      // table, otherwise 2 and three components. A 38 or 48 with nothing after it falls through to
      // the attributes.
      if ((p == 38 || p == 48) && i + 1 < parameters.size()) {
        (parameters[i + 1] == 5 ? sent.table : sent.rgb) = true;
        // Steps over the operands, which would otherwise be read as parameters: in 38;5;34 the 5
        // would count as blinking and the 34 as ANSI blue. The loop's own increment passes the
        // last one.
        i += parameters[i + 1] == 5 ? 2 : 4;
      } else if ((p >= 30 && p <= 37) || (p >= 40 && p <= 47) || (p >= 90 && p <= 97)) {
        sent.ansi = true;
      } else {
        // Resets to the default colours, 39 and 49, end up here too, and the monochrome test does
        // not admit them.
        sent.attributes.push_back(p);
      }
    }
  }
  return sent;
}

enum class Depth { kAnsi, kTable, kRgb };

// Every cell's colours in the depth's own form (or the default colours).
testing::AssertionResult ColoursOnlyAs(const PtySession& session, Depth depth) {
  for (int row = 1; row <= session.Rows(); ++row) {
    for (int column = 1; column <= session.Columns(); ++column) {
      const VtermScreen::CellView cell = session.Screen().Cell(row, column);
      for (const auto& [index, rgb] : {std::pair(cell.foregroundIndex, cell.foregroundRgb),
                                       std::pair(cell.backgroundIndex, cell.backgroundRgb)}) {
        // Index -1 goes with a default or an RGB colour, so at the RGB depth it is all that is
        // asked for. Indexes 0 to 15 count as ANSI colours: 7 is right for kAnsi and wrong for
        // kTable, which needs 16 or more.
        const bool right = depth == Depth::kRgb    ? index == -1
                           : depth == Depth::kAnsi ? !rgb && index < 16
                                                   : !rgb && (index == -1 || index >= 16);
        if (!right) {
          return testing::AssertionFailure() << row << "," << column << ": index " << index
                                             << (rgb ? " in RGB" : "");
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

struct DepthCase {
  const char* name;
  // No value leaves the variable out of the session's settings; an empty string sets it to
  // nothing. Both are expected to give the same depth.
  std::optional<std::string> setting;  // QUORBELTA_COLOURS
  bool trueColourTerminal;             // COLORTERM=truecolor
  Depth depth;
};

class ColourDepth : public testing::TestWithParam<DepthCase> {};

// Read back cell by cell: PcColoursOf takes an RGB colour only as the VGA
// one and a table entry only as the nearest one.
TEST_P(ColourDepth, ShowsItsColours) {
  SessionOptions options;
  if (GetParam().setting) options.environment["QUORBELTA_COLOURS"] = *GetParam().setting;
  options.trueColour = GetParam().trueColourTerminal;
  PtySession session(options);

  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_TRUE(ColoursOnlyAs(session, GetParam().depth));
  session.Send("G");
  ASSERT_TRUE(WaitForPicture(session, WithPullDown(1, 1)));
  EXPECT_TRUE(ColoursOnlyAs(session, GetParam().depth));

  // The transcript also holds what was painted over since, which the cells can no longer show.
  // Each comparison works both ways: the depth's own form must occur, and the other two must not.
  const ColoursSent sent = ColourSequences(session.Transcript());
  EXPECT_EQ(sent.ansi, GetParam().depth == Depth::kAnsi);
  EXPECT_EQ(sent.table, GetParam().depth == Depth::kTable);
  EXPECT_EQ(sent.rgb, GetParam().depth == Depth::kRgb);
}

// In the last two cases the terminal announces 24-bit colour and the setting still wins.
INSTANTIATE_TEST_SUITE_P(
    ColourDepths, ColourDepth,
    testing::Values(DepthCase{"Xterm256", std::nullopt, false, Depth::kTable},
                    DepthCase{"EmptySetting", "", false, Depth::kTable},
                    DepthCase{"Setting24bit", "24bit", false, Depth::kRgb},
                    DepthCase{"Set256OnRgb", "256", true, Depth::kTable},
                    DepthCase{"Set16OnRgb", "16", true, Depth::kAnsi}),
    [](const testing::TestParamInfo<DepthCase>& param) { return std::string(param.param.name); });

struct MonochromeCase {
  const char* name;
  std::string term;
  std::map<std::string, std::string> environment;
};

class Monochrome : public testing::TestWithParam<MonochromeCase> {};

struct Look {
  const char* what;
  int row, column;
  bool reverse, underline;
};

// Stops at the first cell that differs and reports what it has. Only reverse and underline are
// compared; colours are judged later from the transcript.
testing::AssertionResult Shows(const PtySession& session, std::initializer_list<Look> looks) {
  for (const Look& look : looks) {
    const VtermScreen::CellView cell = session.Screen().Cell(look.row, look.column);
    if (cell.reverse != look.reverse || cell.underline != look.underline) {
      return testing::AssertionFailure() << look.what << " at " << look.row << "," << look.column
                                         << (cell.reverse ? " reversed" : " not reversed")
                                         << (cell.underline ? ", underlined" : ", not underlined");
    }
  }
  return testing::AssertionSuccess();
}

// The glyphs are those of the colour screen; the highlighted item and the
// open menu's title stand out in reverse video, all else is plain but the
// shadows, which are underlined; and not one colour is sent.
TEST_P(Monochrome, ByAttributesAlone) {
  // A second session in 16 colours serves as the reference. It gets the same keys, and the session
  // under test has to arrive at the same text.
  SessionOptions colourOptions;
  colourOptions.environment["QUORBELTA_COLOURS"] = "16";
  PtySession colour(colourOptions);
  SessionOptions options;
  options.term = GetParam().term;
  options.environment = GetParam().environment;
  PtySession session(options);
  ASSERT_TRUE(WaitForPicture(colour, MainScreen()));
  // Wait for the reference to reach its new screen before using this: until then both sessions
  // could still show the old one and match too early.
  const auto sameText = [&] { return session.ScreenText() == colour.ScreenText(); };

  ASSERT_TRUE(session.WaitFor(sameText)) << session.ScreenText();
  EXPECT_TRUE(Shows(session, {{"title", 1, 30, false, false},
                              {"menu bar", 2, 60, false, false},
                              {"desk", 4, 70, false, false},
                              {"disk label", 7, 40, false, false}}));

  for (PtySession* each : {&colour, &session}) each->Send("G");
  ASSERT_TRUE(WaitForPicture(colour, WithPullDown(1, 1)));
  ASSERT_TRUE(session.WaitFor(sameText)) << session.ScreenText();
  EXPECT_TRUE(Shows(session, {{"highlighted item", 4, 5, true, false},
                              {"other item", 5, 5, false, false},
                              {"blank top row", 3, 5, false, false},
                              {"open menu's title", 2, 5, true, false},
                              {"the bar beside it", 2, 9, false, false}}));

  // Esc leaves the pull-down before H and Enter open the Help panel; each key goes to both
  // sessions before the next is sent.
  for (PtySession* each : {&colour, &session}) each->Send(sent::kEsc);
  for (PtySession* each : {&colour, &session}) each->Send("H");
  for (PtySession* each : {&colour, &session}) each->Send(sent::kEnter);
  ASSERT_TRUE(colour.WaitForText(7, 40, "HELP"));
  ASSERT_TRUE(session.WaitFor(sameText)) << session.ScreenText();
  EXPECT_TRUE(Shows(session, {{"Help panel", 10, 12, false, false},
                              {"shadow below it", 21, 40, false, true},
                              {"shadow beside it", 12, 75, false, true},
                              {"desk beside the shadow", 12, 77, false, false}}));

  for (PtySession* each : {&colour, &session}) each->Send("x");
  for (PtySession* each : {&colour, &session}) each->Send("Q");
  ASSERT_TRUE(colour.WaitForText(10, 37, "  Quit?  "));
  ASSERT_TRUE(session.WaitFor(sameText)) << session.ScreenText();
  // The shadow has to be underlined here as well, though it falls on other text than the Help
  // panel's did.
  EXPECT_TRUE(Shows(session, {{"quit box on the label", 10, 40, false, false},
                              {"its shadow", 12, 46, false, true}}));

  // Waiting for the end first brings the closing sequences into the transcript, so they are held
  // to the same rule as the screens.
  session.Send("Y");
  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, (ExitStatus{true, 0, 0})) << Describe(*status);

  const ColoursSent sent = ColourSequences(session.Transcript());
  EXPECT_FALSE(sent.ansi || sent.table || sent.rgb);
  // These are reset, bold, underline, blink and reverse. Any other parameter, such as a bright
  // background from 100 to 107, fails here even though ColourSequences does not flag it as a
  // colour.
  for (int parameter : sent.attributes) {
    EXPECT_TRUE(parameter == 0 || parameter == 1 || parameter == 4 || parameter == 5 || parameter == 7)
        << parameter;
  }
}

// The first two cases rely on the terminal type alone; the other two turn colours off on a
// terminal type that has them.
INSTANTIATE_TEST_SUITE_P(
    ColourDepths, Monochrome,
    testing::Values(MonochromeCase{"Vt100", "vt100", {}},
                    MonochromeCase{"XtermMono", "xterm-mono", {}},
                    MonochromeCase{"NoColor", "xterm-256color", {{"NO_COLOR", "1"}}},
                    MonochromeCase{"SettingMono", "xterm-256color", {{"QUORBELTA_COLOURS", "mono"}}}),
    [](const testing::TestParamInfo<MonochromeCase>& param) { return std::string(param.param.name); });

// An empty NO_COLOR must act as if it were unset, so the session still sends entries of the
// 256-colour table.
TEST(ColourDepths, AnEmptyNoColorIsNoSetting) {
  SessionOptions options;
  options.environment["NO_COLOR"] = "";
  PtySession session(options);
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  EXPECT_TRUE(ColourSequences(session.Transcript()).table);
}

// "truecolor" is a value for COLORTERM, not for this setting. Comparing the entire transcript
// shows that the setting is refused before anything is drawn or any terminal mode sequence is
// sent; the line ends in \r\n because the terminal adds the carriage return.
TEST(ColourDepths, BadSettingIsOneLineAndStatus2) {
  SessionOptions options;
  options.environment["QUORBELTA_COLOURS"] = "truecolor";
  PtySession session(options);

  const auto status = session.WaitExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, (ExitStatus{true, 2, 0})) << Describe(*status);
  EXPECT_EQ(session.Transcript(),
            "quorbelta: QUORBELTA_COLOURS must be 24bit, 256, 16 or mono, not 'truecolor'\r\n");
}

}  // namespace
}  // namespace e2e
