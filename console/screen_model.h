// The 80 x 25 colour text screen: cells, current colour pair, cursor and the
// writing rule. Everything the program shows is held here; terminals only
// present it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
// The full-row state: the last character went into column 80 and the cursor
// waits past it; the next character goes to the start of the next row.
inline constexpr int kFullRowColumn = kColumns + 1;
inline constexpr int kLastScrollingRow = 24;

// Two bytes: the console's screen is kept in every process that shows it.
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t foreground : 4 = 7;  // 0-15
  std::uint8_t background : 3 = 0;  // 0-7
  bool blink : 1 = false;

  friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(sizeof(Cell) == 2);

enum class TextCursor : std::uint8_t { kHidden, kUnderline, kBlock };

class ScreenModel {
 public:
  ScreenModel();
  // A screen whose changes count on from `generation`: where the write
  // records' count wraps can be reached without 2^32 changes.
  explicit ScreenModel(std::uint64_t generation);

  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  const std::array<Cell, kColumns>& Row(int row) const { return cells_[row - 1]; }
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  TextCursor Shape() const { return textCursor_; }
  // A blank in the current colour pair.
  Cell Blank() const;

  // Bumped on every change that can alter what is presented.
  std::uint64_t Generation() const { return generation_; }
  // Bumped by every Clear.
  std::uint64_t Clears() const { return clears_; }
  // Counts of the scrolls so far, and of those among them that moved the
  // whole screen (a plain line end on row 25): a terminal showing more than
  // the screen knows follows them by scrolling itself.
  std::uint64_t Scrolls() const { return scrolls_; }
  std::uint64_t WholeScreenScrolls() const { return wholeScreenScrolls_; }
  // Whether the cell was written, a blank too, in a generation after
  // `generation`: where a terminal shows something the program did not write
  // (a command's output), a cell written since is drawn even when its
  // content stayed the same. Each cell keeps the low 32 bits of the
  // generation it was written in, compared modulo 2^32: right while the two
  // generations are less than 2^31 apart (every Clear rewrites them all).
  bool WrittenSince(int row, int column, std::uint64_t generation) const {
    const std::uint32_t since = writtenIn_[row - 1][column - 1] - static_cast<std::uint32_t>(generation);
    return static_cast<std::int32_t>(since) > 0;
  }

  // Range checks belong to the console operations; these trust their input.
  void MoveCursor(int row, int column);
  void SetColourPair(int foreground, int background);
  void SetTextCursor(TextCursor shape);
  void Clear();
  // The writing rule: the fit test first (a text that would run past column
  // 80 from a cursor beyond column 1 starts on the next row), then each
  // character at the cursor in the current colour pair, a line end first
  // from the full-row state.
  void WriteText(std::string_view text);
  void WriteCharacter(std::uint8_t code);  // one character of the writing rule, no fit test
  void LineEnd();                          // rows 1-24 scroll, row 25 stays
  void BlankRow(int row);  // 80 blanks in the current colour pair

  // Plain terminal output: characters keep the colours already in their cells
  // and a line end on row 25 scrolls the whole screen.
  void PlainWrite(std::string_view text);
  void PlainLineEnd();

 private:
  std::uint32_t WriteRecord() const { return static_cast<std::uint32_t>(generation_); }
  void ScrollUp(int lastRow);

  std::array<std::array<Cell, kColumns>, kRows> cells_;
  std::array<std::array<std::uint32_t, kColumns>, kRows> writtenIn_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  TextCursor textCursor_ = TextCursor::kHidden;
  std::uint64_t generation_ = 0;
  std::uint64_t clears_ = 0;
  std::uint64_t scrolls_ = 0;
  std::uint64_t wholeScreenScrolls_ = 0;
};

}  // namespace console
