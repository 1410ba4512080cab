// What the terminal's input brings, one event at a time in the order it came:
// a key, a click, or an answer to the program's queries.
#pragma once

#include <string>
#include <variant>

#include "console/click.h"

namespace terminal {

// Where the terminal's cursor stands, counted from 1, as CSI row ; column R
// says. The same bytes are a key where no answer is awaited (Shift+F3 has
// that form): `key` is that key's string, empty for none.
struct CursorReport {
  int row;
  int column;
  std::string key;
  friend bool operator==(const CursorReport&, const CursorReport&) = default;
};

// The terminal's answer to the device attributes query. Terminals answer
// queries in the order they came, so it closes the answers to those asked
// before it.
struct AttributesReport {
  friend bool operator==(const AttributesReport&, const AttributesReport&) = default;
};

// A key string of console::keys, as the routines receive it; a click on
// the terminal's cell where the button was pressed, counted from 1; or an
// answer.
using InputEvent = std::variant<std::string, console::Click, CursorReport, AttributesReport>;

}  // namespace terminal
