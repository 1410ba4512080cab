// The five pull-down menus in one table: where each stands, the key that
// opens it, its items and what choosing each does. The menu bar, the menu
// letters, the item counts, Activate's dispatch and the mouse's map of the
// menus all follow from it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "actions/catalogue.h"

// What choosing an item does.
enum class ItemAction : std::uint8_t {
  kInstall,        // the install dialog, for a catalogue entry
  kShowDocuments,  // the documents dialog, for a catalogue entry
  kHelpPanel,
  kAboutPanel,
  kQuit,  // the quit confirmation
};

struct MenuItem {
  ItemAction action;
  int entry = 0;             // the catalogue entry, 1 to 5, of an install or documents item
  std::string_view label{};  // the label of any other item; an entry's is its title
};

struct PullDownMenu {
  std::string_view title;  // the same word as the menu bar carries there
  char letter;             // the key that opens it
  int column;              // of the title cell, the blank line and every label
  int width;               // of the blank line and every label
  std::span<const MenuItem> items;
  // Its one item is highlighted and chosen whatever the selection holds.
  bool selectionIgnored = false;
};

namespace pull_down_items {

inline constexpr MenuItem kGames[] = {{ItemAction::kInstall, 1}, {ItemAction::kInstall, 2}};
inline constexpr MenuItem kUtils[] = {
    {ItemAction::kInstall, 3}, {ItemAction::kInstall, 4}, {ItemAction::kInstall, 5}};
inline constexpr MenuItem kHelp[] = {{ItemAction::kHelpPanel, 0, "Help "},
                                     {ItemAction::kAboutPanel, 0, "About"}};
inline constexpr MenuItem kDocuments[] = {
    {ItemAction::kShowDocuments, 1}, {ItemAction::kShowDocuments, 2}, {ItemAction::kShowDocuments, 3},
    {ItemAction::kShowDocuments, 4}, {ItemAction::kShowDocuments, 5}};
inline constexpr MenuItem kExit[] = {{ItemAction::kQuit, 0, "Quit"}};

}  // namespace pull_down_items

inline constexpr int kMenuCount = 5;

// Menus 1 to 5, numbered as in currentMenu, at indexes 0 to 4.
inline constexpr std::array<PullDownMenu, kMenuCount> kPullDownMenus{{
    {"Games", 'G', 3, 12, pull_down_items::kGames},
    {"Utils", 'U', 11, 20, pull_down_items::kUtils},
    {"Help", 'H', 19, 5, pull_down_items::kHelp},
    {"Documents", 'D', 26, 20, pull_down_items::kDocuments},
    {"Exit", 'E', 38, 4, pull_down_items::kExit, true},
}};

// Menu 1 to 5.
constexpr const PullDownMenu& PullDownOf(int menu) {
  return kPullDownMenus.at(static_cast<std::size_t>(menu - 1));
}

// The item that `selected` highlights and Activate carries out; none when
// the selection names no item.
constexpr const MenuItem* ItemAt(const PullDownMenu& menu, int selected) {
  if (menu.selectionIgnored) return &menu.items.front();
  if (selected < 1 || selected > static_cast<int>(menu.items.size())) return nullptr;
  return &menu.items[static_cast<std::size_t>(selected - 1)];
}

// The menu the one-character key string `key` opens, 0 for none.
constexpr int MenuOfLetter(std::string_view key) {
  for (int menu = 1; menu <= kMenuCount; ++menu) {
    if (key.size() == 1 && key[0] == PullDownOf(menu).letter) return menu;
  }
  return 0;
}

// itemCount's slots: none for slot 0 (no menu open), then each menu's.
constexpr std::array<float, kMenuCount + 1> ItemCounts() {
  std::array<float, kMenuCount + 1> counts{};
  for (int menu = 1; menu <= kMenuCount; ++menu) {
    counts[static_cast<std::size_t>(menu)] = static_cast<float>(PullDownOf(menu).items.size());
  }
  return counts;
}

// The 80 columns of the menu bar: each title at its menu's column.
constexpr std::array<char, 80> MenuBarCells() {
  std::array<char, 80> bar{};
  bar.fill(' ');
  for (const PullDownMenu& menu : kPullDownMenus) {
    for (std::size_t i = 0; i < menu.title.size(); ++i) {
      bar.at(static_cast<std::size_t>(menu.column - 1) + i) = menu.title[i];
    }
  }
  return bar;
}
inline constexpr std::array<char, 80> kMenuBarCells = MenuBarCells();
inline constexpr std::string_view kMenuBarLine{kMenuBarCells.data(), kMenuBarCells.size()};

// The table as the screens and the catalogue have it.
// The item's label as the menu lists it: an entry's title, or the item's own.
constexpr std::string_view LabelText(const MenuItem& item) {
  switch (item.action) {
    case ItemAction::kInstall:
    case ItemAction::kShowDocuments:
      return Catalogue.at(static_cast<std::size_t>(item.entry - 1)).entryTitle;
    case ItemAction::kHelpPanel:
    case ItemAction::kAboutPanel:
    case ItemAction::kQuit:
      break;
  }
  return item.label;
}

namespace pull_down_checks {

constexpr bool Stands(int menu, std::string_view title, int column, int width) {
  const PullDownMenu& pullDown = PullDownOf(menu);
  return pullDown.title == title && pullDown.letter == title[0] && pullDown.column == column &&
         pullDown.width == width;
}

constexpr bool LabelsFit() {
  for (const PullDownMenu& menu : kPullDownMenus) {
    for (const MenuItem& item : menu.items) {
      const bool ofEntry = item.action == ItemAction::kInstall || item.action == ItemAction::kShowDocuments;
      const std::string_view label = LabelText(item);
      if (label.size() > static_cast<std::size_t>(menu.width)) return false;
      if (!ofEntry && label.size() != static_cast<std::size_t>(menu.width)) return false;
    }
  }
  return true;
}

// The entries a menu lists, in order.
constexpr bool Lists(int menu, ItemAction action, int firstEntry, int lastEntry) {
  const std::span<const MenuItem> items = PullDownOf(menu).items;
  if (items.size() != static_cast<std::size_t>(lastEntry - firstEntry + 1)) return false;
  for (int entry = firstEntry; entry <= lastEntry; ++entry) {
    const MenuItem& item = items[static_cast<std::size_t>(entry - firstEntry)];
    if (item.action != action || item.entry != entry) return false;
  }
  return true;
}

static_assert(Stands(1, "Games", 3, 12) && Stands(2, "Utils", 11, 20) && Stands(3, "Help", 19, 5) &&
              Stands(4, "Documents", 26, 20) && Stands(5, "Exit", 38, 4));
static_assert(ItemCounts() == std::array<float, 6>{0, 2, 3, 2, 5, 1});
static_assert(Lists(1, ItemAction::kInstall, 1, 2) && Lists(2, ItemAction::kInstall, 3, 5) &&
              Lists(4, ItemAction::kShowDocuments, 1, 5));
static_assert(kPullDownMenus[2].items[0].action == ItemAction::kHelpPanel &&
              kPullDownMenus[2].items[1].action == ItemAction::kAboutPanel &&
              kPullDownMenus[4].items[0].action == ItemAction::kQuit && kPullDownMenus[4].selectionIgnored);
static_assert(LabelsFit());
static_assert(kMenuBarLine ==
              "  Games   Utils   Help   Documents   Exit                                       ");

}  // namespace pull_down_checks

// The item's label, as wide as its menu.
std::string ItemLabel(const PullDownMenu& menu, const MenuItem& item);
