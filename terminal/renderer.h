// Presents the screen model on a terminal: keeps what the terminal shows and
// produces only the bytes that bring it up to date.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/screen_model.h"

namespace terminal {

enum class ColourMode { kAnsi16, kTrueColour };

class Renderer {
 public:
  explicit Renderer(ColourMode mode = ColourMode::kAnsi16);

  // Bytes that change the terminal from what it shows to `screen`: only the
  // cells that differ, the cursor and its shape. Empty when nothing differs.
  std::string Frame(const console::ScreenModel& screen);

  // The terminal's contents are unknown (start, a command ran, a resume, a
  // resize): the next frame clears and draws everything.
  void Invalidate();

  // Bytes that give the terminal back: colours reset, cursor shown at the
  // screen's cursor in the user's own shape.
  std::string Restore(const console::ScreenModel& screen) const;

  // The SGR that sets the screen's current colour pair, after a reset: what
  // a command's output is written in.
  std::string CurrentColours(const console::ScreenModel& screen) const;

 private:
  // What the terminal is known to be doing. Column 0 means the cursor's
  // position is unknown, as it is after the last column of a row was written
  // (the terminal is then waiting to wrap).
  using Cell = console::Cell;
  using ScreenModel = console::ScreenModel;
  using TextCursor = console::TextCursor;

  struct Known {
    int row = 0;
    int column = 0;
    int foreground = -1;  // -1: the terminal's default colour
    int background = -1;
    bool blink = false;
    std::optional<bool> cursorShown;
    std::optional<TextCursor> cursorShape;
  };

  void DrawRow(const ScreenModel& screen, int row, bool everything, std::string& out);
  void MoveTo(const ScreenModel& screen, int row, int column, const Cell* next,
              std::string& out);
  bool FillGap(const ScreenModel& screen, int row, int column, const Cell* next,
               std::string& out);
  void Put(const Cell& cell, int row, int column, std::string& out);
  void SetPen(const Cell& cell, std::string& out);
  void ShowCursor(const ScreenModel& screen, std::string& out);

  ColourMode mode_;
  bool valid_ = false;
  Known known_;
  std::array<std::array<Cell, console::kColumns>, console::kRows> shown_{};
};

}  // namespace terminal
