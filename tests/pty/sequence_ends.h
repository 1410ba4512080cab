// Reading back what a program sent to its terminal.
#pragma once

#include <string>

namespace testing_support {

// The final bytes of the control sequences (CSI ... final) in `bytes`, in
// order: "HmXK" for a move, colours, ECH and EL.
inline std::string SequenceEnds(const std::string& bytes) {
  std::string ends;
  for (std::size_t start = bytes.find("\x1b["); start != std::string::npos;
       start = bytes.find("\x1b[", start + 1)) {
    const std::size_t end = bytes.find_first_not_of("0123456789;? ", start + 2);
    if (end != std::string::npos) ends += bytes[end];
  }
  return ends;
}

}  // namespace testing_support
