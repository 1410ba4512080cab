#include "terminal/charset/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace terminal {
namespace {

// Codes 0 to 31; 32 to 126 are ASCII.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// The position is the code less 128, so the order must not change. The last entry, code 255, is
// the no-break space, which keeps it distinct from the ordinary space at 32.
constexpr std::array<char32_t, 128> kHighGlyphs = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',  // 128
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',  // 144
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',  // 160
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',  // 176
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',  // 192
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',  // 208
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',  // 224
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',  // 240
};

// The letter under an accent; box lines as '|', '-', '=' and corners and
// crossings as '+'; the half blocks as '_' (lower) and '"' (upper); shades
// and blocks by how dark they are.
constexpr std::string_view kControlLookAlikes = " o@v*+^.#o#mfdd*><|!PS-|^v><L-^v";  // 0 to 31
// Starts at 127, one code earlier than kHighGlyphs, so code 220, the lower half block, is at index
// 93 and gives '_'.
constexpr std::string_view kHighLookAlikes =                                          // 127 to 255
    "^"
    "CueaaaaceeeiiiAA"   // 128
    "EaAooouuyOUcLYPf"   // 144
    "aiounNao?--%%!<>"   // 160
    ":%#|++++++|+++++"   // 176
    "++++-++++++++=++"   // 192
    "+++++++++++#_[]\""  // 208
    "aBrnEoutOOOd8oen"   // 224
    "=+><()/~o..vn2# ";  // 240
// The lookups do no range check of their own, so a character lost from or added to either string
// has to stop the build.
static_assert(kControlLookAlikes.size() == 32 && kHighLookAlikes.size() == 129);

constexpr char32_t GlyphCharacter(int code) {
  if (code < 32) return kControlGlyphs[static_cast<std::size_t>(code)];
  if (code < 127) return static_cast<char32_t>(code);
  if (code == 127) return U'\u2302';  // ⌂
  return kHighGlyphs[static_cast<std::size_t>(code - 128)];
}

// The bytes carry no terminating null, so the size is needed to read them.
struct Utf8 {
  std::array<char, 3> bytes{};  // every glyph lies in the Basic Multilingual Plane
  std::size_t size = 0;
};

// U+00E9 takes two bytes, C3 A9; U+2588 takes three: 2 gives E2, 16 hex gives 96 and 08 gives 88.
constexpr Utf8 EncodeUtf8(char32_t c) {
  Utf8 out;
  if (c < 0x80) {
    out.bytes[0] = static_cast<char>(c);
    out.size = 1;
  } else if (c < 0x800) {
    out.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    out.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    out.size = 2;
  } else {
    out.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    out.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    out.size = 3;
  }
  return out;
}

constexpr auto kGlyphBytes = [] {
  std::array<Utf8, 256> table{};
  for (int code = 0; code < 256; ++code) table[static_cast<std::size_t>(code)] = EncodeUtf8(GlyphCharacter(code));
  return table;
}();

struct Reverse {
  char32_t character;
  std::uint8_t code;
};

// Codes 128 to 255, sorted by character. Each of them has a character of its
// own, so the reverse mapping is unambiguous.
constexpr auto kByCharacter = [] {
  std::array<Reverse, 128> table{};
  for (int code = 128; code < 256; ++code) {
    table[static_cast<std::size_t>(code - 128)] = {GlyphCharacter(code), static_cast<std::uint8_t>(code)};
  }
  // Cp437Code searches this table by halves, which works only while it is sorted by character.
  std::sort(table.begin(), table.end(),
            [](const Reverse& a, const Reverse& b) { return a.character < b.character; });
  return table;
}();

}  // namespace

// The view points into the static table, so it stays valid for the whole run.
std::string_view Cp437Glyph(std::uint8_t code) {
  const Utf8& glyph = kGlyphBytes[code];
  return {glyph.bytes.data(), glyph.size};
}

// Gives -1 for a character with no code here. That includes the glyphs of codes 1 to 31 and 127,
// which Cp437Glyph can show but which are not in the reverse table. A space gives 32, though code
// 0 looks the same.
int Cp437Code(char32_t character) {
  if (character >= 0x20 && character <= 0x7E) return static_cast<int>(character);
  auto found = std::lower_bound(
      kByCharacter.begin(), kByCharacter.end(), character,
      [](const Reverse& entry, char32_t wanted) { return entry.character < wanted; });
  if (found == kByCharacter.end() || found->character != character) return -1;
  return found->code;
}

// Each result is one printable ASCII character, so text keeps its width when every code is
// replaced.
char Cp437LookAlike(std::uint8_t code) {
  if (code < 32) return kControlLookAlikes[code];
  if (code < 127) return static_cast<char>(code);
  return kHighLookAlikes[code - 127u];
}

}  // namespace terminal
