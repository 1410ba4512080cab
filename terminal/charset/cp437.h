// Code page 437: the glyph every character code is shown as, its plain
// ASCII look-alike, and the way back from a typed Unicode character to its
// code.
#pragma once

#include <cstdint>
#include <string_view>

namespace terminal {

// UTF-8 form of a code's glyph. Code 0 shows as a blank; 1 to 31 and 127 have
// the PC's symbol glyphs.
std::string_view Cp437Glyph(std::uint8_t code);

// The code of a Unicode character: U+0020 to U+007E as themselves, the glyphs
// of 128 to 255 as their codes; -1 for anything else (the symbol glyphs of the
// control codes are not mapped back).
int Cp437Code(char32_t character);

// The one printable ASCII character most like a code's glyph, for character
// sets that lack the glyph; codes 32 to 126 are themselves.
char Cp437LookAlike(std::uint8_t code);

}  // namespace terminal
