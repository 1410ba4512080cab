// Reading the in-memory screen back in tests.
#pragma once

#include <string>
#include <string_view>

#include "console/screen_model.h"

namespace testing_support {

// The character codes of row `row`, columns `first` to `last`, as a string.
std::string RowText(const console::ScreenModel& screen, int row, int first = 1, int last = 80);

struct Colours {
  int foreground;
  int background;
  friend bool operator==(const Colours&, const Colours&) = default;
};

Colours ColoursAt(const console::ScreenModel& screen, int row, int column);

// The text followed by blanks up to `width` characters.
std::string Padded(std::string_view text, std::size_t width);

// True when every cell of the rectangle has these colours.
bool AllColours(const console::ScreenModel& screen, int top, int left, int bottom, int right,
                Colours colours);

}  // namespace testing_support
