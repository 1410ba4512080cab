#include "terminal/charset/character_set.h"

#include <iconv.h>

namespace terminal {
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

bool AsciiCompatible(const std::string& characterSet) {
  const iconv_t converter = iconv_open(characterSet.c_str(), "ASCII");
  if (converter == reinterpret_cast<iconv_t>(-1)) return true;
  std::string printable;
  for (char c = ' '; c < 0x7F; ++c) printable += c;
  std::string converted(printable.size() * 4, '\0');
  char* in = printable.data();
  std::size_t inLeft = printable.size();
  char* out = converted.data();
  std::size_t outLeft = converted.size();
  const bool whole = iconv(converter, &in, &inLeft, &out, &outLeft) == 0 && inLeft == 0 &&
                     iconv(converter, nullptr, nullptr, &out, &outLeft) == 0;
  iconv_close(converter);
  converted.resize(converted.size() - outLeft);
  return whole && converted == printable;
}

}  // namespace terminal
