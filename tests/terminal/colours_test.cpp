/*
 * Checks the colour mode chosen from the environment alone, with no terminfo entry to consult;
 * each table row becomes one test of ColourModeFor.
 */
#include "terminal/colours.h"

#include <gtest/gtest.h>

namespace {

using terminal::ColourMode;
using terminal::ColourModeFor;
using terminal::TerminalEnvironment;

struct ColourCase {
  const char* name;
  TerminalEnvironment environment;
  ColourMode expected;
};

class TerminalColours : public testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColours, FollowWhatTheEnvironmentSays) {
  EXPECT_EQ(ColourModeFor(GetParam().environment), GetParam().expected);
}

// True colour needs the word truecolor or 24bit, and even then a GNU screen session, a screen TERM
// outside tmux and the Linux console stay at 16. The two flags go by position and are both bools,
// so swapping them would compile; the GnuScreenSession and TmuxWithScreenTerm rows set one each
// and expect opposite results.
INSTANTIATE_TEST_SUITE_P(
    Environments, TerminalColours,
    testing::Values(
        ColourCase{"PlainXterm", {"xterm-256color", "", false, false}, ColourMode::kAnsi16},
        ColourCase{"Truecolor", {"xterm-256color", "truecolor", false, false},
                   ColourMode::kTrueColour},
        ColourCase{"TwentyFourBit", {"xterm-256color", "24bit", false, false},
                   ColourMode::kTrueColour},
        ColourCase{"OtherWord", {"xterm-256color", "yes", false, false}, ColourMode::kAnsi16},
        ColourCase{"GnuScreenSession", {"screen", "truecolor", true, false}, ColourMode::kAnsi16},
        ColourCase{"ScreenTermOutsideTmux", {"screen.xterm-256color", "truecolor", false, false},
                   ColourMode::kAnsi16},
        ColourCase{"TmuxWithScreenTerm", {"screen-256color", "truecolor", false, true},
                   ColourMode::kTrueColour},
        ColourCase{"LinuxConsole", {"linux", "truecolor", false, false}, ColourMode::kAnsi16}),
    [](const testing::TestParamInfo<ColourCase>& param) { return std::string(param.param.name); });

}  // namespace
