// The compiled terminfo entry of a terminal: where the library will find it,
// and whether its bytes hold together before the library is let near them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace terminal::tty {

struct CompiledEntry {
  std::string database;  // the directory it lies in
  std::string path;
  std::string bytes;
};

// The entry for `term` from the first database that has a readable one, in
// the library's order: TERMINFO, ~/.terminfo, TERMINFO_DIRS (an empty
// element is the system's own database), then the system's databases. None
// when no database in those places has it, or `term` is no name the
// library would look up.
std::optional<CompiledEntry> FindCompiledEntry(const std::string& term);

// What is wrong with the bytes of a compiled entry, in words for the user;
// empty when every count, offset and string lies within the entry. Checked
// are the header, the names, the standard and the extended capabilities:
// a count that runs past the end, a string offset outside its table, a
// string without its end.
std::string DamageIn(std::string_view bytes);

}  // namespace terminal::tty
