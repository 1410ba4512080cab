#include "terminal/output/glyph_table.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "terminal/charset/character_set.h"
#include "terminal/charset/cp437.h"

namespace terminal {
namespace {

// A glyph must fill exactly one cell: one byte that is no control. The
// characters of two bytes and more in sets such as EUC-JP, GBK or Big5
// take two cells on the terminals that speak them; shift sequences have
// controls.
bool FillsOneCell(std::string_view bytes) {
  if (bytes.size() != 1) return false;
  const auto byte = static_cast<unsigned char>(bytes[0]);
  return byte >= 0x20 && byte != 0x7F;
}

// Room enough for any single glyph with its shifts.
constexpr std::size_t kConversionRoom = 16;

std::optional<std::string> Converted(Converter& converter, std::string_view utf8) {
  Converter::Result result = converter.Convert(utf8, kConversionRoom);
  // A substitute means the set lacks the glyph.
  if (result.stop != Converter::Result::Stop::kDone || result.substituted != 0) return std::nullopt;
  if (!FillsOneCell(result.output)) return std::nullopt;
  return std::move(result.output);
}

}  // namespace

GlyphTable::GlyphTable() {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    Set(c, Cp437Glyph(c));
  }
}

GlyphTable GlyphTable::ForCharacterSet(const std::string& characterSet, const ConverterOpener& open) {
  GlyphTable table;
  if (IsUtf8(characterSet)) return table;
  const std::unique_ptr<Converter> converter = open(characterSet, "UTF-8");
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    std::optional<std::string> bytes;
    if (converter) bytes = Converted(*converter, Cp437Glyph(c));
    if (bytes) {
      table.Set(c, *bytes);
    } else {
      const char lookAlike = Cp437LookAlike(c);
      table.Set(c, std::string_view(&lookAlike, 1));
    }
  }
  return table;
}

void GlyphTable::Set(std::uint8_t code, std::string_view bytes) {
  Glyph& glyph = glyphs_[code];
  std::copy(bytes.begin(), bytes.end(), glyph.bytes.begin());
  glyph.size = static_cast<std::uint8_t>(bytes.size());
}

}  // namespace terminal
