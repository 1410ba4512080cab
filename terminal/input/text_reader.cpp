#include "terminal/input/text_reader.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "terminal/charset/character_set.h"
#include "terminal/charset/cp437.h"

namespace terminal {
namespace {

// No character set iconv knows has longer characters.
constexpr std::size_t kLongestCharacter = 8;

const auto kNoConverter = reinterpret_cast<iconv_t>(-1);

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF. A broken
// sequence is taken up to the first byte that does not fit.
TextReader::Character ReadUtf8(std::string_view input) {
  const unsigned char lead = Byte(input[0]);
  std::size_t continuations = 0;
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
    if (next < low || next > high) return {at, -1};
    low = 0x80;
    high = 0xBF;
    character = (character << 6) | (next & 0x3Fu);
  }
  return {continuations + 1, Cp437Code(character)};
}

}  // namespace

TextReader::TextReader(const std::string& characterSet) {
  if (IsUtf8(characterSet)) return;
  const iconv_t converter = iconv_open("UTF-32LE", characterSet.c_str());
  if (converter == kNoConverter) {
    kind_ = Kind::kAsciiOnly;
    return;
  }
  kind_ = Kind::kConverted;
  converter_ = converter;
}

TextReader::~TextReader() {
  if (converter_ != nullptr) iconv_close(static_cast<iconv_t>(converter_));
}

TextReader::TextReader(TextReader&& other) noexcept
    : kind_(other.kind_), converter_(std::exchange(other.converter_, nullptr)) {}

TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this != &other) {
    if (converter_ != nullptr) iconv_close(static_cast<iconv_t>(converter_));
    kind_ = other.kind_;
    converter_ = std::exchange(other.converter_, nullptr);
  }
  return *this;
}

TextReader::Character TextReader::Read(std::string_view input) const {
  switch (kind_) {
    case Kind::kUtf8: return ReadUtf8(input);
    case Kind::kConverted: return ReadConverted(input);
    case Kind::kAsciiOnly: break;
  }
  return {1, -1};
}

// Room for one UTF-32 character makes iconv stop after the first.
TextReader::Character TextReader::ReadConverted(std::string_view input) const {
  const auto converter = static_cast<iconv_t>(converter_);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::array<char, kLongestCharacter> bytes{};
  const std::size_t available = std::min(input.size(), bytes.size());
  std::copy_n(input.begin(), available, bytes.begin());
  char* in = bytes.data();
  std::size_t inLeft = available;
  std::array<unsigned char, 4> unit{};
  char* out = reinterpret_cast<char*>(unit.data());
  std::size_t outLeft = unit.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  const auto taken = static_cast<std::size_t>(in - bytes.data());
  if (outLeft == 0) {
    const char32_t character = unit[0] | (unit[1] << 8) | (unit[2] << 16) |
                               (static_cast<char32_t>(unit[3]) << 24);
    return {taken, Cp437Code(character)};
  }
  if (taken > 0) return {taken, -1};
  if (result == static_cast<std::size_t>(-1) && errno == EINVAL && available < bytes.size()) {
    return {};
  }
  return {1, -1};
}

}  // namespace terminal
