// Ctrl+L and Ctrl+Z in the line editor, its own character and bell; Esc,
// which draws the terminal whole on the bare main screen.
#include <gtest/gtest.h>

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
using testing_support::ScriptExhausted;

class TerminalKeys : public MenuFixture {
 protected:
  void RunWith(const std::vector<std::string>& before, const std::string& key) {
    keys.script.assign(before.begin(), before.end());
    keys.script.push_back(key);
    EXPECT_THROW(MainProgram(), ScriptExhausted);
  }
};

TEST_F(TerminalKeys, LineEditorTakesThemAsKeys) {
  RunWith({"g", kEnter, "a", kSuspend}, kRedraw);
  EXPECT_EQ(keys.suspends, 0);
  EXPECT_EQ(keys.redraws, 0);
  EXPECT_EQ(keys.bells, 1);
  EXPECT_EQ(Screen().At(16, 20).code, 'a');
  EXPECT_EQ(Screen().At(16, 21).code, 26);
}

TEST_F(TerminalKeys, EscRedrawsOnlyWithNoMenuOpen) {
  RunWith({"g", kEsc}, kEsc);
  EXPECT_EQ(keys.redraws, 1);
}

}  // namespace
