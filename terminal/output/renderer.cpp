#include "terminal/output/renderer.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "terminal/output/byte_count.h"
#include "terminal/output/cursor_moves.h"
#include "terminal/output/monochrome.h"
#include "terminal/output/pc_palette.h"
#include "terminal/output/rendition_encoder.h"
#include "terminal/output/sequences.h"

namespace terminal {

using console::ScreenModel;
using console::TextCursor;
using console::kColumns;
using console::kFullRowColumn;
using console::kRows;
namespace {

using sequences::AppendNumber;

// A frame this large is held back in a synchronized update until whole, so
// that it does not tear; a smaller one arrives in one piece anyway, as a
// terminal reads a pseudo-terminal 4 KB at a time.
constexpr std::size_t kLargeFrame = 4096;

// Past this many runs a frame is drawn in screen order, not searched for the
// cheapest one next.
constexpr std::size_t kSearchedRuns = 160;
// Up to this many runs the search looks one run further.
constexpr std::size_t kLookedAheadRuns = 48;

// Without colours, an erase leaves the plain look.
constexpr std::uint8_t kPlain = 0;
// A cell whose content the terminal may show other than the screen holds it:
// it differs from every screen cell.
constexpr TerminalCell kUnknownCell{0, {0, 0xFE, 0}};

// Where the terminal's cursor is shown: the full-row state stands on the
// row's last column.
int ShownColumn(int column) { return std::min(column, kColumns); }

}  // namespace

Renderer::Renderer(Capabilities capabilities, GlyphTable glyphs)
    : capabilities_(capabilities),
      glyphs_(glyphs),
      monochrome_(capabilities.colours == ColourMode::kMonochrome) {
  // Erasing in reverse video or underlined is not the same everywhere:
  // without colours only plain cells are erased, as erasing in the default
  // colours leaves them.
  if (monochrome_) capabilities_.colouredErase = false;
}

inline TerminalCell Renderer::LookOf(const console::Cell& cell, const MonochromeGround& ground) const {
  switch (capabilities_.colours) {
    case ColourMode::kAnsi16:
    case ColourMode::k256:
    case ColourMode::kTrueColour:
      return InColour(cell);
    case ColourMode::kMonochrome:
      return MonochromeLook(cell, ground, capabilities_.attributes);
  }
  return InColour(cell);
}

void Renderer::TakeTarget(const ScreenModel& screen) {
  // What a look without colours depends on beside the cell itself.
  MonochromeGround ground{monochrome_ && CastsShadows(screen), false};
  for (int row = 1; row <= kRows; ++row) {
    ground.menuBarRow = monochrome_ && HoldsMenuBar(screen.Row(row));
    for (int column = 1; column <= kColumns; ++column) {
      target_[row - 1][column - 1] = LookOf(screen.At(row, column), ground);
    }
  }
}

Rendition Renderer::ResetRendition() const {
  return monochrome_ ? Rendition{kPlain, kPlain, 0} : Rendition{};
}

std::uint8_t Renderer::ErasedBackground() const {
  return monochrome_ ? kPlain : kDefaultColour;
}

void Renderer::ContentsUnknown() { valid_ = false; }

void Renderer::CoveredWhole() {
  valid_ = false;
  commandOutput_ = false;
}

void Renderer::Place(ScreenPlacement placement) {
  if (placement == placement_) return;
  placement_ = placement;
  valid_ = false;
  // What a command wrote is no longer where the screen's cells are.
  commandOutput_ = false;
}

void Renderer::CommandWrote() {
  commandOutput_ = true;
  renditionUnknown_ = true;
  // Where the command left the cursor is not known.
  terminal_ = TerminalState{};
}

void Renderer::KeepScreenCounts(const ScreenModel& screen) {
  framedGeneration_ = screen.Generation();
  framedClears_ = screen.Clears();
  framedScrolls_ = screen.Scrolls();
  framedWholeScreenScrolls_ = screen.WholeScreenScrolls();
}

bool Renderer::FollowScrolls(const ScreenModel& screen, std::string& out) {
  const std::uint64_t scrolls = screen.Scrolls() - framedScrolls_;
  const std::uint64_t whole = screen.WholeScreenScrolls() - framedWholeScreenScrolls_;
  if (scrolls == 0) return true;
  // Scrolls of both kinds in one frame: their order is not known.
  if (whole != 0 && whole != scrolls) return false;
  const int bottom = std::min(whole != 0 ? kRows : console::kLastScrollingRow, placement_.rows);
  const int count = static_cast<int>(std::min<std::uint64_t>(scrolls, bottom));
  // Line feeds at the foot of a scrolling region just as high as the rows
  // that scroll; the new rows show the default colours.
  if (terminal_.pen.rendition != ResetRendition()) {
    out += sequences::kResetRendition;
  }
  sequences::AppendScrollRegion(out, placement_.top + 1, placement_.top + bottom);
  sequences::AppendShortCursorPosition(out, placement_.top + bottom, placement_.left + 1);
  for (int i = 0; i < count; ++i) out += sequences::kLineFeed;
  out += sequences::kWholeScreenScrolls;
  std::move(shown_.begin() + count, shown_.begin() + bottom, shown_.begin());
  const TerminalCell erased{' ', {7, ErasedBackground(), 0}};
  for (int row = bottom - count; row < bottom; ++row) shown_[row].fill(erased);
  terminal_.pen = Pen{0, 0, ResetRendition()};
  return true;
}

// Over a command's output the terminal's cells are not known: a cell the
// program wrote since the last frame is drawn, a blank that stayed a blank
// too, or the command's output would show through its text.
void Renderer::UnknownWhereWritten(const ScreenModel& screen) {
  for (int row = 1; row <= placement_.rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (screen.WrittenSince(row, column, framedGeneration_)) shown_[row - 1][column - 1] = kUnknownCell;
    }
  }
}

bool Renderer::SameCells() const {
  for (int row = 1; row <= placement_.rows; ++row) {
    if (std::memcmp(TargetRow(row).data(), shown_[row - 1].data(), sizeof shown_[0]) != 0) {
      return false;
    }
  }
  return true;
}

std::string Renderer::Frame(const ScreenModel& screen) {
  TakeTarget(screen);
  std::string body;
  if (commandOutput_ && screen.Clears() == framedClears_) {
    if (screen.Scrolls() == framedScrolls_ && SameCells()) return {};
    if (renditionUnknown_) {
      // The command may have left any rendition set, bold or reverse too.
      body += sequences::kResetRendition;
      terminal_.pen.rendition = ResetRendition();
      renditionUnknown_ = false;
    }
    if (FollowScrolls(screen, body)) {
      // Only the screen's own changes are drawn: whatever else the command
      // wrote stays where it stands.
      UnknownWhereWritten(screen);
      body += Draw(screen, false);
      KeepScreenCounts(screen);
      valid_ = true;
      return body;
    }
  }
  if (commandOutput_) {
    // Cleared since: what the command wrote goes with everything else.
    commandOutput_ = false;
    valid_ = false;
  }
  KeepScreenCounts(screen);
  if (!valid_) {
    body = Draw(screen, true);
  } else if (!WorthTryingAll()) {
    body = Draw(screen, false);
  } else {
    // Both ways, and the shorter one. Either leaves the terminal showing the
    // frame's cells on the rows it shows: only where the pen ends differs.
    // The whole frame starts afresh, from nothing the changes left.
    body = Draw(screen, false);
    const TerminalState terminalChanged = terminal_;
    std::string all = Draw(screen, true);
    if (all.size() < body.size()) {
      body.swap(all);
    } else {
      terminal_ = terminalChanged;
    }
  }
  valid_ = true;
  // A large frame is held back until whole so that it does not tear; a
  // smaller one arrives in one piece anyway.
  if (body.size() < kLargeFrame) return body;

  std::string frame;
  frame.reserve(sequences::kBeginUpdate.size() + body.size() + sequences::kEndUpdate.size());
  frame += sequences::kBeginUpdate;
  frame += body;
  frame += sequences::kEndUpdate;
  return frame;
}

std::string Renderer::Draw(const ScreenModel& screen, bool everything) {
  std::string body;
  if (everything) terminal_ = TerminalState{};
  if (screen.Shape() == TextCursor::kHidden && terminal_.cursorShown != false) {
    body += sequences::kHideCursor;
    terminal_.cursorShown = false;
  }
  if (everything) EraseAll(body);
  RunPlanner planner(capabilities_, glyphs_, placement_, ErasedBackground(), commandOutput_, target_, shown_);
  std::vector<Run> runs;
  for (int row = 1; row <= placement_.rows; ++row) planner.CollectRow(row, runs);
  DrawRuns(runs, body);
  ShowCursor(screen, body);
  return body;
}

// Erases the whole terminal, in the screen's most common background where
// the terminal erases in colour and has nothing around the screen, else in
// its default colours.
void Renderer::EraseAll(std::string& out) {
  int background = -1;
  if (capabilities_.colouredErase && !placement_.surround) {
    std::array<int, 8> blanks{};
    for (int row = 1; row <= placement_.rows; ++row) {
      for (const TerminalCell& cell : TargetRow(row)) {
        if (Erasable(cell)) ++blanks[cell.rendition.background];
      }
    }
    background = static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
  }
  terminal_.pen.rendition = ResetRendition();
  // One SGR resets and sets the background.
  RenditionParameters parameter(out);
  out += sequences::kControlSequence;
  parameter(sequences::kReset);
  if (background >= 0) {
    AppendColourParameters(parameter, capabilities_.colours, ColourLayer::kBackground, background);
  }
  out += sequences::kRenditionEnd;
  if (background >= 0) terminal_.pen.rendition.background = static_cast<std::uint8_t>(background);
  out += sequences::kClearScreen;
  const TerminalCell erased{
      ' ', {7, background >= 0 ? static_cast<std::uint8_t>(background) : ErasedBackground(), 0}};
  for (auto& row : shown_) row.fill(erased);
}

// A frame that changes much of the screen may be shorter as one erase and
// the cells left over, where the terminal erases in colour.
bool Renderer::WorthTryingAll() const {
  if (!monochrome_ && (!capabilities_.colouredErase || placement_.surround)) return false;
  int changed = 0;
  for (int row = 1; row <= placement_.rows; ++row) {
    if (std::memcmp(TargetRow(row).data(), shown_[row - 1].data(), sizeof shown_[0]) == 0) {
      continue;
    }
    for (int column = 1; column <= kColumns; ++column) {
      if (!LooksSame(Target(row, column), shown_[row - 1][column - 1])) ++changed;
    }
  }
  return changed > kColumns;
}

// Draws the runs in the shorter of two orders: each time the one that the
// cursor and the colours reach most cheaply (looking one run further where
// there are few), and the screen's own, row by row, which lets a row run on
// into the next where it wraps; only the screen's own where there are very
// many.
void Renderer::DrawRuns(const std::vector<Run>& runs, std::string& out) {
  if (runs.size() <= 1 || runs.size() > kSearchedRuns) {
    DrawInOrder(runs, runs.size() <= kSearchedRuns, out);
    TakeDrawnCells();
    return;
  }
  const TerminalState before = terminal_;
  std::string searched;
  DrawInOrder(runs, true, searched);
  const TerminalState afterSearched = terminal_;
  terminal_ = before;
  std::string inScreenOrder;
  DrawInOrder(runs, false, inScreenOrder);
  if (searched.size() <= inScreenOrder.size()) {
    terminal_ = afterSearched;
    out += searched;
  } else {
    out += inScreenOrder;
  }
  TakeDrawnCells();
}

// Either order draws every cell of every run: what the terminal shows is
// the same after both.
void Renderer::TakeDrawnCells() {
  for (int row = 1; row <= kRows; ++row) {
    const std::bitset<kColumns>& drawn = drawnCells_[row - 1];
    if (drawn.none()) continue;
    for (int column = 1; column <= kColumns; ++column) {
      if (drawn[column - 1]) shown_[row - 1][column - 1] = Target(row, column);
    }
  }
  drawnCells_ = {};
}

void Renderer::DrawInOrder(const std::vector<Run>& runs, bool searched, std::string& out) {
  drawnCells_ = {};
  std::vector<bool> drawn(runs.size(), false);
  // A row's clearing comes before its other runs.
  std::array<int, kRows + 1> clearing;
  clearing.fill(-1);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].way == Run::Way::kClearRowEnd) clearing[runs[i].row] = static_cast<int>(i);
  }
  const auto ready = [&](std::size_t i) {
    const int clear = clearing[runs[i].row];
    return !drawn[i] && (clear < 0 || clear == static_cast<int>(i) || drawn[clear]);
  };
  std::size_t inOrder = 0;
  for (std::size_t left = runs.size(); left > 0; --left) {
    std::size_t best = 0;
    if (!searched) {
      best = inOrder++;
    } else {
      const Pen& now = terminal_.pen;
      const bool lookAhead = runs.size() <= kLookedAheadRuns;
      std::size_t bestCost = std::numeric_limits<std::size_t>::max();
      for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!ready(i)) continue;
        std::size_t cost = ApproachLength(now, runs[i]);
        if (lookAhead && left > 1) {
          const Pen then = After(now, runs[i]);
          std::size_t following = std::numeric_limits<std::size_t>::max();
          for (std::size_t j = 0; j < runs.size(); ++j) {
            if (!drawn[j] && j != i) following = std::min(following, ApproachLength(then, runs[j]));
          }
          cost += following;
        }
        if (cost < bestCost) {
          bestCost = cost;
          best = i;
        }
      }
    }
    drawn[best] = true;
    DrawRun(runs[best], out);
  }
}

// The bytes of the move and the colour change that come before a run.
std::size_t Renderer::ApproachLength(const Pen& from, const Run& run) const {
  if (WrapsInto(from, run)) return 0;
  return EncodedLength([&](ByteCount& out) {
    if (from.row != run.row || from.column != run.first) {
      AppendMove(out, from.row, from.column, run.row, run.first);
    }
    AppendRenditionChange(out, from.rendition, PenOf(run, from.rendition));
  });
}

// Where the cursor stands and what colours are set after a run.
Renderer::Pen Renderer::After(const Pen& from, const Run& run) const {
  Pen then = from;
  then.row = run.row;
  if (run.way != Run::Way::kWrite) {
    then.column = run.first;
  } else {
    then.column = run.last < kColumns ? run.last + 1 : 0;
  }
  then.rendition = PenOf(run, from.rendition);
  return then;
}

// The rendition a run is drawn in: a run of blanks keeps the foreground and
// the boldness set, or takes its own where the terminal's default is set.
Rendition Renderer::PenOf(const Run& run, const Rendition& pen) {
  if (run.blanksOnly && pen.foreground != kDefaultColour) return WithInkOf(run.rendition, pen);
  return run.rendition;
}

// After the last column of a row the terminal waits to wrap: the next
// character goes to the start of the next row, where the screen's rows end
// at the terminal's right edge (lines wrap while the menu holds the
// terminal). Only a character, with nothing between: an erase would act on
// the last column, and not every terminal keeps the wait across an SGR.
bool Renderer::WrapsInto(const Pen& from, const Run& run) const {
  return run.way == Run::Way::kWrite && from.row != 0 && from.column == 0 && run.row == from.row + 1 &&
         run.first == 1 && placement_.left == 0 && !placement_.cellsToTheRight &&
         EncodedLength([&](ByteCount& count) {
           AppendRenditionChange(count, from.rendition, PenOf(run, from.rendition));
         }) == 0;
}

void Renderer::DrawRun(const Run& run, std::string& out) {
  const Rendition pen = PenOf(run, terminal_.pen.rendition);
  if (WrapsInto(terminal_.pen, run)) {
    terminal_.pen.row = run.row;
    terminal_.pen.column = 1;
  }
  MoveTo(run.row, run.first, &pen, out);
  SetPen(pen, out);
  if (run.way == Run::Way::kWrite) {
    for (int column = run.first; column <= run.last; ++column) {
      Put(Target(run.row, column), run.row, column, out);
      column += Repeat(run.row, column, run.last, out);
    }
    return;
  }
  if (run.way == Run::Way::kClearRowEnd) {
    out += sequences::kEraseToRowEnd;  // shown_ has the erased cells already
    return;
  }
  if (run.way == Run::Way::kEraseToRowEnd) {
    out += sequences::kEraseToRowEnd;
  } else {
    AppendCounted(out, run.last - run.first + 1, sequences::kEraseCharactersEnd);
  }
  for (int column = run.first; column <= run.last; ++column) drawnCells_[run.row - 1].set(column - 1);
}

void Renderer::MoveTo(int row, int column, const Rendition* next,
                      std::string& out) {
  if (terminal_.pen.row == row && terminal_.pen.column == column) return;
  if (FillGap(row, column, next, out)) return;
  AppendMove(out, terminal_.pen.row, terminal_.pen.column, row, column);
  terminal_.pen.row = row;
  terminal_.pen.column = column;
}

std::size_t Renderer::MoveLength(int fromRow, int fromColumn, int row, int column) const {
  return CursorMoves(placement_, capabilities_.columnAddress).Length({fromRow, fromColumn}, {row, column});
}

template <typename Sink>
void Renderer::AppendMove(Sink& out, int fromRow, int fromColumn, int row, int column) const {
  CursorMoves(placement_, capabilities_.columnAddress).Append(out, {fromRow, fromColumn}, {row, column});
}

// Rewrites the unchanged cells between the terminal's cursor and `column`
// when that is shorter than a cursor move: the cells must all be in the
// colours already set, or all in those of the `next` cell to be written.
bool Renderer::FillGap(int row, int column, const Rendition* next,
                       std::string& out) {
  if (terminal_.pen.row != row || terminal_.pen.column == 0 || terminal_.pen.column > column) return false;
  const std::size_t limit = MoveLength(terminal_.pen.row, terminal_.pen.column, row, column);
  std::size_t length = 0;
  bool inCurrentPen = true;
  bool inNextPen = next != nullptr;
  for (int gap = terminal_.pen.column; gap < column; ++gap) {
    const TerminalCell& cell = Target(row, gap);
    if (!drawnCells_[row - 1][gap - 1] && !LooksSame(cell, shown_[row - 1][gap - 1])) return false;
    inCurrentPen = inCurrentPen && DrawnAlikeIn(cell, terminal_.pen.rendition);
    inNextPen = inNextPen && DrawnAlikeIn(cell, *next);
    if (!inCurrentPen && !inNextPen) return false;
    length += glyphs_[cell.code].size();
    if (length >= limit) return false;
  }
  if (!inCurrentPen) SetPen(*next, out);
  for (int gap = terminal_.pen.column; gap < column; ++gap) out += glyphs_[Target(row, gap).code];
  terminal_.pen.column = column;
  return true;
}

void Renderer::Put(const TerminalCell& cell, int row, int column, std::string& out) {
  if (IsBlank(cell.code) && terminal_.pen.rendition.foreground != kDefaultColour) {
    SetPen(WithInkOf(cell.rendition, terminal_.pen.rendition), out);
  } else {
    SetPen(cell.rendition, out);
  }
  out += glyphs_[cell.code];
  drawnCells_[row - 1].set(column - 1);
  terminal_.pen.row = row;
  // After the last column the terminal waits to wrap; the next cell always
  // gets a cursor move of its own.
  terminal_.pen.column = column < kColumns ? column + 1 : 0;
}

// Repeats the cell just written at `column` over the cells after it, up to
// `last`, that look the same, where the terminal repeats it and that is
// shorter than writing them. How many cells it covered.
int Renderer::Repeat(int row, int column, int last, std::string& out) {
  const TerminalCell& cell = Target(row, column);
  const std::string_view glyph = glyphs_[cell.code];
  switch (capabilities_.repeat) {
    case terminal::Repeat::kNone:
      return 0;
    case terminal::Repeat::kAscii:
      if (glyph.size() != 1 || static_cast<unsigned char>(glyph[0]) >= 0x80) return 0;
      break;
    case terminal::Repeat::kAny:
      break;
  }
  // Not into the row's last two columns: ending one short of the terminal's
  // right edge, libvterm for one takes its cursor to wait to wrap already.
  const int end = std::min(last, kColumns - 2);
  int count = 0;
  while (column + count < end && LooksSame(Target(row, column + count + 1), cell)) ++count;
  if (count == 0) return 0;
  const std::size_t repeating =
      EncodedLength([&](ByteCount& length) { AppendCounted(length, count, sequences::kRepeatEnd); });
  if (repeating >= glyph.size() * static_cast<std::size_t>(count)) return 0;
  AppendCounted(out, count, sequences::kRepeatEnd);
  for (int c = column + 1; c <= column + count; ++c) drawnCells_[row - 1].set(c - 1);
  terminal_.pen.column = column + count + 1;
  return count;
}

template <typename Sink>
void Renderer::AppendRenditionChange(Sink& out, const Rendition& from, const Rendition& to) const {
  if (from == to) return;
  const bool blinks = (to.attributes & kBlink) != 0;
  const bool blink = blinks != ((from.attributes & kBlink) != 0);
  const bool foreground = to.foreground != from.foreground;
  const bool background = to.background != from.background;

  const ColourMode depth = capabilities_.colours;
  switch (depth) {
    case ColourMode::kMonochrome:
      AppendAttributeChange(out, from, to);
      return;
    case ColourMode::kAnsi16:
    case ColourMode::k256:
    case ColourMode::kTrueColour: {
      // One SGR for all that changes.
      RenditionParameters parameter(out);
      out += sequences::kControlSequence;
      if (blink) parameter(blinks ? sequences::kBlinkOn : sequences::kBlinkOff);
      if (foreground) AppendColourParameters(parameter, depth, ColourLayer::kForeground, to.foreground);
      if (background) AppendColourParameters(parameter, depth, ColourLayer::kBackground, to.background);
      out += sequences::kRenditionEnd;
      return;
    }
  }
}

// Attributes going on are added; one going off resets all and sets again
// those that stay, as the VT100 knows no SGR that turns one off.
template <typename Sink>
void Renderer::AppendAttributeChange(Sink& out, const Rendition& from, const Rendition& to) const {
  struct Attribute {
    int parameter;
    bool was;
    bool is;
  };
  const bool unknown = from.foreground == kDefaultColour || from.background == kDefaultColour;
  const auto change = [&](int parameter, std::uint8_t bit) {
    return Attribute{parameter, (from.attributes & bit) != 0, (to.attributes & bit) != 0};
  };
  const Attribute attributes[] = {
      change(sequences::kBoldOn, kBold),
      change(sequences::kUnderlineOn, kUnderline),
      change(sequences::kBlinkOn, kBlink),
      change(sequences::kReverseOn, kReverse),
  };
  bool reset = unknown;
  bool added = false;
  for (const Attribute& attribute : attributes) {
    if (!unknown && attribute.was && !attribute.is) reset = true;
    if (attribute.is && !attribute.was) added = true;
  }
  if (!reset && !added) return;
  RenditionParameters parameter(out);
  out += sequences::kControlSequence;
  if (reset) parameter(sequences::kReset);
  for (const Attribute& attribute : attributes) {
    if (attribute.is && (reset || !attribute.was)) parameter(attribute.parameter);
  }
  out += sequences::kRenditionEnd;
}

void Renderer::SetPen(const Rendition& rendition, std::string& out) {
  AppendRenditionChange(out, terminal_.pen.rendition, rendition);
  terminal_.pen.rendition = rendition;
}

void Renderer::ShowCursor(const ScreenModel& screen, std::string& out) {
  const TextCursor shape = screen.Shape();
  if (shape == TextCursor::kHidden) return;
  MoveTo(std::min(screen.CursorRow(), placement_.rows),
         ShownColumn(screen.CursorColumn()), nullptr, out);
  if (capabilities_.cursorShape && terminal_.cursorShape != shape) {
    out += shape == TextCursor::kUnderline ? sequences::kUnderlineCursor : sequences::kBlockCursor;
    terminal_.cursorShape = shape;
  }
  if (terminal_.cursorShown != true) {
    out += sequences::kShowCursor;
    terminal_.cursorShown = true;
  }
}

std::string Renderer::CurrentColours(const ScreenModel& screen) const {
  const TerminalCell pen = LookOf(screen.Blank(), {});
  std::string out;
  // From a rendition not known, as after a reset.
  AppendRenditionChange(out, Rendition{}, pen.rendition);
  return out;
}

std::string Renderer::Restore(int row, int column) const {
  // A frame cut short may have left an update open; closing one that is not
  // open does nothing.
  std::string out(sequences::kEndUpdate);
  out += sequences::kNormalVideo;
  out += sequences::kResetRendition;
  // In the full-row state the next character belongs to the next row: the
  // shell's prompt goes there rather than over the row's last character.
  if (column == kFullRowColumn && row < kRows) {
    ++row;
    column = 1;
  }
  if (row > placement_.rows) {
    // Below the last row shown: a fresh line under it.
    out += BelowScreen();
  } else {
    // Not relative: these bytes are also kept for a restore at any moment.
    sequences::AppendShortCursorPosition(out, row + placement_.top,
                                         ShownColumn(column) + placement_.left);
  }
  out += UserCursor();
  return out;
}

std::string Renderer::UserCursor() const {
  std::string out;
  if (capabilities_.cursorShape) out += sequences::kUserCursorShape;
  out += sequences::kShowCursor;
  return out;
}

std::string Renderer::BelowScreen() const {
  std::string out;
  sequences::AppendShortCursorPosition(out, placement_.top + placement_.rows, 1);
  out += sequences::kLineEnd;
  return out;
}

std::pair<int, int> Renderer::ScreenPosition(int terminalRow, int terminalColumn) const {
  return {std::clamp(terminalRow - placement_.top, 1, kRows),
          std::clamp(terminalColumn - placement_.left, 1, kColumns)};
}

}  // namespace terminal
