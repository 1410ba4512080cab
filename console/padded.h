// Rows of panels, dialogs and pull-downs: a text placed in a row of blanks.
#pragma once

#include <string>
#include <string_view>

// `before` blanks, the text, then blanks up to `width` characters; a longer
// text is cut at `width`.
namespace console {

inline std::string Padded(int before, std::string_view text, int width) {
  std::string row(static_cast<std::size_t>(before), ' ');
  row += text;
  row.resize(static_cast<std::size_t>(width), ' ');
  return row;
}

}  // namespace console
