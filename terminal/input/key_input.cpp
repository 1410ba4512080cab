#include "terminal/input/key_input.h"

namespace terminal {

template <typename Wanted>
void KeyInput::ReadWhile(PaceClock::time_point now, Wanted wanted) {
  while (mayHoldInput_ && !failed_ && wanted()) {
    char byte = 0;
    const Port::Read read = port_.ReadByte(byte);
    if (read == Port::Read::kByte) {
      queue_.Add(decoder_.Feed(std::string_view(&byte, 1)));
      quietSince_.reset();
      continue;
    }
    if (read == Port::Read::kHungUp) hungUp_ = true;
    if (read == Port::Read::kFailed) failed_ = true;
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
  if (TimedOut(now)) queue_.Add(decoder_.TimePassed(kEscapeTimeout));
}

std::optional<InputEvent> KeyInput::NextEvent(PaceClock::time_point now) {
  const auto noEvent = [this] { return queue_.Empty(); };
  ReadWhile(now, noEvent);
  if (queue_.Empty()) TimeOut(now, noEvent);
  return queue_.Next();
}

std::optional<InputEvent> KeyInput::NextEventInAnyTime(PaceClock::time_point now) {
  ReadWhile(now, [this] { return queue_.Empty(); });
  return queue_.Next();
}

void KeyInput::ReadAll(PaceClock::time_point now) {
  const auto always = [] { return true; };
  ReadWhile(now, always);
  TimeOut(now, always);
}

bool KeyInput::EventWaiting() {
  if (!queue_.Empty()) return true;
  if (failed_ || !port_.InputWaiting()) return false;
  mayHoldInput_ = true;
  return true;
}

std::optional<PaceClock::time_point> KeyInput::SequenceDeadline() const {
  if (!decoder_.Pending()) return std::nullopt;
  // Not yet found quiet: look again at once.
  if (!quietSince_) return PaceClock::time_point{};
  return *quietSince_ + kEscapeTimeout;
}

void KeyInput::Discard() {
  port_.DiscardInput();
  // A lone Esc waiting for its timeout was typed before now too.
  if (decoder_.Pending()) decoder_.TimePassed(kEscapeTimeout);
  queue_.Clear();
  decoder_.ForgetPress();
  mayHoldInput_ = false;
}

void KeyInput::DropClicks(std::size_t first) {
  queue_.DropClicks(first);
  decoder_.ForgetPress();
}

void KeyInput::CursorQuerySent(PaceClock::time_point now) {
  querySent_ = now;
  queue_.ExpectCursorReport();
}

std::optional<PaceClock::time_point> KeyInput::UnansweredQuerySince() const {
  if (!queue_.ExpectingCursorReport()) return std::nullopt;
  return querySent_;
}

}  // namespace terminal
