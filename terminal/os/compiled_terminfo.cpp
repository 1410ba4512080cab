#include "terminal/os/compiled_terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace terminal::tty {
namespace {

// The two formats differ only in the width of a number: 16 or 32 bits.
constexpr int kLegacyMagic = 0432;
constexpr int kWideNumbersMagic = 01036;
// No compiled entry of either format is larger.
constexpr std::size_t kLargestEntry = 32768;
constexpr int kAbsent = -1;
constexpr int kCancelled = -2;
// Where this system's library looks after the places the environment names.
constexpr const char* kSystemDatabases[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// Reads the entry a piece at a time; every piece must lie within it.
class EntryReader {
 public:
  explicit EntryReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Left() const { return bytes_.size() - at_; }
  bool Skip(std::size_t count) {
    if (count > Left()) return false;
    at_ += count;
    return true;
  }
  // Sections after the names and the flags start at an even offset.
  bool Align() { return at_ % 2 == 0 || Skip(1); }
  bool Short(int& value) {
    if (Left() < 2) return false;
    const auto low = static_cast<unsigned char>(bytes_[at_]);
    const auto high = static_cast<unsigned char>(bytes_[at_ + 1]);
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    at_ += 2;
    return true;
  }
  bool Shorts(std::size_t count, std::vector<int>& values) {
    values.assign(count, 0);
    for (int& value : values) {
      if (!Short(value)) return false;
    }
    return true;
  }
  bool Piece(std::size_t count, std::string_view& piece) {
    if (count > Left()) return false;
    piece = bytes_.substr(at_, count);
    at_ += count;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// What is wrong with the string at `offset` of a table, or empty; its end
// (past the NUL) in `end`.
std::string DamageInString(std::string_view table, int offset, std::size_t& end) {
  if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return " lies outside its table";
  const std::size_t nul = table.find('\0', static_cast<std::size_t>(offset));
  if (nul == std::string_view::npos) return " has no end";
  end = nul + 1;
  return {};
}

// Where the strings of one part lie in its table.
struct StringsSpan {
  std::size_t end = 0;      // the furthest end of a string
  std::size_t lengths = 0;  // the strings' lengths, each with its NUL
};

// Checks the string offsets of one part against its table.
std::string DamageInStrings(const std::vector<int>& offsets, std::string_view table,
                            std::string_view part, StringsSpan& span) {
  span = {};
  for (std::size_t index = 0; index < offsets.size(); ++index) {
    const int offset = offsets[index];
    if (offset == kAbsent || offset == kCancelled) continue;
    std::size_t stringEnd = 0;
    if (std::string damage = DamageInString(table, offset, stringEnd); !damage.empty()) {
      return std::string(part) + " string " + std::to_string(index) + damage;
    }
    span.end = std::max(span.end, stringEnd);
    span.lengths += stringEnd - static_cast<std::size_t>(offset);
  }
  return {};
}

std::string DamageInExtended(EntryReader& entry, std::size_t numberWidth) {
  std::vector<int> counts;
  if (!entry.Shorts(5, counts)) return "its extended capabilities are cut short";
  const auto negative = [](int count) { return count < 0; };
  if (std::any_of(counts.begin(), counts.end(), negative)) {
    return "a count of its extended capabilities is negative";
  }
  const int flags = counts[0], numbers = counts[1], strings = counts[2], items = counts[3];
  const auto tableSize = static_cast<std::size_t>(counts[4]);
  const int names = flags + numbers + strings;
  std::vector<int> stringOffsets, nameOffsets;
  std::string_view table;
  if (!entry.Skip(static_cast<std::size_t>(flags)) || !entry.Align() ||
      !entry.Skip(static_cast<std::size_t>(numbers) * numberWidth) ||
      !entry.Shorts(static_cast<std::size_t>(strings), stringOffsets) ||
      !entry.Shorts(static_cast<std::size_t>(names), nameOffsets) || !entry.Piece(tableSize, table)) {
    return "its extended capabilities run past its end";
  }
  // The table's items: the strings that are there, and every name.
  const auto present =
      std::count_if(stringOffsets.begin(), stringOffsets.end(), [](int offset) { return offset >= 0; });
  if (items != present + names) return "the counts of its extended capabilities disagree";
  StringsSpan span;
  if (std::string damage = DamageInStrings(stringOffsets, table, "extended", span); !damage.empty()) {
    return damage;
  }
  // The names follow the strings in the same table, where the library
  // finds them by adding up the strings' lengths: strings that run into one
  // another (a NUL lost) would put the names past the table's end.
  if (span.lengths > span.end) return "its extended strings run into one another";
  const std::string_view namesTable = table.substr(span.end);
  for (std::size_t index = 0; index < nameOffsets.size(); ++index) {
    std::size_t end = 0;
    if (std::string damage = DamageInString(namesTable, nameOffsets[index], end); !damage.empty()) {
      return "extended name " + std::to_string(index) + damage;
    }
  }
  return {};
}

std::optional<std::string> ReadWhole(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(file, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // Enough to tell it is too large.
    if (bytes.size() > kLargestEntry) break;
  }
  close(file);
  return bytes;
}

std::vector<std::string> Databases() {
  std::vector<std::string> databases;
  const auto set = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  if (const char* terminfo = set("TERMINFO")) databases.emplace_back(terminfo);
  if (const char* home = set("HOME")) databases.push_back(std::string(home) + "/.terminfo");
  if (const char* list = set("TERMINFO_DIRS")) {
    const std::string_view dirs = list;
    for (std::size_t start = 0; start <= dirs.size();) {
      const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
      const std::string_view dir = dirs.substr(start, colon - start);
      databases.emplace_back(dir.empty() ? std::string_view(kSystemDatabases[0]) : dir);
      start = colon + 1;
    }
  }
  for (const char* system : kSystemDatabases) databases.emplace_back(system);
  return databases;
}

}  // namespace

std::optional<CompiledEntry> FindCompiledEntry(const std::string& term) {
  if (term.empty() || term == "." || term == ".." || term.find('/') != std::string::npos) {
    return std::nullopt;
  }
  for (const std::string& database : Databases()) {
    const std::string path = database + "/" + term.front() + "/" + term;
    if (access(path.c_str(), R_OK) != 0) continue;
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) continue;
    return CompiledEntry{database, path, std::move(*bytes)};
  }
  return std::nullopt;
}

std::string DamageIn(std::string_view bytes) {
  if (bytes.size() > kLargestEntry) return "it is larger than any compiled entry";
  EntryReader entry(bytes);
  std::vector<int> header;
  if (!entry.Shorts(6, header)) return "it ends inside its header";
  std::size_t numberWidth = 0;
  switch (header[0]) {
    case kLegacyMagic: numberWidth = 2; break;
    case kWideNumbersMagic: numberWidth = 4; break;
    default: return "its header does not mark a compiled entry";
  }
  if (std::any_of(header.begin() + 1, header.end(), [](int count) { return count < 0; })) {
    return "a count in its header is negative";
  }
  const auto nameSize = static_cast<std::size_t>(header[1]);
  const auto flags = static_cast<std::size_t>(header[2]);
  const auto numbers = static_cast<std::size_t>(header[3]);
  const auto strings = static_cast<std::size_t>(header[4]);
  const auto tableSize = static_cast<std::size_t>(header[5]);
  std::string_view names;
  if (nameSize == 0 || !entry.Piece(nameSize, names)) return "its names run past its end";
  if (names.back() != '\0') return "its names have no end";
  std::vector<int> offsets;
  std::string_view table;
  if (!entry.Skip(flags) || !entry.Align() || !entry.Skip(numbers * numberWidth) ||
      !entry.Shorts(strings, offsets) || !entry.Piece(tableSize, table)) {
    return "the capabilities its header counts run past its end";
  }
  StringsSpan span;
  if (std::string damage = DamageInStrings(offsets, table, "standard", span); !damage.empty()) return damage;
  // The extended capabilities, when there are any, follow at an even offset.
  if (entry.Left() == 0 || !entry.Align() || entry.Left() == 0) return {};
  return DamageInExtended(entry, numberWidth);
}

}  // namespace terminal::tty
