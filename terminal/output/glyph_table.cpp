#include "terminal/output/glyph_table.h"

#include <iconv.h>

#include <algorithm>
#include <optional>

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

std::optional<std::string> Converted(iconv_t converter, std::string_view utf8) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string input(utf8);
  char* in = input.data();
  std::size_t inLeft = input.size();
  char output[16];
  char* out = output;
  std::size_t outLeft = sizeof output;
  // Irreversible conversions mean a substitute: the set lacks the glyph.
  if (iconv(converter, &in, &inLeft, &out, &outLeft) != 0 || inLeft != 0) return std::nullopt;
  if (iconv(converter, nullptr, nullptr, &out, &outLeft) != 0) return std::nullopt;
  std::string bytes(output, static_cast<std::size_t>(out - output));
  if (!FillsOneCell(bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

GlyphTable::GlyphTable() {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    Set(c, Cp437Glyph(c));
  }
}

GlyphTable GlyphTable::ForCharacterSet(const std::string& characterSet) {
  GlyphTable table;
  if (IsUtf8(characterSet)) return table;
  const iconv_t converter = iconv_open(characterSet.c_str(), "UTF-8");
  const bool known = converter != reinterpret_cast<iconv_t>(-1);
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    std::optional<std::string> bytes;
    if (known) bytes = Converted(converter, Cp437Glyph(c));
    if (bytes) {
      table.Set(c, *bytes);
    } else {
      const char lookAlike = Cp437LookAlike(c);
      table.Set(c, std::string_view(&lookAlike, 1));
    }
  }
  if (known) iconv_close(converter);
  return table;
}

void GlyphTable::Set(std::uint8_t code, std::string_view bytes) {
  Glyph& glyph = glyphs_[code];
  std::copy(bytes.begin(), bytes.end(), glyph.bytes.begin());
  glyph.size = bytes.size();
}

}  // namespace terminal
