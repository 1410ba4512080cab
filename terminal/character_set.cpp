/*
 * Finds the name of the terminal's character set, first from the C library's locale and, if that
 * cannot be set, from the text of the environment variables, with ASCII as the last resort.
 */
#include "terminal/character_set.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>

namespace terminal {
namespace {

constexpr std::string_view kAscii = "ANSI_X3.4-1968";

// The variable that decides LC_CTYPE, as setlocale reads them.
std::string_view LocaleName() {
  // An empty variable counts as unset, so the search goes on to the next one.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

std::string LocaleCharacterSet() {
  // nl_langinfo describes the current locale, which is "C" until setlocale succeeds, so the order
  // of the two calls matters.
  if (std::setlocale(LC_CTYPE, "") != nullptr) return nl_langinfo(CODESET);
  const std::string named = CharacterSetInLocaleName(LocaleName());
  return named.empty() ? std::string(kAscii) : named;
}

std::string CharacterSetInLocaleName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  name.remove_prefix(dot + 1);
  return std::string(name.substr(0, name.find('@')));
}

bool IsUtf8(std::string_view characterSet) {
  std::string letters;
  for (char c : characterSet) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != '-' && c != '_') letters += c;
  }
  return letters == "UTF8";
}

}  // namespace terminal
