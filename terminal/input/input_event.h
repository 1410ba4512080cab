// What the terminal's input brings, one event at a time in the order it came:
// a key, a click, or an answer to the program's queries.
#pragma once

#include <string>
#include <variant>

#include "console/click.h"

namespace terminal {

// A key string of console::keys.
struct KeyStroke {
  std::string key;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// Where the terminal's cursor stands, counted from 1.
struct CursorReport {
  int row;
  int column;
  friend bool operator==(const CursorReport&, const CursorReport&) = default;
};

// The terminal's answer to the device attributes query. Terminals answer
// queries in the order they came, so it closes the answers to those asked
// before it.
struct AttributesReport {
  friend bool operator==(const AttributesReport&, const AttributesReport&) = default;
};

// A click is on the terminal's cell where the button was pressed, counted
// from 1.
using InputEvent = std::variant<KeyStroke, console::Click, CursorReport, AttributesReport>;

}  // namespace terminal
