// The program's own name and version, as the About panel shows them.
#pragma once

#include <string_view>

inline constexpr std::string_view kAboutName = "QUORBELTA V1.0 R1.2";
