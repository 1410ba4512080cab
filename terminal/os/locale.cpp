// The locale's character set, from the environment and the C library.
#include "terminal/os/locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>

#include "terminal/charset/character_set.h"
#include "terminal/os/iconv_converter.h"

namespace terminal::tty {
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
  std::string set;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    set = nl_langinfo(CODESET);
  } else {
    set = CharacterSetInLocaleName(LocaleName());
  }
  return set.empty() || !AsciiCompatible(set, OpenConverter) ? std::string(kAscii) : set;
}

}  // namespace terminal::tty
