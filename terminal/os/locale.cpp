// The locale's character set, from the environment and the C library.
#include <langinfo.h>

#include <clocale>
#include <cstdlib>

#include "terminal/charset/character_set.h"

namespace terminal {
namespace {

constexpr std::string_view kAscii = "ANSI_X3.4-1968";

// The variable that decides LC_CTYPE, as setlocale reads them.
std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace

std::string LocaleCharacterSet() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) return nl_langinfo(CODESET);
  const std::string named = CharacterSetInLocaleName(LocaleName());
  return named.empty() ? std::string(kAscii) : named;
}

}  // namespace terminal
