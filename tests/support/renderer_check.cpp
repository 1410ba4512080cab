/*
 * Compares what a libvterm terminal shows with the console's screen model and describes the first
 * mismatch. FirstDifference walks the terminal cell by cell, maps each position into the model
 * through the placement, and checks glyph, background, foreground, blinking and attributes in that
 * order; CursorDifference does the same for the cursor. The remaining functions turn one selector
 * byte into capabilities, glyph table, size and placement, so that a renderer and this check can
 * be set up from the same options.
 */
#include "tests/support/renderer_check.h"

#include <vterm.h>

#include <algorithm>
#include <array>

#include "terminal/os/iconv_converter.h"

namespace fuzzing {
namespace {

using testing_support::k256Entries;
using testing_support::kVga;
using testing_support::kVtermIndex;
using testing_support::Rgb;
using testing_support::VtermScreen;
using terminal::ColourMode;

// Goes by the length alone and does not validate, so each entry must be one well-formed character.
// The bytes E2 94 80 give 2 << 12 | 0x14 << 6 | 0, which is 0x2500.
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

// The terminal reports a colour as a palette index or as RGB, with -1 for its default. The palette
// modes refuse any RGB value even if the index agrees; true colour compares RGB alone, and a
// missing value does not match.
bool SameColour(int index, const std::optional<Rgb>& rgb, int colour, ColourMode mode) {
  switch (mode) {
    case ColourMode::kMonochrome: return index == -1 && !rgb;
    case ColourMode::kAnsi16: return index == kVtermIndex[colour] && !rgb;
    case ColourMode::k256: return index == k256Entries[colour] && !rgb;
    case ColourMode::kTrueColour: return rgb == kVga[colour];
  }
  return false;
}

// Brightness times 1000, kept in integers because it is only compared. Red at 170 gives 50830 and
// blue at 255 gives 29070, so that red counts as the lighter.
int Luma(int colour) {
  const Rgb& rgb = kVga[static_cast<std::size_t>(colour)];
  return 299 * rgb.red + 587 * rgb.green + 114 * rgb.blue;
}

// Without colours: reverse for the highlight (the selected item's cyan on
// red) and for the open menu's title (what breaks into the menu bar's red on
// white on its row), bold where a bright foreground is the lighter, black on
// black underlined as a shadow wherever some cell has another background.
std::optional<std::string> AttributeDifference(const VtermScreen::CellView& shown, const console::Cell& cell,
                                               bool shadows, bool onMenuBar,
                                               const terminal::Attributes& attributes) {
  const auto is = [&](int foreground, int background) {
    return cell.foreground == foreground && cell.background == background;
  };
  // Each attribute is expected only if the terminal has it; without it, a cell that calls for it
  // must show plain.
  const bool reverse = attributes.reverse && (is(3, 4) || (onMenuBar && !is(4, 7)));
  const bool bold = attributes.bold && cell.foreground >= 8 && Luma(cell.foreground) > Luma(cell.background);
  const bool underline = attributes.underline && shadows && cell.foreground == 0 && cell.background == 0;
  if (shown.reverse != reverse) return reverse ? "not in reverse video" : "in reverse video";
  if (shown.underline != underline) return underline ? "not underlined" : "underlined";
  // Boldness cannot be seen on a blank, so it is not held against one; reverse and underline can,
  // and were checked above.
  if (!terminal::IsBlank(cell.code) && shown.bold != bold) return bold ? "not bold" : "bold";
  return std::nullopt;
}

// Bold is left out here: around the screen only blanks are accepted, and within it the caller
// tests bold separately.
bool Plain(const VtermScreen::CellView& shown) { return !shown.reverse && !shown.underline; }

bool ShowsBlank(char32_t codePoint) { return codePoint == 0 || codePoint == ' '; }

}  // namespace

std::optional<Difference> FirstDifference(const VtermScreen& terminal, const console::ScreenModel& screen,
                                          ColourMode colours, const terminal::ScreenPlacement& placement,
                                          const terminal::GlyphTable& glyphs,
                                          const terminal::Attributes& attributes) {
  // Gathered in a pass of its own, since one cell's expected attributes depend on its whole row
  // and on the whole screen. If every background is 0, no underline is expected anywhere.
  bool shadows = false;
  // The rows that hold a cell of the menu bar's colours, blue on white.
  std::array<bool, console::kRows + 1> menuBarRow{};
  for (int row = 1; row <= console::kRows; ++row) {
    for (const console::Cell& cell : screen.Row(row)) {
      shadows = shadows || cell.background != 0;
      menuBarRow[static_cast<std::size_t>(row)] =
          menuBarRow[static_cast<std::size_t>(row)] || (cell.foreground == 4 && cell.background == 7);
    }
  }
  // The code point each code is shown as; ASCII is UTF-8 too.
  std::array<char32_t, 256> shownAs{};
  for (int code = 0; code < 256; ++code) {
    shownAs[static_cast<std::size_t>(code)] = Decoded(glyphs[static_cast<std::uint8_t>(code)]);
  }
  for (int row = 1; row <= terminal.Rows(); ++row) {
    for (int column = 1; column <= terminal.Columns(); ++column) {
      const VtermScreen::CellView shown = terminal.Cell(row, column);
      // Positions count from 1 and the placement gives offsets: with top at 2, terminal row 3 is
      // screen row 1.
      const int screenRow = row - placement.top;
      const int screenColumn = column - placement.left;
      if (screenRow < 1 || screenRow > placement.rows || screenColumn < 1 || screenColumn > console::kColumns) {
        // Around the screen both the terminal's default background and colour 0 are accepted.
        const bool byDefault = shown.backgroundIndex == -1 && !shown.backgroundRgb;
        if (!ShowsBlank(shown.codePoint) || !Plain(shown) ||
            !(byDefault || SameColour(shown.backgroundIndex, shown.backgroundRgb, 0, colours))) {
          return Difference{row, column, "U+" + Number(static_cast<int>(shown.codePoint)) + " on " +
                                             Number(shown.backgroundIndex) + " around the screen"};
        }
        continue;
      }
      const console::Cell& cell = screen.At(screenRow, screenColumn);
      const bool onMenuBar = menuBarRow[static_cast<std::size_t>(screenRow)];
      const char32_t glyph = shownAs[cell.code];
      const bool blank = terminal::IsBlank(cell.code);
      // A blank may be written or erased.
      if (blank ? !(ShowsBlank(shown.codePoint) || shown.codePoint == glyph) : shown.codePoint != glyph) {
        return Difference{row, column,
                          "shows U+" + Number(static_cast<int>(shown.codePoint)) + " for code " + Number(cell.code)};
      }
      if (!SameColour(shown.backgroundIndex, shown.backgroundRgb, cell.background, colours)) {
        return Difference{row, column, "background " + Number(shown.backgroundIndex) + " not " + Number(cell.background)};
      }
      // A blank shows nothing in its foreground colour, so a difference there is let pass.
      if (!blank && !SameColour(shown.foregroundIndex, shown.foregroundRgb, cell.foreground, colours)) {
        return Difference{row, column, "foreground " + Number(shown.foregroundIndex) + " not " + Number(cell.foreground)};
      }
      // With colours, blinking is expected wherever the model has it; in monochrome, only if the
      // terminal's attributes include it.
      const bool blink = cell.blink && (colours != ColourMode::kMonochrome || attributes.blink);
      if (shown.blink != blink) {
        return Difference{row, column, blink ? "not blinking" : "blinking"};
      }
      if (colours == ColourMode::kMonochrome) {
        if (auto attribute = AttributeDifference(shown, cell, shadows, onMenuBar, attributes)) {
          return Difference{row, column, *attribute + " for " + Number(cell.foreground) + " on " +
                                             Number(cell.background)};
        }
      } else if (!Plain(shown) || shown.bold) {
        // With colours, a bright foreground has to come from its colour, so bold is a difference
        // as much as reverse or underline.
        return Difference{row, column, "attributes where colours do"};
      }
    }
  }
  return std::nullopt;
}

std::optional<Difference> CursorDifference(const VtermScreen& terminal, const console::ScreenModel& screen,
                                           const terminal::ScreenPlacement& placement, bool cursorShapes) {
  const console::TextCursor shape = screen.Shape();
  if (terminal.CursorVisible() != (shape != console::TextCursor::kHidden)) {
    return Difference{0, 0, terminal.CursorVisible() ? "cursor shown" : "cursor hidden"};
  }
  // A hidden cursor may stand anywhere, so position and shape are not compared.
  if (shape == console::TextCursor::kHidden) return std::nullopt;
  // A cursor beyond the part shown is expected at its edge: with 24 rows placed and top at 0, row
  // 25 of the model becomes row 24.
  const int row = std::min(screen.CursorRow(), placement.rows) + placement.top;
  const int column = std::min(screen.CursorColumn(), console::kColumns) + placement.left;
  if (terminal.CursorRow() != row || terminal.CursorColumn() != column) {
    return Difference{0, 0, "cursor at " + Number(terminal.CursorRow()) + "," +
                                Number(terminal.CursorColumn()) + " instead of " + Number(row) +
                                "," + Number(column)};
  }
  if (!cursorShapes) return std::nullopt;
  const int wanted =
      shape == console::TextCursor::kUnderline ? VTERM_PROP_CURSORSHAPE_UNDERLINE : VTERM_PROP_CURSORSHAPE_BLOCK;
  if (terminal.CursorShape() != wanted) return Difference{0, 0, "cursor shape " + Number(terminal.CursorShape())};
  return std::nullopt;
}

// Any byte is valid, as each field is masked, and kSizes needs four entries. For example, 90
// (binary 01011010) gives character erase and ASCII repeats without cursor shapes, monochrome from
// bits 3 and 4, the usual glyphs and kSizes[1]. The byte does not set topLeft, which keeps its
// default until the caller changes it.
RendererOptions OptionsFrom(std::uint8_t selector) {
  constexpr ColourMode kModes[] = {ColourMode::kAnsi16, ColourMode::kTrueColour, ColourMode::k256,
                                   ColourMode::kMonochrome};
  RendererOptions options;
  options.capabilities.colouredErase = (selector & 1) != 0;
  options.capabilities.columnAddress = (selector & 1) != 0;
  options.capabilities.eraseCharacters = (selector & 2) != 0;
  options.capabilities.cursorShape = (selector & 4) != 0;
  // Repeats with cursor shapes, as xterm has both; ASCII only with ECH alone.
  options.capabilities.repeat = (selector & 4) != 0   ? terminal::Repeat::kAny
                                : (selector & 2) != 0 ? terminal::Repeat::kAscii
                                                      : terminal::Repeat::kNone;
  options.capabilities.colours = kModes[(selector >> 3) & 3];
  options.asciiGlyphs = (selector & 32) != 0;
  options.size = kSizes[(selector >> 6) & 3];
  return options;
}

terminal::GlyphTable GlyphsFor(const RendererOptions& options) {
  // ANSI_X3.4-1968 is iconv's name for plain ASCII.
  return options.asciiGlyphs ? terminal::GlyphTable::ForCharacterSet("ANSI_X3.4-1968", terminal::tty::OpenConverter) : terminal::GlyphTable();
}

terminal::ScreenPlacement PlacementFor(const RendererOptions& options) {
  return terminal::PlaceScreen(options.size.rows, options.size.columns, options.topLeft);
}

}  // namespace fuzzing
