// Text facilities with the edge behaviour the routines rely on. Texts are
// byte strings: each char holds one character code 0-255.
#pragma once

#include <string>
#include <string_view>

namespace console {

std::string UpperCase(std::string_view text);  // a-z only
std::string LeftPart(std::string_view text, int count);
std::string RightPart(std::string_view text, int count);
std::string MiddlePart(std::string_view text, int start, int count);
std::string Character(int code);

}  // namespace console
