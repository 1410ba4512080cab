#include "terminal/output/run_planner.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "terminal/output/byte_count.h"
#include "terminal/output/cursor_moves.h"
#include "terminal/output/sequences.h"

namespace terminal {

using console::kColumns;

// Rows are compared as whole blocks of memory.
static_assert(std::has_unique_object_representations_v<TerminalCell>);

namespace {

// What of an erasable blank shows: its background, and its underline and
// reverse video, which no erase leaves.
int Ground(const TerminalCell& cell) {
  return cell.rendition.background | (cell.rendition.attributes & (kUnderline | kReverse)) << 8;
}

// A blank that an erase in `ground` leaves as it is to look.
bool ErasedAlike(const TerminalCell& cell, int ground) { return Erasable(cell) && Ground(cell) == ground; }

// The bytes of an ECH of `count` cells.
std::size_t EraseCharactersLength(int count) {
  return EncodedLength([&](ByteCount& out) { AppendCounted(out, count, sequences::kEraseCharactersEnd); });
}

// The pen a run is drawn in: a run of blanks takes the pen's foreground and
// boldness when it is drawn, or else white and not bold.
Rendition BlankPen(const Rendition& rendition, bool blanksOnly) {
  return blanksOnly ? WithInkOf(rendition, Rendition{7, 0, 0}) : rendition;
}

}  // namespace

bool Erasable(const TerminalCell& cell) { return cell.code == ' ' && (cell.rendition.attributes & kBlink) == 0; }

std::size_t RunPlanner::MoveLength(int fromRow, int fromColumn, int row, int column) const {
  return CursorMoves(placement_, capabilities_.columnAddress).Length({fromRow, fromColumn}, {row, column});
}

// The row's cells that differ from what the terminal shows, as runs to
// write or to erase.
void RunPlanner::CollectRow(int row, std::vector<Run>& runs) {
  auto& shown = shown_[row - 1];
  if (std::memcmp(TargetRow(row).data(), shown.data(), sizeof shown) == 0) return;
  if (const std::optional<Run> clear = PlanRowClear(row)) {
    // Drawn before the row's other runs, which then draw on the erased cells.
    runs.push_back(*clear);
    const TerminalCell erased{' ', {7, clear->rendition.background, 0}};
    std::fill(shown.begin() + (clear->first - 1), shown.end(), erased);
  }
  for (int column = 1; column <= kColumns; ++column) {
    const TerminalCell& cell = Target(row, column);
    if (LooksSame(cell, shown[column - 1])) {
      shown[column - 1] = cell;
      continue;
    }
    if (const std::optional<Run> erase = PlanErase(row, column)) {
      runs.push_back(*erase);
      column = erase->last;
      continue;
    }
    const bool blank = IsBlank(cell.code);
    if (!runs.empty()) {
      Run& run = runs.back();
      if (run.way == Run::Way::kWrite && run.row == row && run.last == column - 1 &&
          AlikeOnBlanks(run.rendition, cell.rendition) &&
          (blank || run.blanksOnly || run.rendition == cell.rendition)) {
        run.last = column;
        if (!blank) {
          run.rendition = cell.rendition;
          run.blanksOnly = false;
        }
        continue;
      }
    }
    runs.push_back(Run{row, column, column, Run::Way::kWrite, BlankPen(cell.rendition, blank), blank});
  }
}

// Blanks a run of blanks of one background from `column` with ECH, or to the
// row's end with EL, when that is shorter than writing them. None when
// writing is shorter.
std::optional<Run> RunPlanner::PlanErase(int row, int column) const {
  const TerminalCell& first = Target(row, column);
  if (!Erasable(first)) return std::nullopt;
  if (!capabilities_.colouredErase && Ground(first) != erasedBackground_) return std::nullopt;
  const auto& shown = shown_[row - 1];
  int end = column;  // the run's last blank
  while (end < kColumns && ErasedAlike(Target(row, end + 1), Ground(first))) ++end;
  int last = column;  // the run's last blank the terminal does not show yet
  for (int c = column + 1; c <= end; ++c) {
    if (!LooksSame(Target(row, c), shown[c - 1])) last = c;
  }
  int next = 0;  // the next cell of the row to draw after the run
  for (int c = end + 1; c <= kColumns && next == 0; ++c) {
    if (!LooksSame(Target(row, c), shown[c - 1])) next = c;
  }
  const int count = last - column + 1;
  // Writing leaves the cursor behind the last blank; an erase leaves it at
  // the first, so the next cell needs a move.
  std::size_t writing = static_cast<std::size_t>(count);
  if (next > last + 1) {
    std::size_t gap = 0;
    for (int c = last + 1; c < next; ++c) gap += glyphs_[Target(row, c).code].size();
    writing += std::min(gap, MoveLength(row, last + 1, row, next));
  }
  const bool toRowEnd = end == kColumns && !placement_.cellsToTheRight;
  std::size_t erasing = std::numeric_limits<std::size_t>::max();
  if (toRowEnd) {
    erasing = sequences::kEraseToRowEnd.size();
  } else if (capabilities_.eraseCharacters) {
    erasing = EraseCharactersLength(count) + (next > 0 ? MoveLength(row, column, row, next) : 0);
  }
  if (erasing >= writing) return std::nullopt;
  return Run{row, column, toRowEnd ? kColumns : last,
             toRowEnd ? Run::Way::kEraseToRowEnd : Run::Way::kEraseCharacters,
             BlankPen(first.rendition, true), true};
}

// Erases the rest of the row from its first changed blank when the blanks
// after it that change lie apart, between cells that are to be drawn anyway:
// one EL then stands for all of them. Every cell it erases is then drawn or
// is already such a blank.
std::optional<Run> RunPlanner::PlanRowClear(int row) const {
  if (placement_.cellsToTheRight || overCommandOutput_) return std::nullopt;
  const auto& shown = shown_[row - 1];
  const auto changed = [&](int column) { return !LooksSame(Target(row, column), shown[column - 1]); };
  int first = 1;
  while (first <= kColumns && !(changed(first) && Erasable(Target(row, first)))) ++first;
  if (first > kColumns) return std::nullopt;
  const int ground = Ground(Target(row, first));
  if (!capabilities_.colouredErase && ground != erasedBackground_) return std::nullopt;
  // What the changed blanks cost without it: each group written or erased.
  std::size_t apart = 0;
  bool coversOthers = false;
  for (int column = first; column <= kColumns;) {
    if (!changed(column)) {
      if (!ErasedAlike(shown[column - 1], ground)) return std::nullopt;
      ++column;
      continue;
    }
    if (!ErasedAlike(Target(row, column), ground)) {
      coversOthers = true;
      ++column;
      continue;
    }
    int last = column;
    while (last < kColumns && changed(last + 1) && ErasedAlike(Target(row, last + 1), ground)) ++last;
    const int count = last - column + 1;
    std::size_t erasing = static_cast<std::size_t>(count);
    if (last == kColumns) {
      erasing = sequences::kEraseToRowEnd.size();
    } else if (capabilities_.eraseCharacters) {
      erasing = EraseCharactersLength(count);
    }
    apart += std::min(static_cast<std::size_t>(count), erasing);
    column = last + 1;
  }
  if (!coversOthers || apart <= sequences::kEraseToRowEnd.size()) return std::nullopt;
  return Run{row, first, kColumns, Run::Way::kClearRowEnd, BlankPen(Target(row, first).rendition, true), true};
}

}  // namespace terminal
