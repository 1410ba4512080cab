// Panel rows: a text with the spaces before and after it.
#pragma once

#include <string>
#include <string_view>

inline std::string Padded(int before, std::string_view text, int after) {
  return std::string(static_cast<std::size_t>(before), ' ') + std::string(text) +
         std::string(static_cast<std::size_t>(after), ' ');
}
