/*
 * Takes one non-ASCII character at a time off the front of the input and maps it to a code page
 * 437 code. The constructor settles which path `Read` follows: the strict UTF-8 decoder, a
 * converter to UTF-32LE, or, where no converter opens, skipping byte by byte. A length of 0 asks
 * the caller to come back with more bytes; -1 with a length means those bytes are to be skipped.
 */
#include "terminal/input/text_reader.h"

#include "terminal/charset/character_set.h"
#include "terminal/charset/cp437.h"

namespace terminal {
namespace {

// No character set iconv knows has longer characters.
constexpr std::size_t kLongestCharacter = 8;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF. A broken
// sequence is taken up to the first byte that does not fit.
TextReader::Character ReadUtf8(std::string_view input) {
  const unsigned char lead = Byte(input[0]);
  std::size_t continuations = 0;
  // Bounds for the next continuation byte. The lead may narrow them, but for the second byte
  // alone; the loop widens them again.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t character = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
    character = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    character = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    character = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {1, -1};
  }
  for (std::size_t at = 1; at <= continuations; ++at) {
    if (at >= input.size()) return {};
    const unsigned char next = Byte(input[at]);
    // In E2 82 41 the third byte does not fit: two bytes are taken, and 41 is read afresh as a
    // character of its own.
    if (next < low || next > high) return {at, -1};
    low = 0x80;
    high = 0xBF;
    // E2 94 80 goes from 0x02 over 0x94 to 0x2500.
    character = (character << 6) | (next & 0x3Fu);
  }
  return {continuations + 1, Cp437Code(character)};
}

}  // namespace

TextReader::TextReader(const std::string& characterSet, const ConverterOpener& open) {
  if (IsUtf8(characterSet)) return;
  converter_ = open("UTF-32LE", characterSet);
  kind_ = converter_ ? Kind::kConverted : Kind::kAsciiOnly;
}

TextReader::Character TextReader::Read(std::string_view input) const {
  switch (kind_) {
    case Kind::kUtf8: return ReadUtf8(input);
    case Kind::kConverted: return ReadConverted(input);
    case Kind::kAsciiOnly: break;
  }
  return {1, -1};
}

// Room for one UTF-32 character makes the conversion stop after the first.
TextReader::Character TextReader::ReadConverted(std::string_view input) const {
  const std::string_view bytes = input.substr(0, kLongestCharacter);
  const Converter::Result result = converter_->Convert(bytes, 4);
  if (result.output.size() == 4) {
    const auto unit = [&result](std::size_t at) { return static_cast<char32_t>(Byte(result.output[at])); };
    return {result.taken, Cp437Code(unit(0) | (unit(1) << 8) | (unit(2) << 16) | (unit(3) << 24))};
  }
  // Bytes can be taken without giving a character, a shift sequence for instance.
  if (result.taken > 0) return {result.taken, -1};
  // Waiting helps only while fewer than eight bytes are there; after that one byte is skipped, so
  // that reading cannot stall.
  if (result.stop == Converter::Result::Stop::kIncomplete && bytes.size() < kLongestCharacter) return {};
  return {1, -1};
}

}  // namespace terminal
