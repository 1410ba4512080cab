// What a click means to the menu shell and its dialogs, given as the keys
// they already know.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/click.h"

// The main loop: a title on the menu bar gives its menu's letter, or Esc
// when its pull-down is the one shown; an item of the pull-down shown gives
// the Up or Down keys that bring the highlight there, then Enter; any other
// click while a pull-down is shown gives Esc. The wheel moves the highlight
// of the pull-down shown.
std::vector<std::string> MenuClickKeys(const console::Click& click);

// A dialog or a panel: a click on one of the answers is that answer's key;
// any other click is a key like any other there.
struct ClickAnswer {
  int row;
  int column;
  std::string key;
};
console::ClickTranslator AnswerClicks(std::vector<ClickAnswer> answers);

// The "Y" and the "N" of `text`, written from row, column.
std::vector<ClickAnswer> YesNoAnswers(int row, int column, std::string_view text);
