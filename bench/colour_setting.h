// A session in the colours QUORBELTA_COLOURS names: the byte figures are
// given for 16 colours, the other depths beside them.
#pragma once

#include <string>

#include "tests/pty/pty_session.h"

namespace bench {

inline testing_support::SessionOptions InColours(const std::string& setting) {
  testing_support::SessionOptions options;
  options.environment["QUORBELTA_COLOURS"] = setting;
  return options;
}

}  // namespace bench
