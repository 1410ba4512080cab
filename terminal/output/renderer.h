// Presents the screen model on a terminal: keeps what the terminal shows and
// produces only the bytes that bring it up to date.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/screen_model.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/glyph_table.h"
#include "terminal/output/monochrome.h"
#include "terminal/output/run_planner.h"
#include "terminal/output/screen_placement.h"
#include "terminal/output/terminal_cell.h"

namespace terminal {

class Renderer {
 public:
  // Each cell's glyph goes out as `glyphs` says, in the terminal's
  // character set.
  explicit Renderer(Capabilities capabilities = {}, GlyphTable glyphs = {});

  // Bytes that change the terminal from what it shows to `screen`: only the
  // cells that differ, the cursor and its shape. Empty when nothing differs.
  std::string Frame(const console::ScreenModel& screen);

  // The terminal's contents are unknown (start, a resume, a resize): the next
  // frame erases and draws everything.
  void ContentsUnknown();

  // Something else has covered the whole terminal (the too-small message):
  // what a command wrote is gone too, and the next frame draws everything.
  void CoveredWhole();

  // Where the screen stands on the terminal from the next frame on; a new
  // place is drawn afresh.
  void Place(ScreenPlacement placement);
  const ScreenPlacement& Placement() const { return placement_; }

  // A command has written on the terminal. What it wrote stays until the
  // screen is next cleared: until then frames draw only the cells that
  // changed since, and the screen's scrolls move the command's lines too.
  void CommandWrote();

  // Bytes that give the terminal back: the screen in normal video, colours
  // reset, cursor shown at the screen's cursor in the user's own shape.
  std::string Restore(const console::ScreenModel& screen) const {
    return Restore(screen.CursorRow(), screen.CursorColumn());
  }
  // The same with the screen's cursor at `row`, `column`.
  std::string Restore(int row, int column) const;

  // Bytes that put the cursor at the start of a fresh line below the screen.
  std::string BelowScreen() const;

  // Bytes that show the cursor in the user's own shape, where it stands.
  std::string UserCursor() const;

  // How each code's glyph goes out: the one table, for the session's own
  // lines too.
  const GlyphTable& Glyphs() const { return glyphs_; }

  // The screen cell at a terminal position, clipped to the screen.
  std::pair<int, int> ScreenPosition(int terminalRow, int terminalColumn) const;

  // The SGR that sets the screen's current colour pair, after a reset: what
  // a command's output is written in.
  std::string CurrentColours(const console::ScreenModel& screen) const;

 private:
  // Where the terminal's cursor stands and what it writes in. Column 0 means
  // the position is unknown, as it is after the last column of a row was
  // written (the terminal is then waiting to wrap).
  struct Pen {
    int row = 0;
    int column = 0;
    Rendition rendition;
  };

  // What the terminal is known to be doing.
  struct TerminalState {
    Pen pen;
    std::optional<bool> cursorShown;
    std::optional<console::TextCursor> cursorShape;
  };

  using Cells = TerminalRows;

  std::string Draw(const console::ScreenModel& screen, bool everything);
  void EraseAll(std::string& out);
  bool WorthTryingAll() const;
  void DrawRuns(const std::vector<Run>& runs, std::string& out);
  // In the cheapest order found, or else in the screen's.
  void DrawInOrder(const std::vector<Run>& runs, bool searched, std::string& out);
  // What the terminal shows once the runs are drawn, in whichever order.
  void TakeDrawnCells();
  void DrawRun(const Run& run, std::string& out);
  static Rendition PenOf(const Run& run, const Rendition& pen);
  std::size_t ApproachLength(const Pen& from, const Run& run) const;
  bool WrapsInto(const Pen& from, const Run& run) const;
  Pen After(const Pen& from, const Run& run) const;
  void MoveTo(int row, int column,
              const Rendition* next, std::string& out);
  bool FillGap(int row, int column,
               const Rendition* next, std::string& out);
  // The encoders: each appends to a std::string, or to a ByteCount when a
  // choice is weighed.
  template <typename Sink>
  void AppendMove(Sink& out, int fromRow, int fromColumn, int row, int column) const;
  template <typename Sink>
  void AppendRenditionChange(Sink& out, const Rendition& from, const Rendition& to) const;
  template <typename Sink>
  void AppendAttributeChange(Sink& out, const Rendition& from, const Rendition& to) const;
  // The screen's cells as the terminal is to show them: in their colours, or
  // their looks without colours. TargetRow and Target read them.
  // A screen cell as the terminal is to show it, at the renderer's colour
  // depth.
  TerminalCell LookOf(const console::Cell& cell, const MonochromeGround& ground) const;
  void TakeTarget(const console::ScreenModel& screen);
  const TerminalRow& TargetRow(int row) const { return target_[row - 1]; }
  const TerminalCell& Target(int row, int column) const { return TargetRow(row)[column - 1]; }
  std::uint8_t ErasedBackground() const;
  // What SGR 0 leaves the terminal writing in.
  Rendition ResetRendition() const;
  std::size_t MoveLength(int fromRow, int fromColumn, int row, int column) const;
  void Put(const TerminalCell& cell, int row, int column, std::string& out);
  int Repeat(int row, int column, int last, std::string& out);
  void SetPen(const Rendition& rendition, std::string& out);
  void ShowCursor(const console::ScreenModel& screen, std::string& out);
  // Brings the terminal's lines along with the screen's scrolls since the
  // last frame. False when the scrolls cannot be followed.
  bool FollowScrolls(const console::ScreenModel& screen, std::string& out);
  void KeepScreenCounts(const console::ScreenModel& screen);
  void UnknownWhereWritten(const console::ScreenModel& screen);
  bool SameCells() const;

  Capabilities capabilities_;
  GlyphTable glyphs_;
  bool monochrome_;
  ScreenPlacement placement_;
  bool valid_ = false;
  bool commandOutput_ = false;
  bool renditionUnknown_ = false;
  // The screen's clears and scrolls as of the last frame.
  std::uint64_t framedGeneration_ = 0;
  std::uint64_t framedClears_ = 0;
  std::uint64_t framedScrolls_ = 0;
  std::uint64_t framedWholeScreenScrolls_ = 0;
  TerminalState terminal_;
  Cells shown_{};
  // The frame's cells as the terminal is to show them.
  Cells target_{};
  // The cells the order being drawn has drawn so far: each shows its target
  // cell, the others what shown_ holds. shown_ takes them once the order is
  // chosen, so that trying two orders needs no copy of it.
  std::array<std::bitset<console::kColumns>, console::kRows> drawnCells_{};
};

}  // namespace terminal
