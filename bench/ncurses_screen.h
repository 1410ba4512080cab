// The ncurses painter of the menu's screens (bench/ncurses_menu.cpp), run
// in a pseudo-terminal of its own for figures beside the program's.
#pragma once

#include <optional>
#include <utility>

#include "tests/pty/pty_session.h"

namespace bench {

// What `measure` finds on the painter's terminal (an optional figure);
// nothing when the painter was not built.
template <typename Measure>
auto MeasureNcursesScreen(Measure measure) -> decltype(measure(std::declval<testing_support::PtySession&>())) {
#ifdef QUORBELTA_NCURSES_SCREEN
  testing_support::SessionOptions options;
  options.program = QUORBELTA_NCURSES_SCREEN;
  testing_support::PtySession session(options);
  auto figure = measure(session);
  session.Send("Q");
  session.Send("Y");
  return figure;
#else
  return std::nullopt;
#endif
}

}  // namespace bench
