/*
 * Turns cells of the screen model into strings and colour pairs that tests can compare directly.
 * Ranges include both ends, so columns 1 to 80 give 80 characters; an empty rectangle makes
 * AllColours true.
 */
#include "tests/support/screen_text.h"

namespace testing_support {

std::string RowText(const console::ScreenModel& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += static_cast<char>(screen.At(row, column).code);
  }
  return text;
}

Colours ColoursAt(const console::ScreenModel& screen, int row, int column) {
  const console::Cell& cell = screen.At(row, column);
  return {cell.foreground, cell.background};
}

bool AllColours(const console::ScreenModel& screen, int top, int left, int bottom, int right,
                Colours colours) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (!(ColoursAt(screen, row, column) == colours)) return false;
    }
  }
  return true;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  // Cuts as well as pads: "menus" at width 3 becomes "men".
  padded.resize(width, ' ');
  return padded;
}

}  // namespace testing_support
