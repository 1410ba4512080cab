/*
 * Compares process groups; a failed tcgetpgrp (-1) counts as foreground.
 */
#include "terminal/os/foreground.h"

#include <unistd.h>

namespace terminal::tty {

bool InForeground() {
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == getpgrp();
}

}  // namespace terminal::tty
