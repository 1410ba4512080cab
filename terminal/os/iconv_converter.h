// Conversions between character sets through the C library's iconv.
#pragma once

#include <memory>
#include <string_view>

#include "terminal/charset/converter.h"

namespace terminal::tty {

// None when iconv knows no conversion from `from` to `to`.
std::unique_ptr<Converter> OpenConverter(std::string_view to, std::string_view from);

}  // namespace terminal::tty
