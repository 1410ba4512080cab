/*
 * Checks how a terminal is judged from two inputs: its terminfo entry and the environment the
 * program runs in. The first tests read entries from the system's database, or from one compiled
 * on the spot, and check the fields. The later ones pass entries, looked up or built by hand, to
 * JudgeTerminal together with an environment, and check that the verdict holds either capabilities
 * or a one-line complaint. Xterm() is the capable entry from which the handmade ones are derived
 * by changing single fields. The parameterised cases at the end settle which source wins when they
 * disagree about colours.
 */
#include "terminal/output/capabilities.h"

#include "terminal/os/terminfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>

// The environments name only what they set; the rest keeps its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using terminal::ColourMode;
using terminal::JudgeTerminal;
using terminal::Repeat;
using terminal::TerminalEnvironment;
using terminal::TerminfoEntry;

// The entry as the database holds it; none for a damaged one too.
std::optional<TerminfoEntry> LookUpTerminfo(const std::string& term) {
  return terminal::tty::LookUpTerminfo(term).entry;
}

// The values go in by position, so a field added to or moved within TerminfoEntry shifts their
// meaning. They describe 256 colours without direct colour, and REP.
TerminfoEntry Xterm() { return {true, 256, true, true, true, false, {}, true}; }

TEST(TerminalCapabilities, TerminfoEntriesAsDebianShipsThem) {
  struct Case {
    const char* term;
    bool colouredErase, eraseCharacters, cursorShape;
    int colours;
    bool repeat;
  };
  // tmux's and screen's own entries have no bce; the Linux console has no
  // cursor shapes; only xterm's declares REP.
  const Case cases[] = {
      {"xterm-256color", true, true, true, 256, true},
      {"screen", false, false, false, 8, false},
      {"tmux-256color", false, false, true, 256, false},
      {"linux", true, true, false, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const auto entry = LookUpTerminfo(c.term);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry->cursorAddressing);
    EXPECT_EQ(entry->colouredErase, c.colouredErase);
    EXPECT_EQ(entry->eraseCharacters, c.eraseCharacters);
    EXPECT_EQ(entry->cursorShape, c.cursorShape);
    EXPECT_EQ(entry->colours, c.colours);
    EXPECT_EQ(entry->repeat, c.repeat);
    EXPECT_FALSE(entry->directColour);
  }
  // The dumb entry exists but cannot address the cursor, which differs from having no entry at
  // all. Its -1 colours means that it names no number.
  const auto dumb = LookUpTerminfo("dumb");
  ASSERT_TRUE(dumb.has_value());
  EXPECT_FALSE(dumb->cursorAddressing);
  EXPECT_EQ(dumb->colours, -1);
  EXPECT_FALSE(LookUpTerminfo("no-such-terminal-anywhere").has_value());
}

// Entries that say they show 24-bit colour, each in its own way, compiled
// by tic into a database of their own.
TEST(TerminalCapabilities, DirectColourIsReadFromTheEntry) {
  const std::filesystem::path database =
      std::filesystem::path(testing::TempDir()) / "quorbelta-terminfo";
  // What an interrupted run left behind goes first, so that only entries compiled now can be
  // found.
  std::filesystem::remove_all(database);
  std::filesystem::create_directories(database);
  const std::filesystem::path source = database / "entries.src";
  // Through use= each entry takes over all of xterm-256color and adds one capability, so a
  // difference in the result comes from that one alone. The stream is a temporary: it is closed at
  // the end of this statement, and the source is thus fully written before tic reads it.
  std::ofstream(source) << "qb-rgb-flag|RGB as a flag, use=xterm-256color, RGB,\n"
                        << "qb-rgb-number|RGB as a number, use=xterm-256color, RGB#8,\n"
                        << "qb-tc|tmux's Tc, use=xterm-256color, Tc,\n";
  // RGB and Tc are not standard capabilities, and tic drops such names unless given -x. Its
  // warnings are thrown away, but its exit status is still checked below.
  const std::string compile =
      "tic -x -o '" + database.string() + "' '" + source.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  // TERMINFO is searched ahead of the system's databases, so the look-ups below reach the new
  // entries.
  ASSERT_EQ(setenv("TERMINFO", database.c_str(), 1), 0);
  for (const char* term : {"qb-rgb-flag", "qb-rgb-number", "qb-tc"}) {
    SCOPED_TRACE(term);
    const auto entry = LookUpTerminfo(term);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry->directColour);
    // Coloured erase is not written in the source above; finding it shows that what use= brought
    // in was read as well.
    EXPECT_TRUE(entry->colouredErase);
  }
  // The variable goes before the directory does, so that later tests look in the system's
  // databases again.
  unsetenv("TERMINFO");
  std::filesystem::remove_all(database);
}

TEST(TerminalCapabilities, UnfitTerminalsAreRefusedSayingWhy) {
  struct Case {
    TerminalEnvironment environment;
    std::optional<TerminfoEntry> entry;
    const char* complaint;
  };
  // Only cursor addressing is taken away, so nothing else in the entry can be the reason for the
  // refusal.
  TerminfoEntry noCursorAddressing = Xterm();
  noCursorAddressing.cursorAddressing = false;
  // Each complaint is a fragment to be found in the full message. An empty TERM is told in the
  // same words as one that is not set.
  const Case cases[] = {
      {{.term = std::nullopt}, std::nullopt, "quorbelta: cannot run here: TERM is not set"},
      {{.term = ""}, std::nullopt, "quorbelta: cannot run here: TERM is not set"},
      {{.term = "dumb"}, LookUpTerminfo("dumb"), "quorbelta: cannot run here: this terminal (TERM=dumb)"},
      {{.term = "vt52"}, noCursorAddressing, "has no cursor addressing."},
      // The setting is the user's own mistake, told before anything else.
      {{.term = std::nullopt, .colourSetting = "true"}, std::nullopt,
       "quorbelta: QUORBELTA_COLOURS must be 24bit, 256, 16 or mono, not 'true'"},
  };
  for (const Case& c : cases) {
    const auto verdict = JudgeTerminal(c.environment, c.entry);
    EXPECT_FALSE(verdict.capabilities.has_value());
    EXPECT_NE(verdict.complaint.find(c.complaint), std::string::npos) << verdict.complaint;
    // A complaint stays on one line; breaking it to the terminal's width is not part of the
    // judgement.
    EXPECT_EQ(verdict.complaint.find('\n'), std::string::npos);
  }
}

TEST(TerminalCapabilities, EraseAndShapesFollowTheEntry) {
  // With no multiplexer around it, the entry's erase, cursor shape and REP are taken over as they
  // are.
  const auto xterm = JudgeTerminal({.term = "xterm-256color"}, Xterm());
  ASSERT_TRUE(xterm.capabilities.has_value());
  EXPECT_TRUE(xterm.capabilities->colouredErase);
  EXPECT_TRUE(xterm.capabilities->eraseCharacters);
  EXPECT_TRUE(xterm.capabilities->cursorShape);
  EXPECT_EQ(xterm.capabilities->repeat, Repeat::kAny);
  // GNU screen does not carry REP out, tmux only for ASCII, whatever the
  // outer terminal's entry says.
  EXPECT_EQ(JudgeTerminal({.term = "xterm-256color", .insideScreen = true}, Xterm()).capabilities->repeat,
            Repeat::kNone);
  EXPECT_EQ(JudgeTerminal({.term = "xterm-256color", .insideTmux = true}, Xterm()).capabilities->repeat,
            Repeat::kAscii);

  const auto screen =
      JudgeTerminal({.term = "screen", .insideScreen = true}, LookUpTerminfo("screen"));
  ASSERT_TRUE(screen.capabilities.has_value());
  EXPECT_FALSE(screen.capabilities->colouredErase);
  EXPECT_FALSE(screen.capabilities->cursorShape);
  EXPECT_FALSE(screen.capabilities->mouseReports);
  EXPECT_TRUE(xterm.capabilities->mouseReports);
  // The entry and TERM are the same as for GNU screen just above. Only the session flag differs,
  // so the mouse reports depend on it and not on the name.
  const auto tmux = JudgeTerminal({.term = "screen", .insideTmux = true}, LookUpTerminfo("screen"));
  ASSERT_TRUE(tmux.capabilities.has_value());
  EXPECT_TRUE(tmux.capabilities->mouseReports);

  // A terminal without an entry is not refused. It runs with coloured erase, erase characters,
  // cursor shapes and REP all off, and with 16 colours.
  const auto unknown = JudgeTerminal({.term = "no-such-terminal-anywhere"},
                                     LookUpTerminfo("no-such-terminal-anywhere"));
  ASSERT_TRUE(unknown.capabilities.has_value());
  EXPECT_FALSE(unknown.capabilities->colouredErase);
  EXPECT_FALSE(unknown.capabilities->eraseCharacters);
  EXPECT_FALSE(unknown.capabilities->cursorShape);
  EXPECT_EQ(unknown.capabilities->repeat, Repeat::kNone);
  EXPECT_EQ(unknown.capabilities->colours, ColourMode::kAnsi16);
}

// Terminals without colours keep the attributes their entries name: the
// VT100 blinks, xterm-mono does not.
TEST(TerminalCapabilities, MonochromeEntryAttributes) {
  struct Case {
    const char* term;
    bool blink;
  };
  for (const Case& c : {Case{"vt100", true}, Case{"xterm-mono", false}}) {
    SCOPED_TRACE(c.term);
    const auto entry = LookUpTerminfo(c.term);
    ASSERT_TRUE(entry.has_value());
    // The missing colour number, -1, is what leads to the monochrome verdict below; the
    // environment asks for nothing.
    EXPECT_EQ(entry->colours, -1);
    const auto verdict = JudgeTerminal({.term = c.term}, entry);
    ASSERT_TRUE(verdict.capabilities.has_value());
    EXPECT_EQ(verdict.capabilities->colours, ColourMode::kMonochrome);
    const terminal::Attributes& attributes = verdict.capabilities->attributes;
    EXPECT_TRUE(attributes.reverse);
    EXPECT_TRUE(attributes.bold);
    EXPECT_TRUE(attributes.underline);
    EXPECT_EQ(attributes.blink, c.blink);
  }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. An entry of nullopt stands for a terminal the database does not know.
struct ColourCase {
  const char* name;
  TerminalEnvironment environment;
  std::optional<TerminfoEntry> entry;
  ColourMode expected;
};

class TerminalColours : public testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColours, Follow) {
  const auto verdict = JudgeTerminal(GetParam().environment, GetParam().entry);
  // A refused terminal has no capabilities to read, so the test stops here and shows the
  // complaint.
  ASSERT_TRUE(verdict.capabilities.has_value()) << verdict.complaint;
  EXPECT_EQ(verdict.capabilities->colours, GetParam().expected);
}

// Everything but the colours stays as in Xterm(), so a case can turn only on these two fields and
// its environment.
TerminfoEntry WithColours(int colours, bool directColour = false) {
  TerminfoEntry entry = Xterm();
  entry.colours = colours;
  entry.directColour = directColour;
  return entry;
}

// The cases show an order. A colourSetting wins over the rest: 24bit holds even for an 8-colour
// entry, and 256 holds against noColour. Next, noColour beats truecolor. An entry with 2 or -1
// colours gives monochrome, one with 8 gives 16. An entry's direct colour or a colourTerm of
// truecolor or 24bit raises 256 to true colour, but not inside GNU screen. A TERM beginning with
// screen holds truecolor back to 256 as well, unless insideTmux is set. The entries are all built
// by hand, so no database is needed.
INSTANTIATE_TEST_SUITE_P(
    Env, TerminalColours,
    testing::Values(
        ColourCase{"PlainXterm", {.term = "xterm-256color"}, Xterm(), ColourMode::k256},
        ColourCase{"EightColourXterm", {.term = "xterm"}, WithColours(8), ColourMode::kAnsi16},
        ColourCase{"UnknownTerm", {.term = "no-such-terminal"}, std::nullopt, ColourMode::kAnsi16},
        ColourCase{"Truecolor", {.term = "xterm-256color", .colourTerm = "truecolor"}, Xterm(),
                   ColourMode::kTrueColour},
        ColourCase{"TwentyFourBit", {.term = "xterm-256color", .colourTerm = "24bit"}, Xterm(),
                   ColourMode::kTrueColour},
        ColourCase{"OtherWord", {.term = "xterm-256color", .colourTerm = "yes"}, Xterm(),
                   ColourMode::k256},
        ColourCase{"EntryWithRgb", {.term = "xterm-direct"}, WithColours(256, true),
                   ColourMode::kTrueColour},
        ColourCase{"GnuScreenSession", {.term = "screen", .colourTerm = "truecolor", .insideScreen = true},
                   WithColours(8), ColourMode::kAnsi16},
        ColourCase{"GnuScreenSessionEntryWithRgb", {.term = "xterm-direct", .insideScreen = true},
                   WithColours(256, true), ColourMode::k256},
        ColourCase{"ScreenTermOutsideTmux", {.term = "screen.xterm-256color", .colourTerm = "truecolor"},
                   Xterm(), ColourMode::k256},
        ColourCase{"TmuxWithScreenTerm",
                   {.term = "screen-256color", .colourTerm = "truecolor", .insideTmux = true}, Xterm(),
                   ColourMode::kTrueColour},
        ColourCase{"LinuxConsole", {.term = "linux", .colourTerm = "truecolor"}, WithColours(8),
                   ColourMode::kAnsi16},
        ColourCase{"Vt100", {.term = "vt100"}, WithColours(-1), ColourMode::kMonochrome},
        ColourCase{"TwoColours", {.term = "mono"}, WithColours(2), ColourMode::kMonochrome},
        ColourCase{"NoColorOnTruecolor", {.term = "xterm-256color", .colourTerm = "truecolor", .noColour = true},
                   Xterm(), ColourMode::kMonochrome},
        ColourCase{"Setting24bit", {.term = "linux", .colourSetting = "24bit"}, WithColours(8),
                   ColourMode::kTrueColour},
        ColourCase{"Setting256", {.term = "xterm", .colourSetting = "256"}, WithColours(8),
                   ColourMode::k256},
        ColourCase{"Set16OnTruecolor",
                   {.term = "xterm-256color", .colourTerm = "truecolor", .colourSetting = "16"}, Xterm(),
                   ColourMode::kAnsi16},
        ColourCase{"SettingMono", {.term = "xterm-256color", .colourSetting = "mono"}, Xterm(),
                   ColourMode::kMonochrome},
        ColourCase{"SettingOverNoColor",
                   {.term = "xterm-256color", .colourSetting = "256", .noColour = true}, Xterm(),
                   ColourMode::k256}),
    [](const testing::TestParamInfo<ColourCase>& param) { return std::string(param.param.name); });

}  // namespace
