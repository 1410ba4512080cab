// The character set the terminal is taken to speak: the locale's.
#pragma once

#include <string>
#include <string_view>

#include "terminal/charset/converter.h"

namespace terminal {

// The set a locale's name carries after its '.', such as "UTF-8" in
// "en_US.UTF-8@euro"; empty when it carries none.
std::string CharacterSetInLocaleName(std::string_view name);

bool IsUtf8(std::string_view characterSet);

// Whether the set writes printable ASCII as ASCII does, which terminals and
// the program's sequences take for granted. False for EBCDIC sets (IBM037,
// CP1047, ...) and for sets of wide units (UTF-16); true for a set with no
// converter, which says nothing against it.
bool AsciiCompatible(const std::string& characterSet, const ConverterOpener& open);

}  // namespace terminal
