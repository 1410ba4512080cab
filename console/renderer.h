// Presents the screen model on a terminal: keeps what the terminal shows and
// produces only the bytes that bring it up to date.
#pragma once

#include <array>
#include <string>

#include "console/screen_model.h"

namespace console {

enum class ColourMode { kAnsi16, kTrueColour };

class Renderer {
 public:
  explicit Renderer(ColourMode mode = ColourMode::kAnsi16);

  // Bytes that change the terminal from what it shows to `screen`: only the
  // cells that differ, the cursor and its shape. Empty when nothing differs.
  std::string Frame(const ScreenModel& screen);

  // The terminal's contents are unknown (start, a command ran, a resume, a
  // resize): the next frame clears and draws everything.
  void Invalidate();

  // Bytes that give the terminal back: colours reset, cursor shown at the
  // screen's cursor in the user's own shape.
  std::string Restore(const ScreenModel& screen) const;

 private:
  // Implementation state (shadow cells, what the terminal's cursor, colours
  // and cursor shape are known to be) belongs here.
  ColourMode mode_;
  bool valid_ = false;
  std::array<std::array<Cell, kColumns>, kRows> shown_{};
};

// UTF-8 form of a code page 437 code's glyph, and the code page 437 code of a
// Unicode character (none when the code page does not have it).
std::string_view Cp437Glyph(std::uint8_t code);
int Cp437Code(char32_t character);  // -1 when absent

}  // namespace console
