#include "terminal/os/environment.h"

#include <algorithm>
#include <string_view>

extern char** environ;

namespace terminal::tty {

std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::string>>& settings) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const auto& setting : settings) {
    const std::string& name = setting.first;
    const std::string set = name + "=" + setting.second;
    const auto named = std::find_if(entries.begin(), entries.end(), [&name](std::string_view entry) {
      return entry.starts_with(name) && entry.size() > name.size() && entry[name.size()] == '=';
    });
    if (named == entries.end()) {
      entries.push_back(set);
    } else {
      *named = set;
    }
  }
  return entries;
}

std::vector<char*> NullEnded(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (const std::string& string : strings) pointers.push_back(const_cast<char*>(string.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace terminal::tty
