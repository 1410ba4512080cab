/*
 * Cuts, converts and builds byte strings. Negative counts and values out of range end in Refuse,
 * which does not return; counts beyond the text just give what is there.
 */
#include "console/text.h"

#include <algorithm>

#include "console/console.h"
#include "console/failure.h"

namespace console {
namespace {

[[noreturn]] void Refuse() {
  FailureReport(Screen(), CurrentBackend(), kIllegalFunctionCall, FailureSite::kTextFacility);
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Compares codes directly, so the locale plays no part and codes from 128 stay unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string LeftPart(std::string_view text, int count) {
  if (count < 0) Refuse();
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string RightPart(std::string_view text, int count) {
  if (count < 0) Refuse();
  // Keeps the subtraction below from wrapping: 5 of "abc" takes 3, from position 0.
  const std::size_t taken = std::min(text.size(), static_cast<std::size_t>(count));
  return std::string(text.substr(text.size() - taken));
}

std::string MiddlePart(std::string_view text, int start, int count) {
  if (start < 1 || count < 0) Refuse();
  const auto from = static_cast<std::size_t>(start - 1);
  // substr throws when the position is past the end.
  if (from >= text.size()) return {};
  return std::string(text.substr(from, static_cast<std::size_t>(count)));
}

std::string Character(int code) {
  if (code < 0 || code > 255) Refuse();
  return std::string(1, static_cast<char>(code));
}

}  // namespace console
