// A terminal emulator (libvterm) to feed terminal output into and read back
// as cells, colours and cursor.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace testing_support {

struct Rgb {
  int red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 PC colours as libvterm numbers them (its palette follows the ANSI
// order, not the PC's) and as the VGA shows them in 24-bit colour.
inline constexpr std::array<int, 16> kVtermIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
// The entries of the 256-colour table nearest to each PC colour, which the
// program sends where the terminal has that table.
inline constexpr std::array<int, 16> k256Entries = {16,  19,  34,  37,  124, 127, 130, 248,
                                                    240, 63,  83,  87,  203, 207, 227, 231};
inline constexpr std::array<Rgb, 16> kVga = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170},
    {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

// Where ED, EL and ECH fill erased cells with the current background
// (background colour erase, terminfo bce: xterm, VTE, the Linux console),
// or with the default colours (GNU screen by default).
enum class EraseColour { kBackground, kDefault };

class VtermScreen {
 public:
  explicit VtermScreen(int rows = 25, int columns = 80,
                       EraseColour erase = EraseColour::kBackground);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // Rows and columns count from 1. A cell nothing was written into since the
  // last erase holds code point 0.
  char32_t CodePoint(int row, int column) const;
  std::string Text(int row, int column) const;  // UTF-8, "" for an erased cell
  // Columns `first` to `last` in UTF-8, erased cells as spaces.
  std::string RowText(int row, int first = 1, int last = 0) const;

  // libvterm's palette index in ANSI order (0 black 1 red 2 green 3 yellow
  // 4 blue 5 magenta 6 cyan 7 white, 8-15 the bright forms); -1 for the
  // default colour or an RGB colour.
  int ForegroundIndex(int row, int column) const;
  int BackgroundIndex(int row, int column) const;
  // Set only when the cell's colour was given as RGB.
  std::optional<Rgb> ForegroundRgb(int row, int column) const;
  std::optional<Rgb> BackgroundRgb(int row, int column) const;
  bool Blink(int row, int column) const;

  // All of the above for one cell at once, for going over many.
  struct CellView {
    char32_t codePoint;
    int foregroundIndex;
    int backgroundIndex;
    std::optional<Rgb> foregroundRgb;
    std::optional<Rgb> backgroundRgb;
    bool blink;
    bool bold;
    bool underline;
    bool reverse;
  };
  CellView Cell(int row, int column) const;

  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursorVisible_; }
  bool CursorBlinking() const { return cursorBlinking_; }
  // VTERM_PROP_CURSORSHAPE_BLOCK, _UNDERLINE or _BAR_LEFT.
  int CursorShape() const { return cursorShape_; }

  // The alternate screen is shown (CSI ?1049h and the like).
  bool AlternateScreen() const { return alternateScreen_; }
  // The whole screen is in reverse video (DECSCNM, CSI ?5h).
  bool ReverseScreen() const { return reverseScreen_; }

  // What the terminal sends for a key, as its modes stand (application
  // cursor keys, application keypad). Replies not yet taken come first.
  enum class Key { kUp, kKeypadEnter };
  std::string Sends(Key key);

  // Rows that scrolled off the top since construction.
  int ScrolledRows() const { return scrolledRows_; }
  int Bells() const { return bells_; }

  // What the terminal answered (to DSR and the like) since the last call.
  std::string TakeReplies();

  // The mouse reports the program asked for: VTERM_PROP_MOUSE_NONE, _CLICK
  // (buttons), _DRAG or _MOVE.
  int MouseReports() const { return mouseReports_; }
  // The bytes this terminal would send for a left click on the cell, in
  // the encoding the program asked for (SGR, or the old X10 one).
  std::string ClickReport(int row, int column);

 private:
  friend struct VtermCallbacks;

  void Write(std::string_view bytes);
  std::string BackgroundRendition() const;

  VTerm* vt_;
  VTermScreen* screen_;
  EraseColour erase_;
  std::string held_;  // the start of a sequence that has not come whole
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
  bool cursorBlinking_ = true;
  int cursorShape_ = 1;
  bool alternateScreen_ = false;
  bool reverseScreen_ = false;
  int scrolledRows_ = 0;
  int bells_ = 0;
  int mouseReports_ = 0;
  std::string repliesKept_;  // taken out of the way of a click report
};

}  // namespace testing_support
