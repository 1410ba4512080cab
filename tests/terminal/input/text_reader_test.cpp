/*
 * Runs byte strings through TextReader::Read under several character sets and compares the length
 * and code of the character found at the front. Each test hands one reader and a table of rows to
 * a shared check, so tests differ only in set and rows. Only the first character counts: bytes
 * after it, such as the x in some rows, must not change the result.
 */
#include "terminal/input/text_reader.h"

#include <gtest/gtest.h>

#include "terminal/os/iconv_converter.h"

#include <string>

namespace {

using terminal::TextReader;

struct Case {
  std::string bytes;
  std::size_t length;  // 0: waits for more
  // Code page value, or -1 where the bytes are used up but type nothing.
  int code;
  const char* what;
};

void Check(const TextReader& reader, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextReader::Character character = reader.Read(c.bytes);
    EXPECT_EQ(character.length, c.length);
    // With length 0 there is no character yet, so the -1 in such rows is not compared.
    if (c.length != 0) {
      EXPECT_EQ(character.code, c.code);
    }
  }
}

TEST(TextReaderTest, Utf8IsStrict) {
  // Malformed input costs one byte, so reading resumes at the very next one: C0 A9 gives length 1.
  // The euro sign is well formed and uses all three bytes, though it has no code either.
  Check(TextReader(), {
                          {"\xC3\xA9x", 2, 130, "é"},
                          {"\xE2\x96\x84", 3, 220, "▄"},
                          {"\xE2\x96", 0, -1, "half of ▄"},
                          {"\xC0\xA9", 1, -1, "overlong"},
                          {"\xED\xA0\x80", 1, -1, "surrogate"},
                          {"\xE2\x82\xAC", 3, -1, "€, not in the code page"},
                          {"\xFF", 1, -1, "no UTF-8 byte"},
                      });
}

TEST(TextReaderTest, Latin1ByteByByte) {
  Check(TextReader("ISO-8859-1", terminal::tty::OpenConverter), {
                                      {"\xE9", 1, 130, "é"},
                                      {"\xFCx", 1, 129, "ü"},
                                      {"\xA3", 1, 156, "£"},
                                      {"\xA0", 1, 255, "no-break space"},
                                      {"\xC3\xA9", 1, -1, "UTF-8 é: Ã, not in the code page"},
                                      {"\x9B", 1, -1, "a C1 control"},
                                  });
}

TEST(TextReaderTest, AsciiTypesNothingBeyondIt) {
  // An unknown set name must act like ASCII, not like UTF-8: C3 A9 is refused one byte at a time.
  for (const char* set : {"ANSI_X3.4-1968", "no such set"}) {
    SCOPED_TRACE(set);
    Check(TextReader(set, terminal::tty::OpenConverter), {{"\xE9", 1, -1, "é"}, {"\xC3\xA9", 1, -1, "UTF-8 é"}});
  }
}

TEST(TextReaderTest, MultiByteSetWaitsForTheWholeCharacter) {
  // A1 can begin a pair, so alone it waits; FF can begin nothing and is used up at once.
  Check(TextReader("EUC-JP", terminal::tty::OpenConverter), {
                                  {"\xA1", 0, -1, "a lead byte alone"},
                                  {"\xA1\xA1", 2, -1, "ideographic space"},
                                  {"\xA1\xEB", 2, 248, "degree sign"},
                                  {"\xFF", 1, -1, "no EUC-JP byte"},
                              });
}

}  // namespace
