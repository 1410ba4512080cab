// What the program writes after a command when the terminal never said where
// the command left its cursor: the screen's new lines as plain text, from
// wherever the terminal's cursor stands, so that they follow the command's
// lines instead of covering them. The screen's cursor stands at the start of
// its bottom row for the terminal's, and every line end there scrolls the
// whole screen, as plain output does.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen_model.h"
#include "terminal/output/glyph_table.h"

namespace terminal {

class PlainOutput {
 public:
  // Puts the screen's cursor at the start of its bottom row, for the
  // terminal's; what the screen shows so far counts as written.
  void Anchor(console::ScreenModel& screen);
  // The bytes that write what the screen's bottom row gained since, and
  // the rows that scrolled up from it, each ended as a line.
  std::string Follow(const console::ScreenModel& screen, const GlyphTable& glyphs);

 private:
  std::uint64_t lines_ = 0;  // the screen's whole-screen scrolls written
  int columns_ = 0;          // the cells of the bottom row written
};

}  // namespace terminal
