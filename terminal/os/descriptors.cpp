#include "terminal/os/descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace terminal::tty {
namespace {

bool Closed(int descriptor) { return fcntl(descriptor, F_GETFD) < 0 && errno == EBADF; }

}  // namespace

bool OpenClosedStandardDescriptors() {
  const bool standardErrorClosed = Closed(STDERR_FILENO);
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (!Closed(descriptor)) continue;
    // The lowest free descriptor: this one, as those below it are open.
    const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != descriptor) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
  return standardErrorClosed;
}

}  // namespace terminal::tty
