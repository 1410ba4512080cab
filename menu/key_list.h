// The keys of the main screen and the pull-downs, as the program's help
// lists them. --help, the README and the manual page are all written from
// this one table: --help when it is asked for, the other two by
// tools/key_lists, whose check is one of the tests.
#pragma once

#include <string>
#include <vector>

struct KeyHelp {
  std::string keys;   // as the user names them: "Left Right"
  std::string brief;  // a few words for --help; empty: --help leaves the key out
  std::string whole;  // a sentence for the README and the manual page
};

// In the order they are listed; the menu letters and titles come from the
// menus' table.
const std::vector<KeyHelp>& KeyList();

// For --help: indented, in two columns where the words are few enough.
std::string KeyListForHelp();
// For the README: a Markdown table.
std::string KeyListMarkdown();
// For the manual page: man(7) tagged paragraphs.
std::string KeyListRoff();
