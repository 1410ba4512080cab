// What the terminal's input brings, one event at a time in the order it came:
// a key, a click, or an answer to the program's queries.
#pragma once

#include <string>
#include <variant>

namespace terminal {

// A key string of console::keys.
struct KeyStroke {
  std::string key;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// A mouse button pressed and released again, or a turn of the wheel, as SGR
// mouse reports give them: the button code without the bits of Shift, Alt
// and Ctrl (0, 1, 2: left, middle, right; 64, 65: the wheel up and down),
// and the terminal cell where it was pressed, counted from 1.
struct MouseClick {
  int button;
  int row;
  int column;
  friend bool operator==(const MouseClick&, const MouseClick&) = default;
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

using InputEvent = std::variant<KeyStroke, MouseClick, CursorReport, AttributesReport>;

}  // namespace terminal
