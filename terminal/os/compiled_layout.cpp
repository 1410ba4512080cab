#include "terminal/os/compiled_layout.h"

#include <algorithm>
#include <cstdint>

namespace terminal::tty {
namespace {

// The two formats differ only in the width of a number: 16 or 32 bits.
constexpr int kLegacyMagic = 0432;
constexpr int kWideNumbersMagic = 01036;
constexpr int kAbsent = -1;
constexpr int kCancelled = -2;

// Reads the entry a piece at a time; every piece must lie within it.
class EntryReader {
 public:
  explicit EntryReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Left() const { return bytes_.size() - at_; }
  // Sections after the names and the flags start at an even offset.
  bool Align() { return at_ % 2 == 0 || Piece(1); }
  bool Short(int& value) {
    if (Left() < 2) return false;
    const auto low = static_cast<unsigned char>(bytes_[at_]);
    const auto high = static_cast<unsigned char>(bytes_[at_ + 1]);
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    at_ += 2;
    return true;
  }
  bool Shorts(std::size_t count, std::vector<int>& values) {
    if (count * 2 > Left()) return false;
    values.assign(count, 0);
    for (int& value : values) Short(value);
    return true;
  }
  bool Piece(std::size_t count, std::string_view& piece) {
    if (count > Left()) return false;
    piece = bytes_.substr(at_, count);
    at_ += count;
    return true;
  }
  bool Piece(std::size_t count) {
    std::string_view skipped;
    return Piece(count, skipped);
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
std::string DamageInStrings(const CapabilitiesPart& part, std::string_view name, StringsSpan& span) {
  span = {};
  for (std::size_t index = 0; index < part.stringOffsets.size(); ++index) {
    const int offset = part.stringOffsets[index];
    if (offset == kAbsent || offset == kCancelled) continue;
    std::size_t stringEnd = 0;
    if (std::string damage = DamageInString(part.table, offset, stringEnd); !damage.empty()) {
      return std::string(name) + " string " + std::to_string(index) + damage;
    }
    span.end = std::max(span.end, stringEnd);
    span.lengths += stringEnd - static_cast<std::size_t>(offset);
  }
  return {};
}

std::string ReadExtended(EntryReader& entry, std::size_t numberWidth, CapabilitiesPart& part) {
  std::vector<int> counts;
  if (!entry.Shorts(5, counts)) return "its extended capabilities are cut short";
  const auto negative = [](int count) { return count < 0; };
  if (std::any_of(counts.begin(), counts.end(), negative)) {
    return "a count of its extended capabilities is negative";
  }
  const int flags = counts[0], numbers = counts[1], strings = counts[2], items = counts[3];
  const auto tableSize = static_cast<std::size_t>(counts[4]);
  const int names = flags + numbers + strings;
  if (!entry.Piece(static_cast<std::size_t>(flags), part.flags) || !entry.Align() ||
      !entry.Piece(static_cast<std::size_t>(numbers) * numberWidth, part.numbers) ||
      !entry.Shorts(static_cast<std::size_t>(strings), part.stringOffsets) ||
      !entry.Shorts(static_cast<std::size_t>(names), part.nameOffsets) || !entry.Piece(tableSize, part.table)) {
    return "its extended capabilities run past its end";
  }
  // The table's items: the strings that are there, and every name.
  const auto present = std::count_if(part.stringOffsets.begin(), part.stringOffsets.end(),
                                     [](int offset) { return offset >= 0; });
  if (items != present + names) return "the counts of its extended capabilities disagree";
  StringsSpan span;
  if (std::string damage = DamageInStrings(part, "extended", span); !damage.empty()) return damage;
  // The names follow the strings in the same table, where the library
  // finds them by adding up the strings' lengths: strings that run into one
  // another (a NUL lost) would put the names past the table's end.
  if (span.lengths > span.end) return "its extended strings run into one another";
  part.namesStart = span.lengths;
  const std::string_view namesTable = part.table.substr(span.lengths);
  for (std::size_t index = 0; index < part.nameOffsets.size(); ++index) {
    std::size_t end = 0;
    if (std::string damage = DamageInString(namesTable, part.nameOffsets[index], end); !damage.empty()) {
      return "extended name " + std::to_string(index) + damage;
    }
  }
  return {};
}

}  // namespace

std::string ReadLayout(std::string_view bytes, CompiledLayout& layout) {
  layout = {};
  if (bytes.size() > kLargestCompiledEntry) return "it is larger than any compiled entry";
  EntryReader entry(bytes);
  std::vector<int> header;
  if (!entry.Shorts(6, header)) return "it ends inside its header";
  switch (header[0]) {
    case kLegacyMagic: layout.numberWidth = 2; break;
    case kWideNumbersMagic: layout.numberWidth = 4; break;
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
  CapabilitiesPart& standard = layout.standard;
  if (!entry.Piece(flags, standard.flags) || !entry.Align() ||
      !entry.Piece(numbers * layout.numberWidth, standard.numbers) ||
      !entry.Shorts(strings, standard.stringOffsets) || !entry.Piece(tableSize, standard.table)) {
    return "the capabilities its header counts run past its end";
  }
  StringsSpan span;
  if (std::string damage = DamageInStrings(standard, "standard", span); !damage.empty()) return damage;
  // The extended capabilities, when there are any, follow at an even offset.
  if (entry.Left() == 0 || !entry.Align() || entry.Left() == 0) return {};
  return ReadExtended(entry, layout.numberWidth, layout.extended);
}

}  // namespace terminal::tty
