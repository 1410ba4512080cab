// Reads the characters a terminal sends as code page 437 codes: strict
// UTF-8, or any other character set through a converter to UTF-32.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "terminal/charset/converter.h"

namespace terminal {

class TextReader {
 public:
  // UTF-8.
  TextReader() = default;
  // Any character set by its iconv name, converted through `open`'s
  // converter; one no converter opens for gives no character outside ASCII.
  TextReader(const std::string& characterSet, const ConverterOpener& open);

  struct Character {
    std::size_t length = 0;  // the bytes it takes; 0: not complete yet
    int code = -1;           // -1: no character of the code page
  };

  // The character at the start of `input`, whose first byte is not ASCII.
  // Bytes that form no character are taken one by one.
  Character Read(std::string_view input) const;

 private:
  enum class Kind { kUtf8, kConverted, kAsciiOnly };

  Character ReadConverted(std::string_view input) const;

  Kind kind_ = Kind::kUtf8;
  std::unique_ptr<Converter> converter_;  // from the set to UTF-32LE
};

}  // namespace terminal
