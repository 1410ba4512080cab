/*
 * Builds the program's environment by passing each given entry through a test of its name and one
 * of its value, then appending the session's own entries. Kept refuses the appended names, so a
 * given entry cannot duplicate them.
 */
#include "demo/environment.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace demo {
namespace {

bool Kept(std::string_view name) {
  if (name == "TERM" || name == "COLORTERM" || name == "NO_COLOR" || name == "LANG") return true;
  // The size test refuses a bare LC_, for which all_of would be true over no characters.
  return name.size() > 3 && name.starts_with("LC_") &&
         std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool PlainValue(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._-+@").find(c) != std::string_view::npos;
  });
}

}  // namespace

std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& given,
                                            const SessionPlaces& places) {
  std::vector<std::string> environment;
  std::set<std::string, std::less<>> seen;
  for (const std::string& entry : given) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = entry.substr(0, equals);
    // The name is recorded before its value is judged, so TERM=a/b followed by TERM=xterm keeps
    // neither.
    if (!seen.insert(name).second || !Kept(name)) continue;
    if (PlainValue(std::string_view(entry).substr(equals + 1))) environment.push_back(entry);
  }
  environment.push_back("PATH=/usr/bin:/bin");
  environment.push_back("HOME=" + places.drives);
  environment.push_back("COMSPEC=" + places.interpreter);
  environment.push_back("QUORBELTA_DRIVES=" + places.drives);
  environment.push_back("QUORBELTA_DRIVES_QUOTA=" + std::to_string(places.quotaKilobytes));
  return environment;
}

}  // namespace demo
