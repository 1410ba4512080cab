#include "terminal/input/key_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace terminal {

template <typename Wanted>
void KeyInput::ReadWhile(PaceClock::time_point now, Wanted wanted) {
  while (mayHoldInput_ && wanted()) {
    char byte = 0;
    const ssize_t count = read(descriptor_, &byte, 1);
    if (count == 1) {
      decoder_.Feed(std::string_view(&byte, 1));
      quietSince_.reset();
      if (auto report = decoder_.TakeCursorReport(); report && querySent_) {
        querySent_.reset();
        decoder_.ExpectCursorReport(false);
        report_ = report;
      }
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EIO) hungUp_ = true;
    mayHoldInput_ = false;
    if (!quietSince_) quietSince_ = now;
  }
}

bool KeyInput::TimedOut(PaceClock::time_point now) const {
  return decoder_.Pending() && quietSince_ && now - *quietSince_ >= kEscapeTimeout;
}

template <typename Wanted>
void KeyInput::TimeOut(PaceClock::time_point now, Wanted wanted) {
  if (!TimedOut(now)) return;
  // Bytes that came since the queue was last found empty belong to the
  // sequence: look once more before giving up on it.
  mayHoldInput_ = true;
  ReadWhile(now, wanted);
  if (TimedOut(now)) decoder_.TimePassed(kEscapeTimeout);
}

std::optional<std::string> KeyInput::NextKey(PaceClock::time_point now) {
  const auto noKey = [this] { return !decoder_.HasKey(); };
  ReadWhile(now, noKey);
  if (!decoder_.HasKey()) TimeOut(now, noKey);
  return decoder_.NextKey();
}

void KeyInput::ReadAll(PaceClock::time_point now) {
  const auto always = [] { return true; };
  ReadWhile(now, always);
  TimeOut(now, always);
}

bool KeyInput::KeyWaiting() {
  if (decoder_.HasKey()) return true;
  pollfd input{descriptor_, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return false;
  mayHoldInput_ = true;
  return (input.revents & POLLIN) != 0;
}

std::optional<PaceClock::time_point> KeyInput::SequenceDeadline() const {
  if (!decoder_.Pending()) return std::nullopt;
  // Not yet found quiet: look again at once.
  if (!quietSince_) return PaceClock::time_point{};
  return *quietSince_ + kEscapeTimeout;
}

void KeyInput::Discard() {
  tcflush(descriptor_, TCIFLUSH);
  // A lone Esc waiting for its timeout was typed before now too.
  if (decoder_.Pending()) decoder_.TimePassed(kEscapeTimeout);
  decoder_.DiscardKeys();
  mayHoldInput_ = false;
}

void KeyInput::CursorQuerySent(PaceClock::time_point now) {
  querySent_ = now;
  decoder_.ExpectCursorReport(true);
}

std::optional<std::pair<int, int>> KeyInput::TakeCursorReport(PaceClock::time_point now) {
  ReadWhile(now, [this] { return querySent_.has_value(); });
  return std::exchange(report_, std::nullopt);
}

}  // namespace terminal
