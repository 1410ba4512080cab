/*
 * Checks how a terminal's terminfo entry and its environment turn into what the renderer may use.
 * LookUpTerminfo reads an entry by name; JudgeTerminal weighs it against the environment and
 * answers with capabilities or, for an unfit terminal, with text saying what is missing. The first
 * two tests read real entries, from the system's database and from one compiled on the spot; the
 * later ones mostly alter a hand-made entry.
 */
#include "terminal/output/capabilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using terminal::ColourMode;
using terminal::JudgeTerminal;
using terminal::LookUpTerminfo;
using terminal::TerminalEnvironment;
using terminal::TerminfoEntry;

// A fit entry with 256 colours and no direct colour, made afresh at each call, so a test can alter
// its own copy.
TerminfoEntry Xterm() { return {true, 256, true, true, true, false}; }

TEST(TerminalCapabilities, TerminfoEntriesAsDebianShipsThem) {
  struct Case {
    const char* term;
    bool colouredErase, eraseCharacters, cursorShape;
    int colours;
  };
  // tmux's and screen's own entries have no bce; the Linux console has no
  // cursor shapes.
  const Case cases[] = {
      {"xterm-256color", true, true, true, 256},
      {"screen", false, false, false, 8},
      {"tmux-256color", false, false, true, 256},
      {"linux", true, true, false, 8},
  };
  // The four entries have to be installed on the machine. ASSERT_TRUE stops at a missing one,
  // before the empty optional would be read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const auto entry = LookUpTerminfo(c.term);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry->cursorAddressing);
    EXPECT_EQ(entry->colouredErase, c.colouredErase);
    EXPECT_EQ(entry->eraseCharacters, c.eraseCharacters);
    EXPECT_EQ(entry->cursorShape, c.cursorShape);
    EXPECT_EQ(entry->colours, c.colours);
    EXPECT_FALSE(entry->directColour);
  }
  // A poor entry differs from an absent one: dumb is found, with -1 for a colour count it does not
  // state, while an unknown name gives no entry.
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
  // A run that stopped early can leave the directory behind; starting from an empty one keeps old
  // entries from being found.
  std::filesystem::remove_all(database);
  std::filesystem::create_directories(database);
  const std::filesystem::path source = database / "entries.src";
  // The unnamed stream closes at the end of the statement, so the source is written out before tic
  // reads it. Each entry takes the rest from xterm-256color, hence the colouredErase expected
  // below.
  std::ofstream(source) << "qb-rgb-flag|RGB as a flag, use=xterm-256color, RGB,\n"
                        << "qb-rgb-number|RGB as a number, use=xterm-256color, RGB#8,\n"
                        << "qb-tc|tmux's Tc, use=xterm-256color, Tc,\n";
  // Without -x, tic drops names it does not know, such as RGB and Tc, and the lookups would find
  // no direct colour.
  const std::string compile =
      "tic -x -o '" + database.string() + "' '" + source.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  // Points the lookup at the new database. It is unset again at the end, or later tests in this
  // process would look there too.
  ASSERT_EQ(setenv("TERMINFO", database.c_str(), 1), 0);
  for (const char* term : {"qb-rgb-flag", "qb-rgb-number", "qb-tc"}) {
    SCOPED_TRACE(term);
    const auto entry = LookUpTerminfo(term);
    ASSERT_TRUE(entry.has_value());
    EXPECT_TRUE(entry->directColour);
    EXPECT_TRUE(entry->colouredErase);
  }
  unsetenv("TERMINFO");
  std::filesystem::remove_all(database);
}

TEST(TerminalCapabilities, UnfitTerminalsAreRefusedSayingWhy) {
  struct Case {
    TerminalEnvironment environment;
    std::optional<TerminfoEntry> entry;
    const char* missing;
  };
  // Each of these departs from a fit entry in one field, so the refusal has to come from that
  // field. Both 2 and -1 colours fall short of 8.
  TerminfoEntry noCursorAddressing = Xterm();
  noCursorAddressing.cursorAddressing = false;
  TerminfoEntry twoColours = Xterm();
  twoColours.colours = 2;
  TerminfoEntry noColours = Xterm();
  noColours.colours = -1;
  const Case cases[] = {
      {{std::nullopt, "", false, false}, std::nullopt, "TERM is not set"},
      {{"", "", false, false}, std::nullopt, "TERM is not set"},
      {{"dumb", "", false, false}, LookUpTerminfo("dumb"), "TERM=dumb"},
      {{"vt52", "", false, false}, noCursorAddressing, "no cursor addressing"},
      {{"mono", "", false, false}, twoColours, "fewer than 8 colours"},
      {{"vt100", "", false, false}, noColours, "fewer than 8 colours"},
  };
  for (const Case& c : cases) {
    const auto verdict = JudgeTerminal(c.environment, c.entry);
    EXPECT_FALSE(verdict.capabilities.has_value());
    EXPECT_NE(verdict.missing.find(c.missing), std::string::npos) << verdict.missing;
  }
}

TEST(TerminalCapabilities, EraseAndShapesFollowTheEntry) {
  const auto xterm = JudgeTerminal({"xterm-256color", "", false, false}, Xterm());
  ASSERT_TRUE(xterm.capabilities.has_value());
  EXPECT_TRUE(xterm.capabilities->colouredErase);
  EXPECT_TRUE(xterm.capabilities->eraseCharacters);
  EXPECT_TRUE(xterm.capabilities->cursorShape);

  // This verdict and the tmux one share TERM and entry and differ in the session flags alone: GNU
  // screen gets no mouse reports, tmux does.
  const auto screen = JudgeTerminal({"screen", "", true, false}, LookUpTerminfo("screen"));
  ASSERT_TRUE(screen.capabilities.has_value());
  EXPECT_FALSE(screen.capabilities->colouredErase);
  EXPECT_FALSE(screen.capabilities->cursorShape);
  EXPECT_FALSE(screen.capabilities->mouseReports);
  EXPECT_TRUE(xterm.capabilities->mouseReports);
  const auto tmux = JudgeTerminal({"screen", "", false, true}, LookUpTerminfo("screen"));
  ASSERT_TRUE(tmux.capabilities.has_value());
  EXPECT_TRUE(tmux.capabilities->mouseReports);

  // A name without an entry is not refused, unlike an unset TERM: it gets 16 colours and none of
  // the erase or shape sequences.
  const auto unknown = JudgeTerminal({"no-such-terminal-anywhere", "", false, false},
                                     LookUpTerminfo("no-such-terminal-anywhere"));
  ASSERT_TRUE(unknown.capabilities.has_value());
  EXPECT_FALSE(unknown.capabilities->colouredErase);
  EXPECT_FALSE(unknown.capabilities->eraseCharacters);
  EXPECT_FALSE(unknown.capabilities->cursorShape);
  EXPECT_EQ(unknown.capabilities->colours, ColourMode::kAnsi16);
}

struct ColourCase {
  const char* name;
  TerminalEnvironment environment;
  bool directColourEntry;
  ColourMode expected;
};

class TerminalColours : public testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColours, Follow) {
  TerminfoEntry entry = Xterm();
  entry.directColour = GetParam().directColourEntry;
  const auto verdict = JudgeTerminal(GetParam().environment, entry);
  ASSERT_TRUE(verdict.capabilities.has_value());
  EXPECT_EQ(verdict.capabilities->colours, GetParam().expected);
}

// The words truecolor and 24bit give 24-bit colour, yes does not. A GNU screen session stays at 16
// colours even when the entry has direct colour; a screen TERM outside tmux and the Linux console
// stay there whatever the word claims here. The lambda puts each name at the end of a test's name,
// as in Env/TerminalColours.Follow/PlainXterm, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Env, TerminalColours,
    testing::Values(
        ColourCase{"PlainXterm", {"xterm-256color", "", false, false}, false, ColourMode::kAnsi16},
        ColourCase{"Truecolor", {"xterm-256color", "truecolor", false, false}, false,
                   ColourMode::kTrueColour},
        ColourCase{"TwentyFourBit", {"xterm-256color", "24bit", false, false}, false,
                   ColourMode::kTrueColour},
        ColourCase{"OtherWord", {"xterm-256color", "yes", false, false}, false,
                   ColourMode::kAnsi16},
        ColourCase{"EntryWithRgb", {"xterm-direct", "", false, false}, true,
                   ColourMode::kTrueColour},
        ColourCase{"GnuScreenSession", {"screen", "truecolor", true, false}, false,
                   ColourMode::kAnsi16},
        ColourCase{"GnuScreenSessionEntryWithRgb", {"xterm-direct", "", true, false}, true,
                   ColourMode::kAnsi16},
        ColourCase{"ScreenTermOutsideTmux", {"screen.xterm-256color", "truecolor", false, false},
                   false, ColourMode::kAnsi16},
        ColourCase{"TmuxWithScreenTerm", {"screen-256color", "truecolor", false, true}, false,
                   ColourMode::kTrueColour},
        ColourCase{"LinuxConsole", {"linux", "truecolor", false, false}, false,
                   ColourMode::kAnsi16}),
    [](const testing::TestParamInfo<ColourCase>& param) { return std::string(param.param.name); });

}  // namespace
