/*
 * Checks which bytes stand for each of the 256 CP437 codes in a given character set. The tests
 * build a table from a set's name, with a converter opened through iconv, and index it by code.
 * Where the set holds a glyph as one byte, that byte is expected, otherwise a one-byte look-alike,
 * so a glyph fills one cell. UTF-8 is the exception: its glyphs may take several bytes.
 */
#include "terminal/output/glyph_table.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/charset/cp437.h"
#include "terminal/os/iconv_converter.h"

namespace {

using terminal::Cp437Glyph;
using terminal::Cp437LookAlike;
using terminal::GlyphTable;

std::string LookAlike(int code) { return std::string(1, Cp437LookAlike(static_cast<std::uint8_t>(code))); }

TEST(GlyphTableTest, Utf8SendsEveryGlyphAsItIs) {
  for (const GlyphTable& table : {GlyphTable(), GlyphTable::ForCharacterSet("UTF-8", terminal::tty::OpenConverter),
                                  GlyphTable::ForCharacterSet("utf8", terminal::tty::OpenConverter)}) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      EXPECT_EQ(table[c], Cp437Glyph(c)) << code;
    }
  }
}

TEST(GlyphTableTest, AsciiHasOnlyLookAlikesBeyondIt) {
  // A name that no converter knows must give the same table as plain ASCII.
  for (const char* set : {"ANSI_X3.4-1968", "no such set"}) {
    SCOPED_TRACE(set);
    const GlyphTable table = GlyphTable::ForCharacterSet(set, terminal::tty::OpenConverter);
    for (int code = 0; code < 256; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      // Code 127 is outside the range kept as it is: CP437 draws a glyph there, while the ASCII
      // byte 127 is the control character DEL.
      EXPECT_EQ(table[c], code >= 32 && code < 127 ? Cp437Glyph(c) : LookAlike(code)) << code;
    }
  }
}

TEST(GlyphTableTest, Latin1HasItsLettersAndLookAlikes) {
  const GlyphTable table = GlyphTable::ForCharacterSet("ISO-8859-1", terminal::tty::OpenConverter);
  // Codes are CP437's and bytes Latin-1's: é is 130 in the one and E9 in the other, while the
  // block 220 is in CP437 alone and becomes an underscore.
  const struct {
    int code;
    std::string bytes;
  } cases[] = {
      {65, "A"},      {130, "\xE9"},  {129, "\xFC"}, {156, "\xA3"}, {171, "\xBD"}, {225, "\xDF"},
      {248, "\xB0"},  {255, "\xA0"},  {230, "\xB5"}, {0, " "},      {220, "_"},    {223, "\""},
      {196, "-"},     {179, "|"},     {201, "+"},    {1, "o"},      {127, "^"},    {158, "P"},
  };
  for (const auto& c : cases) EXPECT_EQ(table[static_cast<std::uint8_t>(c.code)], c.bytes) << c.code;
  for (int code = 0; code < 256; ++code) EXPECT_EQ(table[static_cast<std::uint8_t>(code)].size(), 1u) << code;
}

// KOI8-R has box lines and blocks, so they stay real there.
TEST(GlyphTableTest, ASetWithTheBoxLinesKeepsThem) {
  const GlyphTable table = GlyphTable::ForCharacterSet("KOI8-R", terminal::tty::OpenConverter);
  EXPECT_EQ(table[196], "\x80");  // ─
  EXPECT_EQ(table[179], "\x81");  // │
  EXPECT_EQ(table[220], "\x8C");  // ▄
  EXPECT_EQ(table[223], "\x8B");  // ▀
  EXPECT_EQ(table[130], "e");     // é is not in it
}

// Its characters of two bytes take two cells where EUC-JP is spoken.
TEST(GlyphTableTest, ASetOfWideCharactersKeepsToSingleBytes) {
  const GlyphTable table = GlyphTable::ForCharacterSet("EUC-JP", terminal::tty::OpenConverter);
  EXPECT_EQ(table[196], "-");  // ─ is a wide character there
  EXPECT_EQ(table[248], "o");  // and so is °
  EXPECT_EQ(table[65], "A");
}

// A stateful set would need shifts around each glyph; it gets look-alikes.
TEST(GlyphTableTest, NoShiftSequencesEverGoOut) {
  const GlyphTable table = GlyphTable::ForCharacterSet("ISO-2022-JP", terminal::tty::OpenConverter);
  for (int code = 0; code < 256; ++code) {
    const std::string_view glyph = table[static_cast<std::uint8_t>(code)];
    // Stops the test on an empty glyph, whose first byte the next check would read.
    ASSERT_EQ(glyph.size(), 1u) << code;
    // The escape byte that starts a shift sequence is 0x1B, so this bound catches it.
    EXPECT_GE(static_cast<unsigned char>(glyph[0]), 0x20) << code;
  }
}

}  // namespace
