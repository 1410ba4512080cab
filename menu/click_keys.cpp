#include "menu/click_keys.h"

#include <utility>

#include "actions/pull_down_menus.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/numbers.h"
#include "menu/menu_state.h"
#include "menu/pull_down_layout.h"

namespace {

using console::ClickButton;
using console::keys::kEnter;
using console::keys::kEsc;

bool Within(int value, int first, std::size_t width) {
  return value >= first && value < first + static_cast<int>(width);
}

// The menu whose title is at the click, 0 for none.
int TitleAt(const console::Click& click) {
  if (click.row != kMenuBarRow) return 0;
  for (int menu = 1; menu <= kMenuCount; ++menu) {
    const PullDownMenu& pullDown = PullDownOf(menu);
    if (Within(click.column, pullDown.column, pullDown.title.size())) return menu;
  }
  return 0;
}

// A pull-down stays open when something paints the main screen over it (the
// quit box's N, the saver); it shows again with the next key. Until then
// there is nothing of it to click.
bool PullDownShown(int menu) {
  const console::Cell& title = console::Screen().At(kMenuBarRow, PullDownOf(menu).column);
  return title.foreground == kPullDownForeground && title.background == kPullDownBackground;
}

// The keys that move the highlight of `menu` from its selection to `item`.
std::vector<std::string> KeysToItem(int menu, int item) {
  const int selected = console::ToInteger(MenuState.selection[static_cast<std::size_t>(menu)]);
  const std::string step = console::keys::Extended(item > selected ? console::keys::kDown
                                                                   : console::keys::kUp);
  std::vector<std::string> keys(static_cast<std::size_t>(item > selected ? item - selected
                                                                          : selected - item),
                                step);
  keys.push_back(kEnter);
  return keys;
}

}  // namespace

std::vector<std::string> MenuClickKeys(const console::Click& click) {
  const int open = console::ToInteger(MenuState.currentMenu);
  const bool pullDownOpen = open >= 1 && open <= kMenuCount && PullDownShown(open);
  switch (click.button) {
    case ClickButton::kWheelUp:
      if (pullDownOpen) return {console::keys::Extended(console::keys::kUp)};
      return {};
    case ClickButton::kWheelDown:
      if (pullDownOpen) return {console::keys::Extended(console::keys::kDown)};
      return {};
    case ClickButton::kLeft:
      break;
    default:
      return {};
  }
  if (const int menu = TitleAt(click); menu != 0) {
    if (menu == open && pullDownOpen) return {kEsc};
    return {std::string(1, PullDownOf(menu).letter)};
  }
  if (!pullDownOpen) return {};
  const PullDownMenu& pullDown = PullDownOf(open);
  if (!Within(click.column, pullDown.column, static_cast<std::size_t>(pullDown.width))) {
    return {kEsc};
  }
  const int item = click.row - kBlankLineRow;
  // The blank line under the title belongs to the pull-down but is no item.
  if (item == 0) return {};
  if (item < 1 || item > static_cast<int>(pullDown.items.size())) return {kEsc};
  return KeysToItem(open, item);
}
