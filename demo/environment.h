// The environment the program is started in: none of what a visitor's
// client sent decides what runs or where it writes.
#pragma once

#include <string>
#include <vector>

namespace demo {

struct SessionPlaces {
  std::string interpreter;  // the disk's COMMAND.COM, an absolute path
  std::string drives;       // the session's own directory
  long quotaKilobytes = 0;
};

// From `given` (NAME=value entries, as the SSH server passes them) only the
// terminal's type and the looks (TERM, COLORTERM, NO_COLOR) and the locale
// (LANG, LC_*) are kept, the first entry of each name and only with a
// value of letters, digits and . _ - + @. COMSPEC, PATH, HOME and the
// drives are the session's.
std::vector<std::string> ProgramEnvironment(const std::vector<std::string>& given,
                                            const SessionPlaces& places);

}  // namespace demo
