// Running one command line through the command interpreter.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/interpreter.h"

inline constexpr std::size_t kMaxCommandLength = 124;

void RunCommand(std::string_view commandText);
