// The bytes that show each code's glyph on the terminal, in its character
// set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/charset/converter.h"

namespace terminal {

// The codes whose glyph is a blank: they show only their background, in
// whatever foreground.
constexpr bool IsBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

class GlyphTable {
 public:
  // UTF-8: every glyph as it is.
  GlyphTable();

  // Any other character set, by its iconv name: each glyph converted from
  // UTF-8 through `open`'s converter where the set has it as a single byte,
  // and its ASCII look-alike elsewhere. When no converter to the set opens,
  // every glyph outside ASCII is its look-alike.
  static GlyphTable ForCharacterSet(const std::string& characterSet, const ConverterOpener& open);

  std::string_view operator[](std::uint8_t code) const {
    const Glyph& glyph = glyphs_[code];
    return {glyph.bytes.data(), glyph.size};
  }

 private:
  // Five bytes, so that the table takes little room in the renderer.
  struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
  };

  void Set(std::uint8_t code, std::string_view bytes);

  std::array<Glyph, 256> glyphs_{};
};

}  // namespace terminal
