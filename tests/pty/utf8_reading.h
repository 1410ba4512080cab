// Reads bytes in another character set as a terminal set to it shows them,
// turning them into UTF-8 for the emulator.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

class Utf8Reading {
 public:
  explicit Utf8Reading(const std::string& characterSet);  // its iconv name
  ~Utf8Reading();
  Utf8Reading(const Utf8Reading&) = delete;
  Utf8Reading& operator=(const Utf8Reading&) = delete;

  // A character cut off at the end waits for the rest; a byte the set does
  // not know shows as U+FFFD.
  std::string Convert(std::string_view bytes);

 private:
  void* converter_;  // iconv_t
  std::string unfinished_;
};

}  // namespace testing_support
