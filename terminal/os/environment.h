// The environment a command starts with.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace terminal::tty {

// The program's own environment, "NAME=value" each, with each of
// `settings` set over it: in the place of an entry of that name, else at
// the end.
std::vector<std::string> EnvironmentWith(
    const std::vector<std::pair<std::string, std::string>>& settings);

// What exec takes: the strings' characters, then a null pointer.
std::vector<char*> NullEnded(const std::vector<std::string>& strings);

}  // namespace terminal::tty
