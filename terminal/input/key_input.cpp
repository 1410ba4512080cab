#include "terminal/input/key_input.h"

namespace terminal {

template <typename Wanted>
void KeyInput::ReadWhile(PaceClock::time_point now, Wanted wanted) {
  while (mayHoldInput_ && !failed_ && wanted()) {
    char byte = 0;
    const Port::Read read = port_.ReadByte(byte);
    if (read == Port::Read::kByte) {
      decoder_.Feed(std::string_view(&byte, 1));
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
  if (TimedOut(now)) decoder_.TimePassed(kEscapeTimeout);
}

std::optional<InputEvent> KeyInput::NextEvent(PaceClock::time_point now) {
  const auto noEvent = [this] { return !decoder_.HasEvent(); };
  ReadWhile(now, noEvent);
  if (!decoder_.HasEvent()) TimeOut(now, noEvent);
  return decoder_.NextEvent();
}

std::optional<InputEvent> KeyInput::NextEventInAnyTime(PaceClock::time_point now) {
  ReadWhile(now, [this] { return !decoder_.HasEvent(); });
  return decoder_.NextEvent();
}

void KeyInput::ReadAll(PaceClock::time_point now) {
  const auto always = [] { return true; };
  ReadWhile(now, always);
  TimeOut(now, always);
}

bool KeyInput::EventWaiting() {
  if (decoder_.HasEvent()) return true;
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
  decoder_.DiscardEvents();
  mayHoldInput_ = false;
}

void KeyInput::CursorQuerySent(PaceClock::time_point now) {
  querySent_ = now;
  decoder_.ExpectCursorReport(true);
}

std::optional<PaceClock::time_point> KeyInput::UnansweredQuerySince() const {
  if (!decoder_.ExpectingCursorReport()) return std::nullopt;
  return querySent_;
}

}  // namespace terminal
