// Where the parts of a compiled terminfo entry lie, found while checking
// that every count, offset and string of it lies within the entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace terminal::tty {

// No compiled entry of either format is larger.
constexpr std::size_t kLargestCompiledEntry = 32768;

// One part of the capabilities: the standard ones, or the extended ones an
// entry may add after them under names of their own.
struct CapabilitiesPart {
  std::string_view flags;         // a byte each
  std::string_view numbers;       // the entry's number width each
  std::vector<int> stringOffsets; // into `table`; negative: absent or cancelled
  std::string_view table;
  // The extended part's names, flags first, then numbers, then strings:
  // offsets into `table` past `namesStart`.
  std::vector<int> nameOffsets;
  std::size_t namesStart = 0;
};

struct CompiledLayout {
  std::size_t numberWidth = 2;  // 2 in the legacy format, 4 in the wide one
  CapabilitiesPart standard;
  CapabilitiesPart extended;
};

// What is wrong with the bytes of a compiled entry, in words for the user,
// and empty when nothing is; `layout` is whole only then, and looks into
// `bytes`, which it must not outlive.
std::string ReadLayout(std::string_view bytes, CompiledLayout& layout);

}  // namespace terminal::tty
