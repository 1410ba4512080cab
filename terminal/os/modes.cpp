#include "terminal/os/modes.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>

#include "terminal/os/foreground.h"
#include "terminal/os/monotonic.h"

namespace terminal::tty {
namespace {

termios userModes;
volatile std::sig_atomic_t rawMode = 0;

// Two buffers, so that a signal arriving while one is rewritten still finds
// a whole restore in the other.
constexpr std::size_t kRestoreCapacity = 256;
struct RestoreBytes {
  char bytes[kRestoreCapacity];
  std::size_t length;
};
RestoreBytes restores[2];
volatile std::sig_atomic_t currentRestore = 0;

// Set once the program is ending by a signal. From then on a terminal that
// takes no output (paused with Ctrl+S, a hung connection) gets this long to
// take the last bytes, and mode changes no longer wait for output to drain.
volatile std::sig_atomic_t ending = 0;
constexpr int kEndingWriteMilliseconds = 40;

// Once the program ends from the background (killed while stopped), the
// terminal is the shell's: nothing is written to it or changed, which would
// also stop the program with SIGTTOU. Async-signal-safe.
bool TerminalGivenAway() { return ending != 0 && !InForeground(); }

// A command may leave the terminal non-blocking, which the shell after the
// program would not expect. Async-signal-safe.
void ClearNonBlocking() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) != 0 && isatty(descriptor) != 0) {
      fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
  }
}

void SetModes(const termios& modes, int when) {
  if (TerminalGivenAway()) return;
  ClearNonBlocking();
  while (tcsetattr(STDIN_FILENO, ending != 0 ? TCSANOW : when, &modes) != 0 && errno == EINTR) {
  }
}

// Writes what the terminal takes within the ending's time, without ever
// blocking in write. Async-signal-safe.
bool WriteWhileEnding(const char* next, std::size_t left) {
  const timespec start = MonotonicNow();
  // The descriptor is shared with the shell: non-blocking only meanwhile.
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  const bool switched = flags >= 0 && (flags & O_NONBLOCK) == 0 &&
                        fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) == 0;
  bool complete = true;
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, next, left);
    if (written > 0) {
      next += written;
      left -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    const long remaining = kEndingWriteMilliseconds - MillisecondsSince(start);
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && remaining > 0) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, static_cast<int>(remaining));
      continue;
    }
    complete = false;
    break;
  }
  if (switched) fcntl(STDOUT_FILENO, F_SETFL, flags);
  return complete;
}

}  // namespace

bool SaveUserModes() { return tcgetattr(STDIN_FILENO, &userModes) == 0; }

void EnterRawMode() {
  termios raw = userModes;
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT |
                                         PARMRK | INPCK));
  raw.c_iflag |= IGNBRK;
  // Output as written: a line feed alone moves the cursor down, and every
  // line end the program sends is CR LF of its own.
  raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
  raw.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  std::fflush(stdout);
  // The flag covers the change from before it begins until after it ends,
  // so that a signal meanwhile still finds something to restore.
  rawMode = 1;
  SetModes(raw, TCSADRAIN);
}

void LeaveRawMode() {
  std::fflush(stdout);
  SetModes(userModes, TCSADRAIN);
  rawMode = 0;
}

bool InRawMode() { return rawMode != 0; }

WriteOutcome WriteAll(std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  if (TerminalGivenAway()) return WriteOutcome::kCut;
  while (left > 0) {
    if (ending != 0) return WriteWhileEnding(next, left) ? WriteOutcome::kAll : WriteOutcome::kCut;
    const ssize_t written = write(STDOUT_FILENO, next, left);
    if (written > 0) {
      next += written;
      left -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      const int ready = poll(&out, 1, 1000);
      if (ready == 0) return WriteOutcome::kCut;
      if (ready < 0 && errno != EINTR) return WriteOutcome::kFailed;
    } else {
      // write never returns 0 for a count above 0 on a terminal.
      return WriteOutcome::kFailed;
    }
  }
  return WriteOutcome::kAll;
}

void SetEmergencyRestore(std::string_view bytes) {
  const int spare = 1 - currentRestore;
  RestoreBytes& target = restores[spare];
  target.length = std::min(bytes.size(), kRestoreCapacity);
  std::memcpy(target.bytes, bytes.data(), target.length);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  currentRestore = spare;
}

void StopWaitingForTerminal() { ending = 1; }

void EmergencyRestore() {
  if (rawMode == 0) return;
  const RestoreBytes& restore = restores[currentRestore];
  WriteAll(std::string_view(restore.bytes, restore.length));
  // Not TCSADRAIN: the modes go back even when the bytes could not.
  SetModes(userModes, TCSANOW);
  // Only now: an ending signal that interrupts a restore run outside a
  // handler (a stop) must still find one to do.
  rawMode = 0;
}

}  // namespace terminal::tty
