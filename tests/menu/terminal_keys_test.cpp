// Ctrl+Z and Ctrl+L, the terminal's keys: they suspend and redraw wherever
// the program waits for a key, except where a key of theirs means something
// (the line editor's characters and bell, any key waking the saver).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/main_program.h"
#include "tests/menu/menu_fixture.h"

namespace {

using namespace menu_testing;
using console::keys::kRedraw;
using console::keys::kSuspend;
using testing_support::kEnter;
using testing_support::kEsc;
using testing_support::ProgramEnded;
using testing_support::ScriptExhausted;

// Where a key is typed: the keys that lead there, and what shows that the
// program is still there after the key.
struct Place {
  const char* name;
  std::vector<std::string> keys;
  std::function<bool(const console::ScreenModel&)> stillThere;
};

bool ShowsPanelColours(const console::ScreenModel& screen, int row, int column, Colours colours) {
  return ColoursAt(screen, row, column) == colours;
}

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      {"main screen", {}, [](const auto& s) { return ShowsMainScreenBar(s) && ShownMenu(s) == 0; }},
      {"pull-down", {"g"}, [](const auto& s) { return ShownMenu(s) == 1; }},
      {"quit box", {"q"}, [](const auto& s) { return RowText(s, 10, 37, 45) == "  Quit?  "; }},
      {"help panel", {"h", kEnter},
       [](const auto& s) { return ShowsPanelColours(s, 7, 9, Colours{0, 4}); }},
      {"about panel", {"h", testing_support::kDown, kEnter},
       [](const auto& s) { return ShowsPanelColours(s, 7, 9, Colours{0, 2}); }},
      {"documents question", {"d", kEnter},
       [](const auto& s) { return ShowsPanelColours(s, 10, 19, Colours{0, 6}); }},
  };
  return places;
}

class TerminalKeys : public MenuFixture {
 protected:
  // A fresh program and backend for each place in a table.
  void Afresh() {
    keys = testing_support::MemoryBackend{};
    SetUp();
  }

  void RunWith(const std::vector<std::string>& before, const std::string& key) {
    keys.script.assign(before.begin(), before.end());
    keys.script.push_back(key);
    EXPECT_THROW(MainProgram(), ScriptExhausted);
  }
};

// Each key acts once and is no key: the place it was typed in stays.
TEST_F(TerminalKeys, ActWhereverTheProgramPollsAndAreNoKeys) {
  const struct {
    const std::string& key;
    int testing_support::MemoryBackend::*acted;
  } terminalKeys[] = {{kSuspend, &testing_support::MemoryBackend::suspends},
                      {kRedraw, &testing_support::MemoryBackend::redraws}};
  for (const auto& terminalKey : terminalKeys) {
    for (const Place& place : Places()) {
      SCOPED_TRACE(std::string(terminalKey.key == kSuspend ? "Ctrl+Z" : "Ctrl+L") + " at the " +
                   place.name);
      Afresh();
      RunWith(place.keys, terminalKey.key);
      EXPECT_EQ(keys.*terminalKey.acted, 1);
      EXPECT_TRUE(place.stillThere(Screen()));
      EXPECT_NE(MenuState.lastKey, terminalKey.key);
    }
  }
}

TEST_F(TerminalKeys, WithoutJobControlCtrlZIsAKey) {
  keys.jobControl = false;
  RunWith({}, kSuspend);
  EXPECT_EQ(keys.suspends, 0);
  EXPECT_EQ(MenuState.lastKey, kSuspend);
}

TEST_F(TerminalKeys, LineEditorTakesThemAsKeys) {
  RunWith({"g", kEnter, "a", kSuspend}, kRedraw);
  EXPECT_EQ(keys.suspends, 0);
  EXPECT_EQ(keys.redraws, 0);
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(Screen().At(16, 20).code, 'a');
  EXPECT_EQ(Screen().At(16, 21).code, 26);
}

TEST_F(TerminalKeys, EitherWakesTheSaverAsAnyKeyDoes) {
  for (const std::string& key : {kSuspend, kRedraw}) {
    SCOPED_TRACE(key == kSuspend ? "Ctrl+Z" : "Ctrl+L");
    Afresh();
    std::vector<std::string> idle(99'999, "");
    RunWith(idle, key);
    EXPECT_EQ(keys.suspends, 0);
    EXPECT_EQ(keys.redraws, 0);
    EXPECT_TRUE(ShowsMainScreenBar(Screen()));
    EXPECT_EQ(RowText(Screen(), 1, 1, 12).find("SCREEN"), std::string::npos);
  }
}

TEST_F(TerminalKeys, EscRedrawsOnlyWithNoMenuOpen) {
  RunWith({"g", kEsc}, kEsc);
  EXPECT_EQ(keys.redraws, 1);
}

TEST_F(TerminalKeys, ClosingSequenceRedrawsOnCtrlL) {
  keys.commandResult.outcome = console::CommandOutcome::kCannotStart;
  keys.afterDiscard = {kRedraw, "x"};
  keys.script = {"g", kEnter, "c", ":", "\\", "d", kEnter};
  EXPECT_THROW(MainProgram(), ProgramEnded);
  EXPECT_EQ(keys.redraws, 1);
  EXPECT_TRUE(keys.afterDiscard.empty() && keys.script.empty());
}

}  // namespace
