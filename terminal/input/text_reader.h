// Reads the characters a terminal sends as code page 437 codes: strict
// UTF-8, or any other character set through iconv.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace terminal {

class TextReader {
 public:
  // UTF-8.
  TextReader() = default;
  // Any character set by its iconv name; one iconv does not know gives no
  // character outside ASCII.
  explicit TextReader(const std::string& characterSet);
  ~TextReader();
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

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
  void* converter_ = nullptr;  // iconv_t, from the set to UTF-32LE
};

}  // namespace terminal
