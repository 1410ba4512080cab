// The locale's character set.
#pragma once

#include <string>

namespace terminal::tty {

// Takes LC_CTYPE from the environment and names its character set as iconv
// knows it: "UTF-8", "ANSI_X3.4-1968" (the C locale's ASCII), "ISO-8859-1"...
// A locale that is named but not installed still says its set through its
// name ("en_US.UTF-8"); one that says nothing, or names a set that is not
// ASCII-compatible, is ASCII.
std::string LocaleCharacterSet();

}  // namespace terminal::tty
