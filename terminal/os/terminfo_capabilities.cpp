/*
 * Turns the tables of a compiled terminfo entry into the few facts the program uses.
 * CapabilitiesIn wraps the layout in a view that copies no table, refuses generic and hard-copy
 * terminals, then asks for standard capabilities by fixed index and for extended ones by name.
 * Both routes end in the same bounds-checked lookups, where an index past the end of a table reads
 * as absent, so an entry with short tables is no error.
 */
#include "terminal/os/terminfo_capabilities.h"

#include <cstdint>
#include <string_view>

namespace terminal::tty {
namespace {

// The standard capabilities stand in the compiled entry's fixed order.
enum class Flag : std::size_t { kGeneric = 6, kHardCopy = 7, kColouredErase = 28 };
enum class Number : std::size_t { kColours = 13 };
enum class String : std::size_t {
  kColumnAddress = 8,
  kCursorAddress = 10,
  kBlink = 26,
  kBold = 27,
  kReverse = 34,
  kUnderline = 36,
  kEraseCharacters = 37,
  kRepeat = 121,
};

// Holds only a reference, so the layout must outlive it. Flag and String are separate types so
// that Has picks the right table: the same index means different things in each.
class EntryCapabilities {
 public:
  explicit EntryCapabilities(const CompiledLayout& layout) : layout_(layout) {}

  bool Has(Flag flag) const { return FlagAt(layout_.standard, static_cast<std::size_t>(flag)); }
  // Absent or cancelled: -1.
  int Get(Number number) const { return NumberAt(layout_.standard, static_cast<std::size_t>(number)); }
  bool Has(String string) const {
    return StringAt(layout_.standard, static_cast<std::size_t>(string));
  }

  // An extended capability of each kind the name may be given as.
  bool HasFlag(std::string_view name) const {
    const std::optional<std::size_t> index = ExtendedIndex(name, 0, Extended().flags.size());
    return index && FlagAt(Extended(), *index);
  }
  int NumberNamed(std::string_view name) const {
    const std::size_t first = Extended().flags.size();
    const std::optional<std::size_t> index = ExtendedIndex(name, first, NumberCount(Extended()));
    return index ? NumberAt(Extended(), *index - first) : -1;
  }
  bool HasString(std::string_view name) const {
    // Extended names stand in the order flags, numbers, strings. With 2 flags and 3 numbers the
    // string names start at 5, so name index 6 is string 1.
    const std::size_t first = Extended().flags.size() + NumberCount(Extended());
    const std::optional<std::size_t> index = ExtendedIndex(name, first, Extended().stringOffsets.size());
    return index && StringAt(Extended(), *index - first);
  }

 private:
  const CapabilitiesPart& Extended() const { return layout_.extended; }
  std::size_t NumberCount(const CapabilitiesPart& part) const {
    return part.numbers.size() / layout_.numberWidth;
  }

  static bool FlagAt(const CapabilitiesPart& part, std::size_t index) {
    // A byte other than 1, such as the mark of a cancelled flag, counts as not set.
    return index < part.flags.size() && part.flags[index] == 1;
  }
  int NumberAt(const CapabilitiesPart& part, std::size_t index) const {
    if (index >= NumberCount(part)) return -1;
    const std::string_view bytes = part.numbers.substr(index * layout_.numberWidth, layout_.numberWidth);
    std::uint32_t value = 0;
    // The low byte comes first, so the loop starts from the last: bytes 0 and 1 give 256. Two
    // bytes of FF give 65535, which the 16-bit cast below turns into -1; without it an absent
    // number would read as 65535.
    for (std::size_t at = bytes.size(); at-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at]);
    const std::int32_t number = layout_.numberWidth == 2 ? static_cast<std::int16_t>(value)
                                                         : static_cast<std::int32_t>(value);
    return number >= 0 ? number : -1;
  }
  static bool StringAt(const CapabilitiesPart& part, std::size_t index) {
    return index < part.stringOffsets.size() && part.stringOffsets[index] >= 0;
  }
  // The index among all the extended names of `name`, looked for among
  // `count` of them from `first`.
  std::optional<std::size_t> ExtendedIndex(std::string_view name, std::size_t first, std::size_t count) const {
    const CapabilitiesPart& part = Extended();
    for (std::size_t index = first; index < first + count && index < part.nameOffsets.size(); ++index) {
      const std::size_t at = part.namesStart + static_cast<std::size_t>(part.nameOffsets[index]);
      // substr throws for an offset past the table's end, so this relies on the offsets having
      // been checked beforehand.
      const std::string_view rest = part.table.substr(at);
      if (rest.substr(0, rest.find('\0')) == name) return index;
    }
    return std::nullopt;
  }

  const CompiledLayout& layout_;
};

}  // namespace

std::optional<TerminfoEntry> CapabilitiesIn(const CompiledLayout& layout) {
  const EntryCapabilities entry(layout);
  // LookUpTerminfo passes this on with `unreadable` empty, so such a terminal looks like one with
  // no entry, not like a damaged one.
  if (entry.Has(Flag::kGeneric) || entry.Has(Flag::kHardCopy)) return std::nullopt;
  TerminfoEntry capabilities;
  capabilities.cursorAddressing = entry.Has(String::kCursorAddress);
  capabilities.colours = entry.Get(Number::kColours);
  capabilities.colouredErase = entry.Has(Flag::kColouredErase);
  capabilities.eraseCharacters = entry.Has(String::kEraseCharacters);
  capabilities.cursorShape = entry.HasString("Ss");
  capabilities.repeat = entry.Has(String::kRepeat);
  capabilities.columnAddress = entry.Has(String::kColumnAddress);
  // RGB may be given as a flag, a number or a string.
  capabilities.directColour =
      entry.HasFlag("RGB") || entry.NumberNamed("RGB") > 0 || entry.HasString("RGB") || entry.HasFlag("Tc");
  capabilities.attributes = {entry.Has(String::kReverse), entry.Has(String::kBold),
                             entry.Has(String::kUnderline), entry.Has(String::kBlink)};
  return capabilities;
}

}  // namespace terminal::tty
