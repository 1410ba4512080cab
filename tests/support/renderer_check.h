// What a terminal must show for a screen the renderer presented, read back
// through libvterm: shared by the renderer's tests and its fuzzer. Also the
// renderer options the fuzzer tries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/screen_model.h"
#include "terminal/output/capabilities.h"
#include "terminal/output/glyph_table.h"
#include "terminal/output/renderer.h"
#include "terminal/output/screen_placement.h"
#include "tests/pty/vterm_screen.h"

namespace fuzzing {

struct Difference {
  int row;     // on the terminal
  int column;  // 0 for the cursor
  std::string what;
};

// The first place where the terminal does not show the screen as placed:
// each cell the glyph of its code in its colours, blinking as it blinks
// (a blank's foreground cannot be seen), and every cell around the screen
// blank, in black or the terminal's default colours.
std::optional<Difference> FirstDifference(const testing_support::VtermScreen& terminal,
                                          const console::ScreenModel& screen,
                                          terminal::ColourMode colours,
                                          const terminal::ScreenPlacement& placement,
                                          const terminal::GlyphTable& glyphs = {},
                                          const terminal::Attributes& attributes = {});

// The text cursor: shown or hidden as the screen has it, at its place (the
// full-row state on the row's last column, below the rows shown on the last
// of them), and in its shape where the terminal has cursor shapes.
std::optional<Difference> CursorDifference(const testing_support::VtermScreen& terminal,
                                           const console::ScreenModel& screen,
                                           const terminal::ScreenPlacement& placement,
                                           bool cursorShapes);

struct TerminalSize {
  int rows;
  int columns;
};
// Exactly the screen, one row short, larger ones.
inline constexpr std::array<TerminalSize, 4> kSizes = {{{25, 80}, {24, 80}, {30, 100}, {27, 81}}};

// The renderer's options as one fuzzer input byte selects them: its
// capabilities, the character set its glyphs go out in and the terminal's
// size; the screen's place starts centred.
struct RendererOptions {
  terminal::Capabilities capabilities;
  bool asciiGlyphs = false;
  TerminalSize size = kSizes[0];
  bool topLeft = false;
};
RendererOptions OptionsFrom(std::uint8_t selector);
terminal::GlyphTable GlyphsFor(const RendererOptions& options);
terminal::ScreenPlacement PlacementFor(const RendererOptions& options);

}  // namespace fuzzing
