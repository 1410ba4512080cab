/*
 * Checks how character set names are recognised, taken out of locale names and tested for writing
 * ASCII as ASCII.
 */
#include "terminal/charset/character_set.h"

#include <gtest/gtest.h>

#include "terminal/os/iconv_converter.h"

namespace {

TEST(CharacterSetTest, NamesOfUtf8) {
  for (const char* name : {"UTF-8", "utf8", "utf-8", "UTF8"}) EXPECT_TRUE(terminal::IsUtf8(name)) << name;
  for (const char* name : {"ANSI_X3.4-1968", "ISO-8859-1", "UTF-16", ""}) {
    EXPECT_FALSE(terminal::IsUtf8(name)) << name;
  }
}

TEST(CharacterSetTest, SetInALocalesName) {
  // The set is what stands between the dot and an @ modifier; without a dot it is empty.
  const struct {
    const char* name;
    const char* set;
  } cases[] = {
      {"en_US.UTF-8", "UTF-8"}, {"de_DE.ISO-8859-15@euro", "ISO-8859-15"},
      {"C.utf8", "utf8"},       {"de_DE@euro", ""},
      {"C", ""},                {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal::CharacterSetInLocaleName(c.name), c.set) << c.name;
}

TEST(CharacterSetTest, SetsThatWriteAsciiAsAsciiDoes) {
  for (const char* name : {"UTF-8", "ANSI_X3.4-1968", "ISO-8859-1", "CP437", "KOI8-R", "EUC-JP",
                           "NO-SUCH-SET"}) {
    EXPECT_TRUE(terminal::AsciiCompatible(name, terminal::tty::OpenConverter)) << name;
  }
  // EBCDIC sets put letters on other codes, and UTF-16 and UCS-4 need several bytes for each; an
  // unknown name passes as compatible above.
  for (const char* name : {"IBM037", "CP1047", "EBCDIC-US", "UTF-16", "UCS-4"}) {
    EXPECT_FALSE(terminal::AsciiCompatible(name, terminal::tty::OpenConverter)) << name;
  }
}

}  // namespace
