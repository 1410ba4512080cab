// Without colours, on every pull-down and every panel the program paints:
// exactly the highlighted item and the open menu's title are in reverse
// video, exactly the visible shadows underlined, cell by cell as the
// terminal shows them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Before the key names of the in-memory console, which its own would shadow.
#include "tests/pty/vterm_screen.h"

#include "actions/activate.h"
#include "menu/main_screen.h"
#include "menu/menu_state.h"
#include "menu/pull_down.h"
#include "terminal/output/renderer.h"
#include "tests/actions/action_fixture.h"

namespace {

using actions_testing::ActionTest;
using testing_support::VtermScreen;

struct Box {
  int top, left, bottom, right;
  bool Holds(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
};

struct Menu {
  const char* title;
  int column, width, items;
};
// The five pull-downs: title, column, width, items.
constexpr Menu kMenus[] = {{"Games", 3, 12, 2}, {"Utils", 11, 20, 3}, {"Help", 19, 5, 2},
                           {"Documents", 26, 20, 5}, {"Exit", 38, 4, 1}};

// What stands out with pull-down `menu` open and `item` selected: its title
// in the bar and the item's row.
std::vector<Box> Highlights(int menu, int item) {
  const Menu& m = kMenus[menu - 1];
  const int titleEnd = m.column + static_cast<int>(std::string(m.title).size()) - 1;
  return {{2, m.column, 2, titleEnd}, {3 + item, m.column, 3 + item, m.column + m.width - 1}};
}

struct Shown {
  std::string what;
  std::vector<Box> reversed;
  std::vector<Box> panels;  // each casts its shadow one row down, one column right
};

class MonochromeScreens : public ActionTest {
 protected:
  // The screen as the routine left it when it asked for its first key.
  console::ScreenModel AskedFor(int menu, int item, const std::string& key) {
    MenuState.currentMenu = static_cast<float>(menu);
    MenuState.selection[static_cast<std::size_t>(menu)] = static_cast<float>(item);
    RenderPullDown();
    backend.Type({key});
    Activate();
    return backend.asked.front();
  }

  testing::AssertionResult Check(const console::ScreenModel& screen, const Shown& shown) {
    terminal::Capabilities capabilities;
    capabilities.colours = terminal::ColourMode::kMonochrome;
    terminal::Renderer renderer(capabilities);
    VtermScreen terminal;
    terminal.Feed(renderer.Frame(screen));
    const auto within = [](const std::vector<Box>& boxes, int row, int column) {
      for (const Box& box : boxes) {
        if (box.Holds(row, column)) return true;
      }
      return false;
    };
    for (int row = 1; row <= console::kRows; ++row) {
      for (int column = 1; column <= console::kColumns; ++column) {
        std::vector<Box> shadows;
        for (const Box& p : shown.panels) shadows.push_back({p.top + 1, p.left + 1, p.bottom + 1, p.right + 1});
        const bool reverse = within(shown.reversed, row, column);
        const bool underline = within(shadows, row, column) && !within(shown.panels, row, column);
        const VtermScreen::CellView cell = terminal.Cell(row, column);
        if (cell.reverse != reverse || cell.underline != underline || cell.bold) {
          return testing::AssertionFailure()
                 << shown.what << ", " << row << "," << column << ":" << (cell.reverse ? " reversed" : "")
                 << (cell.underline ? " underlined" : "") << (cell.bold ? " bold" : "");
        }
      }
    }
    return testing::AssertionSuccess();
  }
};

TEST_F(MonochromeScreens, PullDownsHighlightItemAndTitle) {
  PaintMainScreen();
  EXPECT_TRUE(Check(console::Screen(), {"the main screen", {}, {}}));
  for (int menu = 1; menu <= 5; ++menu) {
    for (int item = 1; item <= kMenus[menu - 1].items; ++item) {
      MenuState.currentMenu = static_cast<float>(menu);
      MenuState.selection[static_cast<std::size_t>(menu)] = static_cast<float>(item);
      RenderPullDown();
      EXPECT_TRUE(Check(console::Screen(), {std::string(kMenus[menu - 1].title) + " " + std::to_string(item),
                                            Highlights(menu, item), {}}));
    }
  }
}

TEST_F(MonochromeScreens, PanelsPlainOutlinedByShadows) {
  struct Case {
    const char* what;
    int menu, item;
    const char* key;
    Box panel;
  };
  const Case cases[] = {
      {"Help", 3, 1, "x", {7, 9, 20, 74}},
      {"About", 3, 2, "x", {7, 9, 22, 74}},
      {"install dialog", 1, 1, "\r", {11, 19, 17, 64}},
      {"documents dialog", 4, 2, "\x1b", {10, 19, 14, 64}},
      {"quit box", 5, 1, "n", {10, 37, 11, 45}},
  };
  for (const Case& c : cases) {
    PaintMainScreen();
    backend.asked.clear();
    const console::ScreenModel screen = AskedFor(c.menu, c.item, c.key);
    EXPECT_TRUE(Check(screen, {c.what, Highlights(c.menu, c.item), {c.panel}}));
  }
}

}  // namespace
