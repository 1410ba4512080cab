/*
 * Converts a byte stream to UTF-8 through iconv, piece by piece; a character left incomplete by
 * one piece is put before the next.
 */
#include "tests/pty/utf8_reading.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace testing_support {

Utf8Reading::Utf8Reading(const std::string& characterSet)
    : converter_(iconv_open("UTF-8", characterSet.c_str())) {
  if (converter_ == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv does not know " + characterSet);
  }
}

Utf8Reading::~Utf8Reading() { iconv_close(static_cast<iconv_t>(converter_)); }

std::string Utf8Reading::Convert(std::string_view bytes) {
  std::string input = unfinished_ + std::string(bytes);
  unfinished_.clear();
  std::string output;
  char* in = input.data();
  std::size_t inLeft = input.size();
  while (inLeft > 0) {
    char buffer[4096];
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(static_cast<iconv_t>(converter_), &in, &inLeft, &out, &outLeft);
    output.append(buffer, static_cast<std::size_t>(out - buffer));
    // E2BIG only means that the buffer is full: in and inLeft already stand past what was
    // converted.
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (errno == EINVAL) {
      // The rest is copied because in points into the local input.
      unfinished_.assign(in, inLeft);
      break;
    }
    // iconv stops at the offending byte; stepping over it keeps the loop moving.
    output += "\xEF\xBF\xBD";
    ++in;
    --inLeft;
  }
  return output;
}

}  // namespace testing_support
