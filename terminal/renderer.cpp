/*
 * Turns a screen model into the shortest practical run of terminal bytes by comparing it with a
 * copy of what the terminal already shows. A frame goes through the rows in order; each differing
 * cell gets a cursor move if one is needed, then a colour change if one is needed, then its glyph,
 * and the cursor is settled last. Every step appends bytes and records their effect in `known_`
 * and `shown_` together, so a frame's bytes must reach the terminal complete and in order. When
 * they may not have, or something else wrote there, Invalidate has to come before the next frame.
 */
#include "terminal/renderer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "terminal/cp437.h"
#include "terminal/sequences.h"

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

struct Rgb {
  int red, green, blue;
};
// Indexed by PC colour number, not in ANSI order, so RGB output needs no reordering through
// `kAnsiOrder`.
constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// Builds the very sequence MoveTo would send and measures it, so the two cannot disagree: row 5,
// column 10 gives ESC [ 5 ; 1 0 H, 7 bytes.
std::size_t CursorPositionLength(int row, int column) {
  std::string sequence;
  sequences::AppendShortCursorPosition(sequence, row, column);
  return sequence.size();
}

// Takes 0-15. The upper eight use the bright range: 12 becomes 90 + kAnsiOrder[4] = 91.
int AnsiForeground(int colour) {
  return colour < 8 ? sequences::kForeground + kAnsiOrder[colour]
                    : sequences::kBrightForeground + kAnsiOrder[colour - 8];
}

// Takes 0-7 only; a larger number would read past the end of `kAnsiOrder`.
int AnsiBackground(int colour) { return sequences::kBackground + kAnsiOrder[colour]; }

void AppendRendition(std::string& out, int parameter) {
  out += sequences::kControlSequence;
  AppendNumber(out, parameter);
  out += sequences::kRenditionEnd;
}

void AppendRgb(std::string& out, int selector, int colour) {
  const Rgb& rgb = kVgaPalette[colour];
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

// A blank shows only its background: its foreground does not matter.
bool IsBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// The codes must match even between blanks, so a space and a 0 count as different; only a blank's
// foreground is ignored.
bool LooksSame(const Cell& a, const Cell& b) {
  if (a.code != b.code || a.background != b.background || a.blink != b.blink) return false;
  return a.foreground == b.foreground || IsBlank(a.code);
}

// Where the terminal's cursor is shown: the full-row state stands on the
// row's last column.
int ShownColumn(int column) { return std::min(column, kColumns); }

}  // namespace

Renderer::Renderer(ColourMode mode) : mode_(mode) {}

void Renderer::Invalidate() { valid_ = false; }

std::string Renderer::Frame(const ScreenModel& screen) {
  std::string body;
  const bool everything = !valid_;
  // With the cursor state unknown, the optional fields equal neither true nor false, so hiding,
  // shape and showing are all sent again.
  if (everything) known_ = Known{};
  // Hiding comes before any drawing, so the cursor is not seen travelling over the cells; showing
  // it waits until the end of the frame.
  if (screen.Shape() == TextCursor::kHidden && known_.cursorShown != false) {
    body += sequences::kHideCursor;
    known_.cursorShown = false;
  }
  if (everything) {
    // The reset must precede the clear: on terminals that erase in colour, the clear would
    // otherwise fill the screen with whatever background was set last.
    body += sequences::kResetRendition;
    body += sequences::kClearScreen;
    valid_ = true;
  }
  for (int row = 1; row <= kRows; ++row) DrawRow(screen, row, everything, body);
  ShowCursor(screen, body);
  if (body.empty()) return body;

  std::string frame;
  frame.reserve(sequences::kBeginUpdate.size() + body.size() + sequences::kEndUpdate.size());
  frame += sequences::kBeginUpdate;
  frame += body;
  frame += sequences::kEndUpdate;
  return frame;
}

void Renderer::DrawRow(const ScreenModel& screen, int row, bool everything, std::string& out) {
  auto& shown = shown_[row - 1];
  int first = 1;
  if (!everything) {
    // The cheap test for an untouched row. It relies on Cell having no padding, since stray
    // padding bytes would make equal rows compare as different.
    if (std::memcmp(screen.Row(row).data(), shown.data(), sizeof shown) == 0) return;
    while (first <= kColumns && LooksSame(screen.At(row, first), shown[first - 1])) {
      // Takes over differences that cannot be seen, such as a blank's foreground, so that the
      // block comparison above matches on the next frame.
      shown[first - 1] = screen.At(row, first);
      ++first;
    }
    if (first > kColumns) return;
  }
  for (int column = first; column <= kColumns; ++column) {
    const Cell& cell = screen.At(row, column);
    if (!everything && LooksSame(cell, shown[column - 1])) {
      shown[column - 1] = cell;
      continue;
    }
    MoveTo(screen, row, column, &cell, out);
    Put(cell, row, column, out);
  }
}

// `next` is the cell about to be written at the target, or null when only the cursor is being
// placed. Nothing is sent when the cursor is already there.
void Renderer::MoveTo(const ScreenModel& screen, int row, int column, const Cell* next,
                      std::string& out) {
  if (known_.row == row && known_.column == column) return;
  if (FillGap(screen, row, column, next, out)) return;
  sequences::AppendShortCursorPosition(out, row, column);
  known_.row = row;
  known_.column = column;
}

// Rewrites the unchanged cells between the terminal's cursor and `column`
// when that is shorter than a cursor move: the cells must all be in the
// colours already set, or all in those of the `next` cell to be written.
bool Renderer::FillGap(const ScreenModel& screen, int row, int column, const Cell* next,
                       std::string& out) {
  // Only a gap to the right on the same row can be filled; column 0 means the position is unknown.
  if (known_.row != row || known_.column == 0 || known_.column > column) return false;
  const auto samePen = [](const Cell& cell, int foreground, int background, bool blink) {
    return (cell.foreground == foreground || IsBlank(cell.code)) &&
           cell.background == background && cell.blink == blink;
  };
  // Glyphs count in bytes, and a tie goes to the move. Before row 5, column 10 the limit is 7, so
  // six one-byte glyphs are rewritten but seven are not. A colour change for `next` is not
  // counted.
  const std::size_t limit = CursorPositionLength(row, column);
  std::size_t length = 0;
  bool inCurrentPen = true;
  bool inNextPen = next != nullptr;
  for (int gap = known_.column; gap < column; ++gap) {
    const Cell& cell = screen.At(row, gap);
    // A gap cell the terminal does not show yet must not be written here, because this method
    // leaves `shown_` as it is.
    if (!LooksSame(cell, shown_[row - 1][gap - 1])) return false;
    inCurrentPen = inCurrentPen && samePen(cell, known_.foreground, known_.background, known_.blink);
    inNextPen = inNextPen && samePen(cell, next->foreground, next->background, next->blink);
    if (!inCurrentPen && !inNextPen) return false;
    length += Cp437Glyph(cell.code).size();
    if (length >= limit) return false;
  }
  // Here the gap fits only the next cell's colours, which the loop accepts only when `next` is not
  // null.
  if (!inCurrentPen) SetPen(*next, out);
  for (int gap = known_.column; gap < column; ++gap) out += Cp437Glyph(screen.At(row, gap).code);
  known_.column = column;
  return true;
}

void Renderer::Put(const Cell& cell, int row, int column, std::string& out) {
  // A blank keeps the foreground already set, so a space between words in different colours costs
  // no colour change unless its background or blinking differs.
  if (IsBlank(cell.code) && known_.foreground >= 0) {
    Cell pen = cell;
    pen.foreground = static_cast<std::uint8_t>(known_.foreground);
    SetPen(pen, out);
  } else {
    SetPen(cell, out);
  }
  out += Cp437Glyph(cell.code);
  // Stores the cell with its own foreground, not the borrowed one, so the row later matches the
  // screen byte for byte.
  shown_[row - 1][column - 1] = cell;
  known_.row = row;
  // After the last column the terminal waits to wrap; the next cell always
  // gets a cursor move of its own.
  known_.column = column < kColumns ? column + 1 : 0;
}

// Sends only what differs from the pen in `known_`. In 16-colour mode the changes share one
// sequence: yellow 14 on blue 1 gives ESC[93;44m when both colours change. Otherwise each change
// gets its own sequence.
void Renderer::SetPen(const Cell& cell, std::string& out) {
  const bool blink = cell.blink != known_.blink;
  const bool foreground = cell.foreground != known_.foreground;
  const bool background = cell.background != known_.background;
  if (!blink && !foreground && !background) return;

  if (mode_ == ColourMode::kAnsi16) {
    out += sequences::kControlSequence;
    bool more = false;
    const auto parameter = [&](int value) {
      if (more) out += ';';
      AppendNumber(out, value);
      more = true;
    };
    if (blink) parameter(cell.blink ? sequences::kBlinkOn : sequences::kBlinkOff);
    if (foreground) parameter(AnsiForeground(cell.foreground));
    if (background) parameter(AnsiBackground(cell.background));
    out += sequences::kRenditionEnd;
  } else {
    if (blink) AppendRendition(out, cell.blink ? sequences::kBlinkOn : sequences::kBlinkOff);
    if (foreground) AppendRgb(out, sequences::kRgbForeground, cell.foreground);
    if (background) AppendRgb(out, sequences::kRgbBackground, cell.background);
  }
  known_.blink = cell.blink;
  known_.foreground = cell.foreground;
  known_.background = cell.background;
}

void Renderer::ShowCursor(const ScreenModel& screen, std::string& out) {
  const TextCursor shape = screen.Shape();
  // Frame has already hidden the cursor in this case, so its position need not be kept up.
  if (shape == TextCursor::kHidden) return;
  // Drawing leaves the cursor after the last cell written, so it is placed only now. With no next
  // cell, a gap can be filled only in the current colours.
  MoveTo(screen, screen.CursorRow(), ShownColumn(screen.CursorColumn()), nullptr, out);
  // The shape goes out before the cursor is shown, so it does not appear for a moment in the old
  // one.
  if (known_.cursorShape != shape) {
    out += shape == TextCursor::kUnderline ? sequences::kUnderlineCursor : sequences::kBlockCursor;
    known_.cursorShape = shape;
  }
  if (known_.cursorShown != true) {
    out += sequences::kShowCursor;
    known_.cursorShown = true;
  }
}

std::string Renderer::CurrentColours(const ScreenModel& screen) const {
  // Foregrounds from 16 up mean blinking: 20 is colour 4 with blink on.
  const Cell pen{' ', static_cast<std::uint8_t>(screen.Foreground() % 16),
                 static_cast<std::uint8_t>(screen.Background() % 8), screen.Foreground() >= 16};
  // A separate renderer starts with no known colours, as after a reset, and leaves this one's
  // record of the terminal untouched.
  Renderer fresh(mode_);
  std::string out;
  fresh.SetPen(pen, out);
  return out;
}

// Being const, this cannot record the changed colours, position and cursor shape in `known_`;
// Invalidate must come before frames are drawn again.
std::string Renderer::Restore(const ScreenModel& screen) const {
  // A frame cut short may have left an update open; closing one that is not
  // open does nothing.
  std::string out(sequences::kEndUpdate);
  out += sequences::kResetRendition;
  int row = screen.CursorRow();
  int column = screen.CursorColumn();
  // In the full-row state the next character belongs to the next row: the
  // shell's prompt goes there rather than over the row's last character.
  if (column == kFullRowColumn && row < kRows) {
    ++row;
    column = 1;
  }
  // On the last row there is no next row to go to, so the full-row state is shown on the last
  // column instead.
  sequences::AppendShortCursorPosition(out, row, ShownColumn(column));
  out += sequences::kUserCursorShape;
  out += sequences::kShowCursor;
  return out;
}

}  // namespace terminal
