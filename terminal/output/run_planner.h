// Which cells of a frame the terminal does not show yet, as runs: written in
// one pen, erased (ECH, EL), or a row's end erased before its other runs
// draw over it; each way weighed by the bytes it takes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/screen_model.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/glyph_table.h"
#include "terminal/output/screen_placement.h"
#include "terminal/output/terminal_cell.h"

namespace terminal {

// Whether `cell` drawn in `pen` looks as it is to look: a blank's
// foreground cannot be seen, nor its boldness.
constexpr bool DrawnAlikeIn(const TerminalCell& cell, const Rendition& pen) {
  return IsBlank(cell.code) ? AlikeOnBlanks(cell.rendition, pen) : cell.rendition == pen;
}
// Whether the terminal shows the two alike.
constexpr bool LooksSame(const TerminalCell& a, const TerminalCell& b) {
  return a.code == b.code && DrawnAlikeIn(a, b.rendition);
}
// What an erase leaves: a space in the background, not blinking.
bool Erasable(const TerminalCell& cell);

// Cells of one row that the terminal does not show yet: written in one pen
// (blanks take any foreground), or erased; or the row's end erased before
// its other runs draw over it.
struct Run {
  enum class Way : std::uint8_t { kWrite, kEraseCharacters, kEraseToRowEnd, kClearRowEnd };
  int row;
  int first;
  int last;
  Way way;
  Rendition rendition;
  bool blanksOnly;  // any foreground and boldness do
};

class RunPlanner {
 public:
  // `target`: the frame's rows as the terminal is to show them; `shown`:
  // what it shows, brought up to date where a row is cleared and where a
  // cell already looks as it should. An erase in the default colours leaves
  // `erasedBackground`. `overCommandOutput`: the terminal may show what a
  // command wrote, which a row's end erased would take with it.
  RunPlanner(const Capabilities& capabilities, const GlyphTable& glyphs, const ScreenPlacement& placement,
             std::uint8_t erasedBackground, bool overCommandOutput,
             const TerminalRows& target, TerminalRows& shown)
      : capabilities_(capabilities),
        glyphs_(glyphs),
        placement_(placement),
        erasedBackground_(erasedBackground),
        overCommandOutput_(overCommandOutput),
        target_(target),
        shown_(shown) {}

  // The row's cells that differ from what the terminal shows, appended.
  void CollectRow(int row, std::vector<Run>& runs);

 private:
  std::optional<Run> PlanRowClear(int row) const;
  std::optional<Run> PlanErase(int row, int column) const;
  const TerminalRow& TargetRow(int row) const { return target_[static_cast<std::size_t>(row - 1)]; }
  const TerminalCell& Target(int row, int column) const {
    return TargetRow(row)[static_cast<std::size_t>(column - 1)];
  }
  std::size_t MoveLength(int fromRow, int fromColumn, int row, int column) const;

  const Capabilities& capabilities_;
  const GlyphTable& glyphs_;
  const ScreenPlacement& placement_;
  std::uint8_t erasedBackground_;
  bool overCommandOutput_;
  const TerminalRows& target_;
  TerminalRows& shown_;
};

}  // namespace terminal
