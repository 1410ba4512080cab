/*
 * Takes the character set from a locale's name and tells, by its spelling or a trial conversion,
 * whether it keeps ASCII as it is.
 */
#include "terminal/charset/character_set.h"

namespace terminal {
std::string CharacterSetInLocaleName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  name.remove_prefix(dot + 1);
  // Without an '@', find gives npos and substr takes all the rest.
  return std::string(name.substr(0, name.find('@')));
}

// Case, '-' and '_' do not count: "utf8" and "UTF-8" both match.
bool IsUtf8(std::string_view characterSet) {
  std::string letters;
  for (char c : characterSet) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != '-' && c != '_') letters += c;
  }
  return letters == "UTF8";
}

bool AsciiCompatible(const std::string& characterSet, const ConverterOpener& open) {
  // UTF-8 holds ASCII as it is: no converter (and its buffers) to ask.
  if (IsUtf8(characterSet)) return true;
  const std::unique_ptr<Converter> converter = open(characterSet, "ASCII");
  if (!converter) return true;
  std::string printable;
  for (char c = ' '; c < 0x7F; ++c) printable += c;
  // Four bytes for each of the 95 characters: UTF-16 has room enough and fails by its output.
  const Converter::Result converted = converter->Convert(printable, printable.size() * 4);
  return converted.stop == Converter::Result::Stop::kDone && converted.taken == printable.size() &&
         converted.substituted == 0 && converted.output == printable;
}

}  // namespace terminal
