/*
 * Turns one selector byte into the renderer options to try, and compares what a terminal emulator
 * shows with what the screen model holds. The options decide the glyph table, the placement and
 * the colour mode, and the comparison must be given the options the screen was drawn with, or it
 * reports differences that come only from the mismatch. FirstDifference goes through the terminal
 * row by row, the area around the screen included, then looks at the cursor, and returns at the
 * first mismatch; an empty result means that none was found.
 */
#include "fuzz/renderer_check.h"

#include <vterm.h>

#include <algorithm>
#include <array>

#include "terminal/os/iconv_converter.h"

namespace fuzzing {
namespace {

using testing_support::kVga;
using testing_support::kVtermIndex;
using testing_support::Rgb;

// For these codes the cell check accepts an empty cell or a space as well as the glyph, and
// compares neither foreground nor blinking.
bool IsBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// The length alone chooses the masks, so the view must hold exactly one well-formed UTF-8
// sequence; an empty view gives 0. For example, E2 96 88 gives 0x2000 | 0x580 | 0x08, which is
// U+2588.
char32_t Decoded(std::string_view utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  switch (utf8.size()) {
    case 0: return 0;
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
  }
}

std::string Number(int value) { return std::to_string(value); }

// With 16 colours the palette index is compared, after kVtermIndex has translated the model's
// number; otherwise the RGB value is, and a cell that has none then never matches.
bool SameColour(int index, const std::optional<Rgb>& rgb, int colour, terminal::ColourMode mode) {
  return mode == terminal::ColourMode::kAnsi16 ? index == kVtermIndex[colour] : rgb == kVga[colour];
}

}  // namespace

// Each option has its own bits, so every byte is a valid selection. For example, 42 is 32 + 8 + 2:
// true colour, erasing characters and kSizes[1], with the other switches off.
RendererOptions OptionsFrom(std::uint8_t selector) {
  RendererOptions options;
  options.capabilities.colouredErase = (selector & 1) != 0;
  options.capabilities.eraseCharacters = (selector & 2) != 0;
  options.capabilities.cursorShape = (selector & 4) != 0;
  options.capabilities.colours =
      (selector & 8) != 0 ? terminal::ColourMode::kTrueColour : terminal::ColourMode::kAnsi16;
  options.asciiGlyphs = (selector & 16) != 0;
  // The mask keeps the index within 0 to 3, so kSizes needs at least four entries.
  options.size = kSizes[(selector >> 5) & 3];
  options.topLeft = (selector & 128) != 0;
  return options;
}

terminal::GlyphTable GlyphsFor(const RendererOptions& options) {
  return options.asciiGlyphs ? terminal::GlyphTable::ForCharacterSet("ANSI_X3.4-1968", terminal::tty::OpenConverter) : terminal::GlyphTable();
}

terminal::ScreenPlacement PlacementFor(const RendererOptions& options) {
  return terminal::PlaceScreen(options.size.rows, options.size.columns, options.topLeft);
}

std::optional<Difference> FirstDifference(const testing_support::VtermScreen& terminal,
                                          const console::ScreenModel& screen,
                                          const RendererOptions& options) {
  // The code point each code is shown as; ASCII is UTF-8 too.
  static const std::array<std::array<char32_t, 256>, 2> kGlyphs = [] {
    std::array<std::array<char32_t, 256>, 2> glyphs{};
    // The order matters: asciiGlyphs picks entry 1 below. The ASCII table must be made as
    // GlyphsFor makes it, or the glyphs expected here would differ from those drawn.
    const terminal::GlyphTable tables[] = {terminal::GlyphTable(),
                                           terminal::GlyphTable::ForCharacterSet("ANSI_X3.4-1968", terminal::tty::OpenConverter)};
    for (std::size_t table = 0; table < 2; ++table) {
      for (int code = 0; code < 256; ++code) {
        glyphs[table][static_cast<std::size_t>(code)] = Decoded(tables[table][static_cast<std::uint8_t>(code)]);
      }
    }
    return glyphs;
  }();
  const auto& glyphs = kGlyphs[options.asciiGlyphs ? 1 : 0];
  const terminal::ScreenPlacement placement = PlacementFor(options);
  const terminal::ColourMode mode = options.capabilities.colours;
  for (int row = 1; row <= options.size.rows; ++row) {
    for (int column = 1; column <= options.size.columns; ++column) {
      const testing_support::VtermScreen::CellView shown = terminal.Cell(row, column);
      // Both sides count from 1. With placement.top at 2, terminal row 3 is screen row 1, while
      // rows 1 and 2 give -1 and 0 and so fall outside the screen.
      const int screenRow = row - placement.top;
      const int screenColumn = column - placement.left;
      if (screenRow < 1 || screenRow > placement.rows || screenColumn < 1 || screenColumn > console::kColumns) {
        // Around the screen only a visible character counts as a difference; colours there are not
        // compared.
        if (shown.codePoint != 0 && shown.codePoint != ' ') {
          return Difference{row, column, "U+" + Number(static_cast<int>(shown.codePoint)) + " around the screen"};
        }
        continue;
      }
      const console::Cell& cell = screen.At(screenRow, screenColumn);
      const char32_t glyph = glyphs[cell.code];
      // A blank may be written or erased.
      const bool blankShown = shown.codePoint == 0 || shown.codePoint == ' ' || shown.codePoint == glyph;
      if (IsBlank(cell.code) ? !blankShown : shown.codePoint != glyph) {
        return Difference{row, column,
                          "shows U+" + Number(static_cast<int>(shown.codePoint)) + " for code " + Number(cell.code)};
      }
      // This comes before blanks are skipped, because a blank still shows its background.
      if (!SameColour(shown.backgroundIndex, shown.backgroundRgb, cell.background, mode)) {
        return Difference{row, column, "background not " + Number(cell.background)};
      }
      // A blank shows neither its foreground nor blinking.
      if (IsBlank(cell.code)) continue;
      if (!SameColour(shown.foregroundIndex, shown.foregroundRgb, cell.foreground, mode)) {
        return Difference{row, column, "foreground not " + Number(cell.foreground)};
      }
      if (shown.blink != cell.blink) {
        return Difference{row, column, cell.blink ? "not blinking" : "blinking"};
      }
    }
  }
  const console::TextCursor shape = screen.Shape();
  // Visibility is settled first, since a cursor that is rightly hidden has no position or shape to
  // compare.
  if (terminal.CursorVisible() != (shape != console::TextCursor::kHidden)) {
    return Difference{0, 0, terminal.CursorVisible() ? "cursor shown" : "cursor hidden"};
  }
  if (shape == console::TextCursor::kHidden) return std::nullopt;
  // The full-row state stands on the row's last column; below the rows
  // shown, on the last of them.
  const int row = std::min(screen.CursorRow(), placement.rows) + placement.top;
  // Both limits apply before the offset is added: with 24 rows shown and the model's cursor on row
  // 25, the row expected is 24 plus placement.top.
  const int column = std::min(screen.CursorColumn(), console::kColumns) + placement.left;
  if (terminal.CursorRow() != row || terminal.CursorColumn() != column) {
    return Difference{0, 0, "cursor at " + Number(terminal.CursorRow()) + "," +
                                Number(terminal.CursorColumn()) + " instead of " + Number(row) +
                                "," + Number(column)};
  }
  if (!options.capabilities.cursorShape) return std::nullopt;
  // Any visible shape other than the underline is expected as a block.
  const int wanted =
      shape == console::TextCursor::kUnderline ? VTERM_PROP_CURSORSHAPE_UNDERLINE : VTERM_PROP_CURSORSHAPE_BLOCK;
  if (terminal.CursorShape() != wanted) return Difference{0, 0, "cursor shape " + Number(terminal.CursorShape())};
  return std::nullopt;
}

}  // namespace fuzzing
