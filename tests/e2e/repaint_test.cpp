// Another program writes over the screen; Ctrl+L, and Esc on the bare main
// screen, draw the terminal whole again.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/prelude.h"
#include "tests/e2e/screen_pictures.h"

namespace e2e {
namespace {

struct RepaintCase {
  const char* name;
  const char* open;  // the keys that lead to the screen, before the foreign write
  const char* key;
  int menu;  // the pull-down shown, 0: none
};

class ForeignWrite : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(ForeignWrite, IsDrawnOver) {
  const RepaintCase& c = GetParam();
  PtySession session;
  ASSERT_TRUE(WaitForPicture(session, MainScreen()));
  const Picture expected = c.menu == 0 ? MainScreen() : WithPullDown(c.menu, 1);
  session.Send(c.open);
  ASSERT_TRUE(WaitForPicture(session, expected));
  session.WriteAsShell("\x1b[0m\x1b[4;30Hwall: the system goes down\x1b[20;1H\x1b[K");
  ASSERT_TRUE(session.WaitForText(4, 30, "wall: the system goes down"));

  session.Send(c.key);
  EXPECT_TRUE(WaitForPicture(session, expected));
}

INSTANTIATE_TEST_SUITE_P(
    Repaint, ForeignWrite,
    ::testing::Values(RepaintCase{"CtrlL", "", "\x0c", 0}, RepaintCase{"CtrlLMenu", "u", "\x0c", 2},
                      RepaintCase{"Esc", "", "\x1b", 0}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace e2e
