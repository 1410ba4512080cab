/*
 * Reads the words as name and value pairs over the defaults, where a later pair replaces an
 * earlier one and a single bad pair refuses the whole line.
 */
#include "demo/options.h"

#include <charconv>

namespace demo {
namespace {

// A whole number of kilobytes, 4 (one block) up to a terabyte.
std::optional<long> Kilobytes(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first non-digit, so 64k leaves stop short of end and is refused.
  if (error != std::errc() || stop != end || value < 4 || value > (1L << 30)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& words,
                                    const std::string& runtimeDirectory) {
  Options options;
  // A relative or empty directory falls back to /tmp here, whereas a relative --runtime value is
  // refused.
  options.runtime = runtimeDirectory.starts_with('/') ? runtimeDirectory : "/tmp";
  for (std::size_t at = 0; at < words.size(); at += 2) {
    if (at + 1 == words.size()) return std::nullopt;
    const std::string& value = words[at + 1];
    if (words[at] == "--runtime" && value.starts_with('/')) {
      options.runtime = value;
    } else if (words[at] == "--quota" && Kilobytes(value)) {
      options.quotaKilobytes = *Kilobytes(value);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace demo
