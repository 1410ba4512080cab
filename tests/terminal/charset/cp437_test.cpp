/*
 * Checks three conversions around code page 437: a code to its UTF-8 glyph, a typed character back
 * to its code or -1, and a code to a printable ASCII look-alike.
 */
#include "terminal/charset/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using terminal::Cp437Code;
using terminal::Cp437Glyph;

TEST(Cp437Test, GlyphsOfTheSymbolAndBlockCodes) {
  EXPECT_EQ(Cp437Glyph(0), " ");
  EXPECT_EQ(Cp437Glyph(1), "☺");
  EXPECT_EQ(Cp437Glyph(31), "▼");
  EXPECT_EQ(Cp437Glyph(65), "A");
  EXPECT_EQ(Cp437Glyph(127), "⌂");
  EXPECT_EQ(Cp437Glyph(130), "é");
  EXPECT_EQ(Cp437Glyph(176), "░");
  EXPECT_EQ(Cp437Glyph(220), "▄");
  EXPECT_EQ(Cp437Glyph(223), "▀");
  EXPECT_EQ(Cp437Glyph(255), "\u00a0");
}

// Code 0 shows a blank as code 32 does, so the count starts at 1; a glyph used twice would shrink
// the set below 255.
TEST(Cp437Test, EveryCodeButZeroHasAGlyphOfItsOwn) {
  std::set<std::string> glyphs;
  for (int code = 1; code < 256; ++code) glyphs.emplace(Cp437Glyph(static_cast<std::uint8_t>(code)));
  EXPECT_EQ(glyphs.size(), 255u);
}

TEST(Cp437Test, CharactersBackToCodes) {
  EXPECT_EQ(Cp437Code(U' '), 32);
  EXPECT_EQ(Cp437Code(U'~'), 126);
  EXPECT_EQ(Cp437Code(U'£'), 156);
  EXPECT_EQ(Cp437Code(U'\u00a0'), 255);
  EXPECT_EQ(Cp437Code(U'☺'), -1);  // the control codes' symbols are not typed text
  EXPECT_EQ(Cp437Code(U'⌂'), -1);
  EXPECT_EQ(Cp437Code(U'\t'), -1);
  EXPECT_EQ(Cp437Code(U'€'), -1);
}

}  // namespace

namespace {

TEST(Cp437Test, LookAlikesArePrintableAsciiAndKeepTheShape) {
  for (int code = 0; code < 256; ++code) {
    const char lookAlike = terminal::Cp437LookAlike(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(lookAlike >= 0x20 && lookAlike <= 0x7E) << code;
    // Code 127 is left out, as DEL is not printable and its look-alike has to be another
    // character.
    if (code >= 32 && code < 127) {
      EXPECT_EQ(lookAlike, static_cast<char>(code));
    }
  }
  // Single and double lines share a look-alike where ASCII has one shape: 179 and 186 both give |,
  // 218 and 206 both +.
  const struct {
    int code;
    char lookAlike;
  } cases[] = {
      {0, ' '},   {1, 'o'},   {220, '_'}, {223, '"'}, {219, '#'}, {179, '|'}, {186, '|'},
      {196, '-'}, {205, '='}, {218, '+'}, {206, '+'}, {130, 'e'}, {142, 'A'}, {176, ':'},
      {255, ' '}, {16, '>'},  {27, '<'},  {24, '^'},  {25, 'v'},  {241, '+'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminal::Cp437LookAlike(static_cast<std::uint8_t>(c.code)), c.lookAlike) << c.code;
  }
}

}  // namespace
