/*
 * Keeps the cell grid, cursor and colour pair, and counts changes to them. Two writing paths share
 * that state: WriteText goes through WriteCharacter and LineEnd, which scroll rows 1-24 and leave
 * row 25 alone, while PlainWrite goes through PlainLineEnd, which can scroll all 25. Both raise
 * the generation before stamping a cell, so its record is newer than a generation read earlier.
 */
#include "console/screen_model.h"

#include <algorithm>

namespace console {

ScreenModel::ScreenModel() { Clear(); }

ScreenModel::ScreenModel(std::uint64_t generation) : generation_(generation) { Clear(); }

// A foreground of 16 or more blinks in the colour of its low four bits: 20 gives colour 4,
// blinking.
Cell ScreenModel::Blank() const {
  // Both colours are never negative: the masks keep 0-15 and 0-7.
  return Cell{' ', static_cast<std::uint8_t>(foreground_ & 15),
              static_cast<std::uint8_t>(background_ & 7), foreground_ >= 16};
}

void ScreenModel::MoveCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
  ++generation_;
}

void ScreenModel::SetColourPair(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void ScreenModel::SetTextCursor(TextCursor shape) {
  if (textCursor_ == shape) return;
  textCursor_ = shape;
  ++generation_;
}

void ScreenModel::Clear() {
  const Cell blank = Blank();
  ++generation_;
  for (auto& row : cells_) row.fill(blank);
  for (auto& row : writtenIn_) row.fill(WriteRecord());
  cursorRow_ = 1;
  cursorColumn_ = 1;
  ++clears_;
}

void ScreenModel::BlankRow(int row) {
  ++generation_;
  cells_[row - 1].fill(Blank());
  writtenIn_[row - 1].fill(WriteRecord());
}

// Moved rows take their write records along, so a scroll alone does not make a cell count as newly
// written.
void ScreenModel::ScrollUp(int lastRow) {
  ++generation_;
  std::move(cells_.begin() + 1, cells_.begin() + lastRow, cells_.begin());
  std::move(writtenIn_.begin() + 1, writtenIn_.begin() + lastRow, writtenIn_.begin());
  cells_[lastRow - 1].fill(Blank());
  writtenIn_[lastRow - 1].fill(WriteRecord());
  ++scrolls_;
  if (lastRow == kRows) ++wholeScreenScrolls_;
}

void ScreenModel::LineEnd() {
  cursorColumn_ = 1;
  // Row 25 lands here too: a line end there scrolls the rows above it and leaves the cursor on row
  // 24.
  if (cursorRow_ >= kLastScrollingRow) {
    ScrollUp(kLastScrollingRow);
    cursorRow_ = kLastScrollingRow;
  } else {
    ++cursorRow_;
  }
  ++generation_;
}

void ScreenModel::WriteCharacter(std::uint8_t code) {
  if (cursorColumn_ == kFullRowColumn) LineEnd();
  Cell cell = Blank();
  cell.code = code;
  ++generation_;
  cells_[cursorRow_ - 1][cursorColumn_ - 1] = cell;
  writtenIn_[cursorRow_ - 1][cursorColumn_ - 1] = WriteRecord();
  ++cursorColumn_;
}

void ScreenModel::WriteText(std::string_view text) {
  const int length = static_cast<int>(text.size());
  // From column 71 a text of 10 ends at column 80 and stays; one of 11 moves down. A text longer
  // than a row still wraps in WriteCharacter.
  if (length > 0 && cursorColumn_ > 1 && cursorColumn_ + length - 1 > kColumns) LineEnd();
  for (char c : text) WriteCharacter(static_cast<std::uint8_t>(c));
}

void ScreenModel::PlainLineEnd() {
  cursorColumn_ = 1;
  if (cursorRow_ == kRows) {
    ScrollUp(kRows);
  } else {
    ++cursorRow_;
  }
  ++generation_;
}

void ScreenModel::PlainWrite(std::string_view text) {
  for (char c : text) {
    if (cursorColumn_ == kFullRowColumn) PlainLineEnd();
    ++generation_;
    cells_[cursorRow_ - 1][cursorColumn_ - 1].code = static_cast<std::uint8_t>(c);
    writtenIn_[cursorRow_ - 1][cursorColumn_ - 1] = WriteRecord();
    ++cursorColumn_;
  }
}

}  // namespace console
