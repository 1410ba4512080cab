#include "fuzz/renderer_check.h"

#include <vterm.h>

#include <algorithm>
#include <array>

#include "terminal/cp437.h"

namespace fuzzing {
namespace {

using testing_support::Rgb;

// libvterm's palette follows the ANSI order, not the PC's.
constexpr std::array<int, 16> kVtermIndex = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

constexpr std::array<Rgb, 16> kVga = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170},
    {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

bool IsBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

char32_t Decoded(std::string_view utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  switch (utf8.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
  }
}

// The code point each code is shown as.
const std::array<char32_t, 256> kGlyphs = [] {
  std::array<char32_t, 256> glyphs{};
  for (int code = 0; code < 256; ++code) {
    glyphs[static_cast<std::size_t>(code)] = Decoded(terminal::Cp437Glyph(static_cast<std::uint8_t>(code)));
  }
  return glyphs;
}();

std::string Number(int value) { return std::to_string(value); }

bool SameForeground(const testing_support::VtermScreen& terminal, int row, int column, int colour,
                    terminal::ColourMode mode) {
  if (mode == terminal::ColourMode::kAnsi16) return terminal.ForegroundIndex(row, column) == kVtermIndex[colour];
  return terminal.ForegroundRgb(row, column) == kVga[colour];
}

bool SameBackground(const testing_support::VtermScreen& terminal, int row, int column, int colour,
                    terminal::ColourMode mode) {
  if (mode == terminal::ColourMode::kAnsi16) return terminal.BackgroundIndex(row, column) == kVtermIndex[colour];
  return terminal.BackgroundRgb(row, column) == kVga[colour];
}

}  // namespace

RendererOptions OptionsFrom(std::uint8_t selector) {
  RendererOptions options;
  options.colours = (selector & 1) != 0 ? terminal::ColourMode::kTrueColour : terminal::ColourMode::kAnsi16;
  return options;
}

terminal::Renderer MakeRenderer(const RendererOptions& options) { return terminal::Renderer(options.colours); }

std::optional<Difference> FirstDifference(const testing_support::VtermScreen& terminal,
                                          const console::ScreenModel& screen,
                                          const RendererOptions& options) {
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      const console::Cell& cell = screen.At(row, column);
      const char32_t shown = terminal.CodePoint(row, column);
      const char32_t glyph = kGlyphs[cell.code];
      // A blank may be written or erased.
      const bool blankShown = shown == 0 || shown == ' ' || shown == glyph;
      if (IsBlank(cell.code) ? !blankShown : shown != glyph) {
        return Difference{row, column, "shows U+" + Number(static_cast<int>(shown)) + " for code " + Number(cell.code)};
      }
      if (!SameBackground(terminal, row, column, cell.background, options.colours)) {
        return Difference{row, column, "background not " + Number(cell.background)};
      }
      // A blank shows neither its foreground nor blinking.
      if (IsBlank(cell.code)) continue;
      if (!SameForeground(terminal, row, column, cell.foreground, options.colours)) {
        return Difference{row, column, "foreground not " + Number(cell.foreground)};
      }
      if (terminal.Blink(row, column) != cell.blink) {
        return Difference{row, column, cell.blink ? "not blinking" : "blinking"};
      }
    }
  }
  const console::TextCursor shape = screen.Shape();
  if (terminal.CursorVisible() != (shape != console::TextCursor::kHidden)) {
    return Difference{0, 0, terminal.CursorVisible() ? "cursor shown" : "cursor hidden"};
  }
  if (shape == console::TextCursor::kHidden) return std::nullopt;
  const int row = screen.CursorRow();
  const int column = std::min(screen.CursorColumn(), console::kColumns);
  if (terminal.CursorRow() != row || terminal.CursorColumn() != column) {
    return Difference{0, 0, "cursor at " + Number(terminal.CursorRow()) + "," +
                                Number(terminal.CursorColumn()) + " instead of " + Number(row) +
                                "," + Number(column)};
  }
  const int wanted =
      shape == console::TextCursor::kUnderline ? VTERM_PROP_CURSORSHAPE_UNDERLINE : VTERM_PROP_CURSORSHAPE_BLOCK;
  if (terminal.CursorShape() != wanted) return Difference{0, 0, "cursor shape " + Number(terminal.CursorShape())};
  return std::nullopt;
}

std::string PlainEraseFilter::operator()(std::string_view bytes) {
  std::string out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t start = bytes.find("\x1b[", at);
    if (start == std::string_view::npos) {
      out += bytes.substr(at);
      break;
    }
    out += bytes.substr(at, start - at);
    std::size_t end = start + 2;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x20 &&
           static_cast<unsigned char>(bytes[end]) <= 0x3f) {
      ++end;
    }
    if (end >= bytes.size()) {
      out += bytes.substr(start);
      break;
    }
    const std::string_view sequence = bytes.substr(start, end + 1 - start);
    const std::string_view parameters = sequence.substr(2, sequence.size() - 3);
    const char final = bytes[end];
    if (final == 'm') {
      if (parameters.empty() || parameters == "0" || parameters.starts_with("0;")) pen_.clear();
      pen_ += sequence;
      out += sequence;
    } else if (std::string_view("JKX@LMST").find(final) != std::string_view::npos) {
      // Erase in the default colours, then the pen as it was.
      out += "\x1b[0m";
      out += sequence;
      out += "\x1b[0m";
      out += pen_;
    } else {
      out += sequence;
    }
    at = end + 1;
  }
  return out;
}

}  // namespace fuzzing
