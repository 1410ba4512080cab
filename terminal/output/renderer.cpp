#include "terminal/output/renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "terminal/output/byte_count.h"
#include "terminal/output/monochrome.h"
#include "terminal/output/pc_palette.h"
#include "terminal/output/sequences.h"

namespace terminal {

using console::Cell;
using console::ScreenModel;
using console::TextCursor;
using console::kColumns;
using console::kFullRowColumn;
using console::kRows;
namespace {

// Rows are compared as whole blocks of memory.
static_assert(std::has_unique_object_representations_v<Cell>);

using sequences::AppendNumber;

// PC colour number 0-7 to the ANSI colour order (black red green yellow blue
// magenta cyan white).
constexpr std::array<int, 8> kAnsiOrder = {0, 4, 2, 6, 1, 5, 3, 7};

// A frame that erases everything, or one this large, is held back in a
// synchronized update until whole, so that it does not tear; a smaller one
// arrives in one piece anyway.
constexpr std::size_t kLargeFrame = 1024;

// Past this many runs a frame is drawn in screen order, not searched for the
// cheapest one next.
constexpr std::size_t kSearchedRuns = 160;
// Up to this many runs the search looks one run further.
constexpr std::size_t kLookedAheadRuns = 48;

// A background no screen cell has: what the terminal shows after erasing in
// its default colours. Without colours, the default is the plain look.
constexpr std::uint8_t kDefaultBackground = 0xFF;
constexpr std::uint8_t kPlain = 0;

// CSI count final; the count left out when it is 1.
template <typename Sink>
void AppendCounted(Sink& out, int count, char final) {
  out += sequences::kControlSequence;
  if (count != 1) AppendNumber(out, count);
  out += final;
}

int AnsiForeground(int colour) {
  return colour < 8 ? sequences::kForeground + kAnsiOrder[colour]
                    : sequences::kBrightForeground + kAnsiOrder[colour - 8];
}

int AnsiBackground(int colour) { return sequences::kBackground + kAnsiOrder[colour]; }

template <typename Sink>
void AppendRendition(Sink& out, int parameter) {
  out += sequences::kControlSequence;
  AppendNumber(out, parameter);
  out += sequences::kRenditionEnd;
}

// The parameters of one SGR, separated by semicolons.
template <typename Sink>
class RenditionParameters {
 public:
  explicit RenditionParameters(Sink& out) : out_(out) {}
  void operator()(int value) {
    if (more_) out_ += ';';
    AppendNumber(out_, value);
    more_ = true;
  }

 private:
  Sink& out_;
  bool more_ = false;
};

// SGR 38 or 48 with a colour of the 256-colour table.
template <typename Sink>
void AppendTableColour(Sink& out, int selector, int colour) {
  out += sequences::kControlSequence;
  AppendNumber(out, selector);
  out += sequences::kTableSelector;
  AppendNumber(out, Nearest256Entries()[static_cast<std::size_t>(colour)]);
  out += sequences::kRenditionEnd;
}

template <typename Sink>
void AppendRgb(Sink& out, int selector, int colour) {
  const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(colour)];
  out += sequences::kControlSequence;
  AppendNumber(out, selector);
  out += sequences::kRgbSelector;
  AppendNumber(out, rgb.red);
  out += ';';
  AppendNumber(out, rgb.green);
  out += ';';
  AppendNumber(out, rgb.blue);
  out += sequences::kRenditionEnd;
}

bool LooksSame(const Cell& a, const Cell& b) {
  if (a.code != b.code || a.background != b.background || a.blink != b.blink) return false;
  return a.foreground == b.foreground || IsBlank(a.code);
}

// What an erase leaves: a space in the background, not blinking.
bool Erasable(const Cell& cell) { return cell.code == ' ' && !cell.blink; }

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

Cell Renderer::Look(const Cell& cell, bool castsShadows) const {
  return monochrome_ ? MonochromeLook(cell, castsShadows, capabilities_.attributes) : cell;
}

void Renderer::TakeLooks(const ScreenModel& screen) {
  screen_ = &screen;
  if (!monochrome_) return;
  const bool castsShadows = CastsShadows(screen);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      looks_[row - 1][column - 1] = Look(screen.At(row, column), castsShadows);
    }
  }
}

Renderer::Rendition Renderer::ResetRendition() const {
  return monochrome_ ? Rendition{kPlain, kPlain, false} : Rendition{};
}

std::uint8_t Renderer::ErasedBackground() const {
  return monochrome_ ? kPlain : kDefaultBackground;
}

void Renderer::Invalidate() { valid_ = false; }

void Renderer::Forget() {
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
  known_ = Known{};
}

void Renderer::NoteFramed(const ScreenModel& screen) {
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
  if (known_.pen.rendition != ResetRendition()) {
    out += sequences::kResetRendition;
  }
  sequences::AppendScrollRegion(out, placement_.top + 1, placement_.top + bottom);
  sequences::AppendShortCursorPosition(out, placement_.top + bottom, placement_.left + 1);
  for (int i = 0; i < count; ++i) out += sequences::kLineFeed;
  out += sequences::kWholeScreenScrolls;
  std::move(shown_.begin() + count, shown_.begin() + bottom, shown_.begin());
  const Cell erased{' ', 7, ErasedBackground(), false};
  for (int row = bottom - count; row < bottom; ++row) shown_[row].fill(erased);
  known_.pen = Pen{0, 0, ResetRendition()};
  return true;
}

bool Renderer::SameCells() const {
  for (int row = 1; row <= placement_.rows; ++row) {
    if (std::memcmp(WantedRow(row).data(), shown_[row - 1].data(), sizeof shown_[0]) != 0) {
      return false;
    }
  }
  return true;
}

std::string Renderer::Frame(const ScreenModel& screen) {
  TakeLooks(screen);
  std::string body;
  if (commandOutput_ && screen.Clears() == framedClears_) {
    if (screen.Scrolls() == framedScrolls_ && SameCells()) return {};
    if (renditionUnknown_) {
      // The command may have left any rendition set, bold or reverse too.
      body += sequences::kResetRendition;
      known_.pen.rendition = ResetRendition();
      renditionUnknown_ = false;
    }
    if (FollowScrolls(screen, body)) {
      // Only the screen's own changes are drawn: whatever else the command
      // wrote stays where it stands.
      body += Draw(screen, false);
      NoteFramed(screen);
      valid_ = true;
      return body;
    }
  }
  if (commandOutput_) {
    // Cleared since: what the command wrote goes with everything else.
    commandOutput_ = false;
    valid_ = false;
  }
  NoteFramed(screen);
  bool erasedAll = !valid_;
  if (!valid_) {
    body = Draw(screen, true);
  } else if (!WorthTryingAll()) {
    body = Draw(screen, false);
  } else {
    // Both ways, and the shorter one.
    const Known knownBefore = known_;
    auto shownOther = shown_;
    body = Draw(screen, false);
    const Known knownChanged = known_;
    known_ = knownBefore;
    shown_.swap(shownOther);
    std::string all = Draw(screen, true);
    if (all.size() < body.size()) {
      body.swap(all);
      erasedAll = true;
    } else {
      known_ = knownChanged;
      shown_.swap(shownOther);
    }
  }
  valid_ = true;
  // A frame that erases everything, or a large one, is held back until whole
  // so that it does not tear; a small one arrives in one piece anyway.
  if (!erasedAll && body.size() < kLargeFrame) return body;

  std::string frame;
  frame.reserve(sequences::kBeginUpdate.size() + body.size() + sequences::kEndUpdate.size());
  frame += sequences::kBeginUpdate;
  frame += body;
  frame += sequences::kEndUpdate;
  return frame;
}

std::string Renderer::Draw(const ScreenModel& screen, bool everything) {
  std::string body;
  if (everything) known_ = Known{};
  if (screen.Shape() == TextCursor::kHidden && known_.cursorShown != false) {
    body += sequences::kHideCursor;
    known_.cursorShown = false;
  }
  if (everything) EraseAll(body);
  std::vector<Run> runs;
  for (int row = 1; row <= placement_.rows; ++row) CollectRuns(row, runs);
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
      for (const Cell& cell : WantedRow(row)) {
        if (Erasable(cell)) ++blanks[cell.background];
      }
    }
    background = static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
  }
  known_.pen.rendition = ResetRendition();
  if (background < 0) {
    out += sequences::kResetRendition;
  } else if (capabilities_.colours == ColourMode::kAnsi16) {
    // One SGR resets and sets the background.
    out += sequences::kControlSequence;
    AppendNumber(out, sequences::kReset);
    out += ';';
    AppendNumber(out, AnsiBackground(background));
    out += sequences::kRenditionEnd;
  } else {
    out += sequences::kResetRendition;
    AppendColour(out, sequences::kRgbBackground, background);
  }
  if (background >= 0) known_.pen.rendition.background = background;
  out += sequences::kClearScreen;
  const Cell erased{' ', 7,
                    background >= 0 ? static_cast<std::uint8_t>(background) : ErasedBackground(),
                    false};
  for (auto& row : shown_) row.fill(erased);
}

// A frame that changes much of the screen may be shorter as one erase and
// the cells left over, where the terminal erases in colour.
bool Renderer::WorthTryingAll() const {
  if (!monochrome_ && (!capabilities_.colouredErase || placement_.surround)) return false;
  int changed = 0;
  for (int row = 1; row <= placement_.rows; ++row) {
    if (std::memcmp(WantedRow(row).data(), shown_[row - 1].data(), sizeof shown_[0]) == 0) {
      continue;
    }
    for (int column = 1; column <= kColumns; ++column) {
      if (!LooksSame(Wanted(row, column), shown_[row - 1][column - 1])) ++changed;
    }
  }
  return changed > 4 * kColumns;
}

// The row's cells that differ from what the terminal shows, as runs to
// write or to erase.
void Renderer::CollectRuns(int row, std::vector<Run>& runs) {
  auto& shown = shown_[row - 1];
  if (std::memcmp(WantedRow(row).data(), shown.data(), sizeof shown) == 0) return;
  if (const std::optional<Run> clear = PlanRowClear(row)) {
    // Drawn before the row's other runs, which then draw on the erased cells.
    runs.push_back(*clear);
    const Cell erased{' ', 7, static_cast<std::uint8_t>(clear->background), false};
    std::fill(shown.begin() + (clear->first - 1), shown.end(), erased);
  }
  for (int column = 1; column <= kColumns; ++column) {
    const Cell& cell = Wanted(row, column);
    if (LooksSame(cell, shown[column - 1])) {
      shown[column - 1] = cell;
      continue;
    }
    if (const std::optional<Run> erase = PlanErase(row, column)) {
      runs.push_back(*erase);
      column = erase->last;
      continue;
    }
    const int foreground = IsBlank(cell.code) ? -1 : cell.foreground;
    if (!runs.empty()) {
      Run& run = runs.back();
      if (run.way == Run::Way::kWrite && run.row == row && run.last == column - 1 &&
          run.background == cell.background && run.blink == cell.blink &&
          (foreground < 0 || run.foreground < 0 || run.foreground == foreground)) {
        run.last = column;
        if (foreground >= 0) run.foreground = foreground;
        continue;
      }
    }
    runs.push_back(Run{row, column, column, Run::Way::kWrite, foreground, cell.background,
                       cell.blink});
  }
}

// Blanks a run of blanks of one background from `column` with ECH, or to the
// row's end with EL, when that is shorter than writing them. None when
// writing is shorter.
std::optional<Renderer::Run> Renderer::PlanErase(int row,
                                                 int column) const {
  const Cell& first = Wanted(row, column);
  if (!Erasable(first)) return std::nullopt;
  if (!capabilities_.colouredErase && first.background != ErasedBackground()) return std::nullopt;
  const auto& shown = shown_[row - 1];
  int end = column;  // the run's last blank
  while (end < kColumns && Erasable(Wanted(row, end + 1)) &&
         Wanted(row, end + 1).background == first.background) {
    ++end;
  }
  int last = column;  // the run's last blank the terminal does not show yet
  for (int c = column + 1; c <= end; ++c) {
    if (!LooksSame(Wanted(row, c), shown[c - 1])) last = c;
  }
  int next = 0;  // the next cell of the row to draw after the run
  for (int c = end + 1; c <= kColumns && next == 0; ++c) {
    if (!LooksSame(Wanted(row, c), shown[c - 1])) next = c;
  }
  const int count = last - column + 1;
  // Writing leaves the cursor behind the last blank; an erase leaves it at
  // the first, so the next cell needs a move.
  std::size_t writing = static_cast<std::size_t>(count);
  if (next > last + 1) {
    writing += std::min<std::size_t>(next - last - 1, MoveLength(row, last + 1, row, next));
  }
  const bool toRowEnd = end == kColumns && !placement_.cellsToTheRight;
  std::size_t erasing = std::numeric_limits<std::size_t>::max();
  if (toRowEnd) {
    erasing = sequences::kEraseToRowEnd.size();
  } else if (capabilities_.eraseCharacters) {
    erasing = EncodedLength([&](ByteCount& out) {
                AppendCounted(out, count, sequences::kEraseCharactersEnd);
              }) +
              (next > 0 ? MoveLength(row, column, row, next) : 0);
  }
  if (erasing >= writing) return std::nullopt;
  return Run{row, column, toRowEnd ? kColumns : last,
             toRowEnd ? Run::Way::kEraseToRowEnd : Run::Way::kEraseCharacters, -1,
             first.background, false};
}

// Erases the rest of the row from its first changed blank when the blanks
// after it that change lie apart, between cells that are to be drawn anyway:
// one EL then stands for all of them. Every cell it erases is then drawn or
// is already such a blank.
std::optional<Renderer::Run> Renderer::PlanRowClear(int row) const {
  if (placement_.cellsToTheRight) return std::nullopt;
  const auto& shown = shown_[row - 1];
  const auto changed = [&](int column) { return !LooksSame(Wanted(row, column), shown[column - 1]); };
  int first = 1;
  while (first <= kColumns && !(changed(first) && Erasable(Wanted(row, first)))) ++first;
  if (first > kColumns) return std::nullopt;
  const int background = Wanted(row, first).background;
  if (!capabilities_.colouredErase && background != ErasedBackground()) return std::nullopt;
  const auto erasedAlike = [&](const Cell& cell) {
    return Erasable(cell) && cell.background == background;
  };
  // What the changed blanks cost without it: each group written or erased.
  std::size_t apart = 0;
  bool coversOthers = false;
  for (int column = first; column <= kColumns;) {
    if (!changed(column)) {
      if (!erasedAlike(shown[column - 1])) return std::nullopt;
      ++column;
      continue;
    }
    if (!erasedAlike(Wanted(row, column))) {
      coversOthers = true;
      ++column;
      continue;
    }
    int last = column;
    while (last < kColumns && changed(last + 1) && erasedAlike(Wanted(row, last + 1))) ++last;
    const int count = last - column + 1;
    std::size_t erasing = static_cast<std::size_t>(count);
    if (last == kColumns) {
      erasing = sequences::kEraseToRowEnd.size();
    } else if (capabilities_.eraseCharacters) {
      erasing = EncodedLength(
          [&](ByteCount& out) { AppendCounted(out, count, sequences::kEraseCharactersEnd); });
    }
    apart += std::min(static_cast<std::size_t>(count), erasing);
    column = last + 1;
  }
  if (!coversOthers || apart <= sequences::kEraseToRowEnd.size()) return std::nullopt;
  return Run{row, first, kColumns, Run::Way::kClearRowEnd, -1, background, false};
}

// Draws the runs, each time the one that the cursor and the colours reach
// most cheaply, looking one run further; in the order of the screen when
// there are very many.
void Renderer::DrawRuns(const std::vector<Run>& runs,
                        std::string& out) {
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
    if (runs.size() > kSearchedRuns) {
      best = inOrder++;
    } else {
      const Pen& now = known_.pen;
      const bool lookAhead = runs.size() <= kLookedAheadRuns;
      std::size_t bestCost = std::numeric_limits<std::size_t>::max();
      for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!ready(i)) continue;
        std::size_t cost = StepLength(now, runs[i]);
        if (lookAhead && left > 1) {
          const Pen then = After(now, runs[i]);
          std::size_t following = std::numeric_limits<std::size_t>::max();
          for (std::size_t j = 0; j < runs.size(); ++j) {
            if (!drawn[j] && j != i) following = std::min(following, StepLength(then, runs[j]));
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
std::size_t Renderer::StepLength(const Pen& from, const Run& run) const {
  return EncodedLength([&](ByteCount& out) {
    if (from.row != run.row || from.column != run.first) {
      AppendMove(out, from.row, from.column, run.row, run.first);
    }
    AppendRenditionChange(out, from.rendition, PenOf(run, from.rendition.foreground));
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
  const Cell pen = PenOf(run, from.rendition.foreground);
  then.rendition = Rendition{pen.foreground, pen.background, pen.blink};
  return then;
}

// The colours a run is drawn in: a run of blanks keeps the foreground set,
// or takes 7 where the terminal's default is set.
Cell Renderer::PenOf(const Run& run, int foreground) {
  Cell pen{' ', 7, static_cast<std::uint8_t>(run.background), run.blink};
  if (run.foreground >= 0) {
    pen.foreground = static_cast<std::uint8_t>(run.foreground);
  } else if (foreground >= 0) {
    pen.foreground = static_cast<std::uint8_t>(foreground);
  }
  return pen;
}

void Renderer::DrawRun(const Run& run, std::string& out) {
  const Cell pen = PenOf(run, known_.pen.rendition.foreground);
  MoveTo(run.row, run.first, &pen, out);
  SetPen(pen, out);
  if (run.way == Run::Way::kWrite) {
    for (int column = run.first; column <= run.last; ++column) {
      Put(Wanted(run.row, column), run.row, column, out);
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
  for (int column = run.first; column <= run.last; ++column) {
    shown_[run.row - 1][column - 1] = Wanted(run.row, column);
  }
}

void Renderer::MoveTo(int row, int column, const Cell* next,
                      std::string& out) {
  if (known_.pen.row == row && known_.pen.column == column) return;
  if (FillGap(row, column, next, out)) return;
  AppendMove(out, known_.pen.row, known_.pen.column, row, column);
  known_.pen.row = row;
  known_.pen.column = column;
}

// The shorter of CUP and the relative moves from a known position (row or
// column 0: unknown).
template <typename Sink>
void Renderer::AppendMove(Sink& out, int fromRow, int fromColumn, int row, int column) const {
  if (fromRow == 0 || fromColumn == 0) {
    AppendAbsoluteMove(out, row, column);
    return;
  }
  const auto relative = [&](auto& sink) {
    const auto step = [&](int distance, char forward, char backward) {
      if (distance == -1 && backward == sequences::kCursorBack) {
        sink += sequences::kBackspace;
      } else if (distance != 0) {
        AppendCounted(sink, std::abs(distance), distance > 0 ? forward : backward);
      }
    };
    step(row - fromRow, sequences::kCursorDown, sequences::kCursorUp);
    step(column - fromColumn, sequences::kCursorForward, sequences::kCursorBack);
  };
  const std::size_t absoluteLength =
      EncodedLength([&](ByteCount& count) { AppendAbsoluteMove(count, row, column); });
  const std::size_t relativeLength = EncodedLength(relative);
  if constexpr (std::is_same_v<Sink, ByteCount>) {
    out.bytes += std::min(relativeLength, absoluteLength);
  } else if (relativeLength < absoluteLength) {
    relative(out);
  } else {
    AppendAbsoluteMove(out, row, column);
  }
}

template <typename Sink>
void Renderer::AppendAbsoluteMove(Sink& out, int row, int column) const {
  sequences::AppendShortCursorPosition(out, row + placement_.top, column + placement_.left);
}

std::size_t Renderer::MoveLength(int fromRow, int fromColumn, int row, int column) const {
  return EncodedLength(
      [&](ByteCount& count) { AppendMove(count, fromRow, fromColumn, row, column); });
}

// Rewrites the unchanged cells between the terminal's cursor and `column`
// when that is shorter than a cursor move: the cells must all be in the
// colours already set, or all in those of the `next` cell to be written.
bool Renderer::FillGap(int row, int column, const Cell* next,
                       std::string& out) {
  if (known_.pen.row != row || known_.pen.column == 0 || known_.pen.column > column) return false;
  const auto samePen = [](const Cell& cell, int foreground, int background, bool blink) {
    return (cell.foreground == foreground || IsBlank(cell.code)) &&
           cell.background == background && cell.blink == blink;
  };
  const std::size_t limit = MoveLength(known_.pen.row, known_.pen.column, row, column);
  std::size_t length = 0;
  bool inCurrentPen = true;
  bool inNextPen = next != nullptr;
  for (int gap = known_.pen.column; gap < column; ++gap) {
    const Cell& cell = Wanted(row, gap);
    if (!LooksSame(cell, shown_[row - 1][gap - 1])) return false;
    inCurrentPen = inCurrentPen && samePen(cell, known_.pen.rendition.foreground, known_.pen.rendition.background, known_.pen.rendition.blink);
    inNextPen = inNextPen && samePen(cell, next->foreground, next->background, next->blink);
    if (!inCurrentPen && !inNextPen) return false;
    length += glyphs_[cell.code].size();
    if (length >= limit) return false;
  }
  if (!inCurrentPen) SetPen(*next, out);
  for (int gap = known_.pen.column; gap < column; ++gap) out += glyphs_[Wanted(row, gap).code];
  known_.pen.column = column;
  return true;
}

void Renderer::Put(const Cell& cell, int row, int column, std::string& out) {
  if (IsBlank(cell.code) && known_.pen.rendition.foreground >= 0) {
    Cell pen = cell;
    pen.foreground = static_cast<std::uint8_t>(known_.pen.rendition.foreground);
    SetPen(pen, out);
  } else {
    SetPen(cell, out);
  }
  out += glyphs_[cell.code];
  shown_[row - 1][column - 1] = cell;
  known_.pen.row = row;
  // After the last column the terminal waits to wrap; the next cell always
  // gets a cursor move of its own.
  known_.pen.column = column < kColumns ? column + 1 : 0;
}

template <typename Sink>
void Renderer::AppendColour(Sink& out, int selector, int colour) const {
  if (capabilities_.colours == ColourMode::k256) {
    AppendTableColour(out, selector, colour);
  } else {
    AppendRgb(out, selector, colour);
  }
}

template <typename Sink>
void Renderer::AppendRenditionChange(Sink& out, const Rendition& from, const Cell& to) const {
  const bool blink = to.blink != from.blink;
  const bool foreground = to.foreground != from.foreground;
  const bool background = to.background != from.background;
  if (!blink && !foreground && !background) return;

  if (monochrome_) {
    AppendAttributeChange(out, from, to);
  } else if (capabilities_.colours == ColourMode::kAnsi16) {
    RenditionParameters parameter(out);
    out += sequences::kControlSequence;
    if (blink) parameter(to.blink ? sequences::kBlinkOn : sequences::kBlinkOff);
    if (foreground) parameter(AnsiForeground(to.foreground));
    if (background) parameter(AnsiBackground(to.background));
    out += sequences::kRenditionEnd;
  } else {
    if (blink) AppendRendition(out, to.blink ? sequences::kBlinkOn : sequences::kBlinkOff);
    if (foreground) AppendColour(out, sequences::kRgbForeground, to.foreground);
    if (background) AppendColour(out, sequences::kRgbBackground, to.background);
  }
}

// Attributes going on are added; one going off resets all and sets again
// those that stay, as the VT100 knows no SGR that turns one off.
template <typename Sink>
void Renderer::AppendAttributeChange(Sink& out, const Rendition& from, const Cell& to) const {
  struct Attribute {
    int parameter;
    bool was;
    bool is;
  };
  const bool unknown = from.foreground < 0 || from.background < 0;
  const Attribute attributes[] = {
      {sequences::kBoldOn, from.foreground == kBold, to.foreground == kBold},
      {sequences::kUnderlineOn, (from.background & kUnderline) != 0, (to.background & kUnderline) != 0},
      {sequences::kBlinkOn, from.blink, to.blink},
      {sequences::kReverseOn, (from.background & kReverse) != 0, (to.background & kReverse) != 0},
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

void Renderer::SetPen(const Cell& cell, std::string& out) {
  AppendRenditionChange(out, known_.pen.rendition, cell);
  known_.pen.rendition = Rendition{cell.foreground, cell.background, cell.blink};
}

void Renderer::ShowCursor(const ScreenModel& screen, std::string& out) {
  const TextCursor shape = screen.Shape();
  if (shape == TextCursor::kHidden) return;
  MoveTo(std::min(screen.CursorRow(), placement_.rows),
         ShownColumn(screen.CursorColumn()), nullptr, out);
  if (capabilities_.cursorShape && known_.cursorShape != shape) {
    out += shape == TextCursor::kUnderline ? sequences::kUnderlineCursor : sequences::kBlockCursor;
    known_.cursorShape = shape;
  }
  if (known_.cursorShown != true) {
    out += sequences::kShowCursor;
    known_.cursorShown = true;
  }
}

std::string Renderer::CurrentColours(const ScreenModel& screen) const {
  const Cell pen = Look({' ', static_cast<std::uint8_t>(screen.Foreground() % 16),
                         static_cast<std::uint8_t>(screen.Background() % 8),
                         screen.Foreground() >= 16},
                        false);
  // From a rendition the terminal is not known to write in, whatever this
  // renderer knows of it.
  std::string out;
  AppendRenditionChange(out, Rendition{}, pen);
  return out;
}

std::string Renderer::Restore(const ScreenModel& screen) const {
  // A frame cut short may have left an update open; closing one that is not
  // open does nothing.
  std::string out(sequences::kEndUpdate);
  out += sequences::kNormalVideo;
  out += sequences::kResetRendition;
  int row = screen.CursorRow();
  int column = screen.CursorColumn();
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
