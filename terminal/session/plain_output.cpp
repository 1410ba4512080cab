#include "terminal/session/plain_output.h"

#include <algorithm>

#include "terminal/output/sequences.h"

namespace terminal {

using console::kColumns;
using console::kRows;
namespace {

// The cells of `row` after the first `written`, up to its last that is not
// blank. Returns how many of its cells are written then.
int AppendRest(std::string& out, const console::ScreenModel& screen, int row, int written,
               const GlyphTable& glyphs) {
  int last = kColumns;
  while (last > written && screen.At(row, last).code == ' ') --last;
  for (int column = written + 1; column <= last; ++column) out += glyphs[screen.At(row, column).code];
  return std::max(last, written);
}

}  // namespace

void PlainOutput::Anchor(console::ScreenModel& screen) {
  screen.MoveCursor(kRows, 1);
  lines_ = screen.WholeScreenScrolls();
  columns_ = kColumns;
}

std::string PlainOutput::Follow(const console::ScreenModel& screen, const GlyphTable& glyphs) {
  std::string out;
  const std::uint64_t lines = screen.WholeScreenScrolls() - lines_;
  // Each line end moved the bottom row one up; rows scrolled off the top
  // are lost, and only their line ends are written.
  for (std::uint64_t up = lines; up > 0; --up) {
    if (up < kRows) {
      AppendRest(out, screen, kRows - static_cast<int>(up), columns_, glyphs);
    }
    out += sequences::kLineEnd;
    columns_ = 0;
  }
  lines_ = screen.WholeScreenScrolls();
  columns_ = AppendRest(out, screen, kRows, columns_, glyphs);
  return out;
}

}  // namespace terminal
