// Reading back what a program sent to its terminal.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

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

// The parameters of each SGR (CSI ... m) in `bytes`, one list a sequence;
// a parameter left out counts as 0.
inline std::vector<std::vector<int>> Renditions(const std::string& bytes) {
  std::vector<std::vector<int>> renditions;
  for (std::size_t start = bytes.find("\x1b["); start != std::string::npos;
       start = bytes.find("\x1b[", start + 2)) {
    std::size_t end = start + 2;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) {
      ++end;
    }
    if (end >= bytes.size() || bytes[end] != 'm') continue;
    const std::string body = bytes.substr(start + 2, end - start - 2);
    std::vector<int>& parameters = renditions.emplace_back();
    for (std::size_t from = 0; from <= body.size();) {
      const std::size_t to = std::min(body.find(';', from), body.size());
      parameters.push_back(to == from ? 0 : std::stoi(body.substr(from, to - from)));
      from = to + 1;
    }
  }
  return renditions;
}

}  // namespace testing_support
