/*
 * Holds the one table of keys and formats it for three readers. The --help text uses the brief
 * wording and arranges it by width, while the Markdown and roff versions use the whole sentences
 * in table order. Menu letters and titles are taken from kPullDownMenus, so a change there reaches
 * all three.
 */
#include "menu/key_list.h"

#include <algorithm>
#include <string_view>

#include "actions/pull_down_menus.h"

namespace {

constexpr std::string_view kIndent = "  ";
// An entry of --help with more words than this stands on a line of its own;
// the others go in two columns, where they fit in the line.
constexpr std::size_t kPairedWords = 36;
// The limit takes in the indent but not the newline; a line of exactly 80 characters still fits.
constexpr std::size_t kHelpWidth = 80;

// "G U H D E", and the titles "Games, Utils, ..." with `last` before the
// last one.
std::string Letters() {
  std::string letters;
  for (const PullDownMenu& menu : kPullDownMenus) {
    if (!letters.empty()) letters += ' ';
    letters += menu.letter;
  }
  return letters;
}

std::string Titles(std::string_view last) {
  std::string titles;
  for (std::size_t i = 0; i < kPullDownMenus.size(); ++i) {
    // The separator goes in front of every title but the first, so `last` has to bring its own
    // spaces, as " or " does.
    if (i > 0) titles += i + 1 == kPullDownMenus.size() ? last : ", ";
    titles += kPullDownMenus[i].title;
  }
  return titles;
}

// Only ever lengthens: "ab" padded to 5 gains three spaces, and text already wider comes back
// whole.
std::string PaddedTo(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

}  // namespace

const std::vector<KeyHelp>& KeyList() {
  // Built on the first call and kept for the rest of the run, so pointers to its entries, as
  // KeyListForHelp collects them, stay valid.
  static const std::vector<KeyHelp> keys = [] {
    const std::string first(PullDownOf(1).title);
    return std::vector<KeyHelp>{
        {Letters(), "open " + Titles(", "),
         "Open " + Titles(" or ") + "; with a menu open, that menu instead."},
        {"Left Right", "the menu beside the open one",
         "With a menu open, open the menu to the left or right (the bar wraps round)."},
        {"Up Down", "move in the menu (Down opens " + first + ")",
         "Move the highlight in the open menu (it wraps round); on the main screen Down opens " +
             first + "."},
        {"Space Enter", "carry out the highlighted item",
         "Carry out the highlighted item of the open menu."},
        {"Esc", "close the menu",
         "Close the menu and repaint the screen; with no menu open, the terminal is drawn whole."},
        {"Q", "quit, after Y/N", "Quit, after a Y/N question."},
        {"S", "screen saver on/off",
         "Switch the screen saver on or off; the status line shows which, and an open menu stays "
         "open."},
        {"Ctrl+Z", "suspend; fg resumes",
         "Suspend: the terminal is given back and the shell's prompt returns; fg brings the whole "
         "screen back."},
        {"Ctrl+L", "redraw", "Draw the terminal whole, after another program wrote over it."},
    };
  }();
  return keys;
}

std::string KeyListForHelp() {
  std::vector<const KeyHelp*> alone;
  std::vector<const KeyHelp*> paired;
  std::size_t keysWidth = 0;
  for (const KeyHelp& key : KeyList()) {
    if (key.brief.empty()) continue;
    // Measured over both groups so that their words start in the same column. The 3 is the
    // smallest gap: "Space Enter", with 11 characters, asks for a width of 14.
    keysWidth = std::max(keysWidth, key.keys.size() + 3);
    (key.brief.size() > kPairedWords ? alone : paired).push_back(&key);
  }
  const auto line = [&](const KeyHelp& key) {
    return std::string(kIndent) + PaddedTo(key.keys, keysWidth) + key.brief;
  };
  std::string list;
  for (const KeyHelp* key : alone) list += line(*key) + '\n';

  // Down the left column, then down the right one.
  const std::size_t rows = (paired.size() + 1) / 2;
  // The row count is rounded up, so 5 paired entries put 3 on the left and 2 on the right. Each
  // column is measured only over its own entries.
  std::size_t leftWidth = 0;
  std::size_t rightKeysWidth = 0;
  for (std::size_t i = 0; i < paired.size(); ++i) {
    if (i < rows) {
      leftWidth = std::max(leftWidth, paired[i]->brief.size() + 2);
    } else {
      rightKeysWidth = std::max(rightKeysWidth, paired[i]->keys.size() + 2);
    }
  }
  std::string columns;
  for (std::size_t row = 0; row < rows; ++row) {
    std::string text = line(*paired[row]);
    // With an odd number of entries the last row has no right-hand partner and stays as it is.
    if (row + rows < paired.size()) {
      const KeyHelp& right = *paired[row + rows];
      text = PaddedTo(text, kIndent.size() + keysWidth + leftWidth) + PaddedTo(right.keys, rightKeysWidth) +
             right.brief;
    }
    // Too wide for two columns: one entry a line.
    if (text.size() > kHelpWidth) {
      // One row that is too wide gives up the two columns for all paired entries. The rows
      // collected so far are in `columns`, not in `list`, so nothing is printed twice.
      for (const KeyHelp* key : paired) list += line(*key) + '\n';
      return list;
    }
    columns += text + '\n';
  }
  return list + columns;
}

std::string KeyListMarkdown() {
  std::string table = "| Key | What it does |\n|---|---|\n";
  // The texts go in unescaped, so an entry must not contain a "|", which would start another table
  // cell.
  for (const KeyHelp& key : KeyList()) table += "| " + key.keys + " | " + key.whole + " |\n";
  return table;
}

std::string KeyListRoff() {
  std::string paragraphs;
  // The sentence starts a line of its own and is not escaped, so it must not begin with a dot or
  // an apostrophe, which roff reads as a request.
  for (const KeyHelp& key : KeyList()) paragraphs += ".TP\n.B " + key.keys + "\n" + key.whole + "\n";
  return paragraphs;
}
