// Input events read from the terminal one byte at a time: only what the next
// event needs is taken, so whatever was typed beyond it stays in the
// terminal's queue, for the shell once the program has ended. A sequence that
// has begun times out only once its input has been found quiet for the
// escape timeout, never while its rest waits to be read.
#pragma once

#include <deque>
#include <optional>
#include <utility>

#include "terminal/input/input_queue.h"
#include "terminal/input/key_decoder.h"
#include "terminal/port.h"

namespace terminal {

class KeyInput {
 public:
  // Text comes in the character set `reader` reads.
  explicit KeyInput(Port& port, TextReader reader = {}) : port_(port), decoder_(std::move(reader)) {}

  // The next event, when the bytes for it have come; `now` decides whether
  // a pending sequence has timed out.
  std::optional<InputEvent> NextEvent(PaceClock::time_point now);
  // The same, but a sequence that has begun waits for its rest however
  // long it takes: while an answer is awaited, its pieces may come slowly.
  std::optional<InputEvent> NextEventInAnyTime(PaceClock::time_point now);
  // Nothing decoded, nothing begun, and the terminal found empty since the
  // last poll: NextEvent would give nothing.
  bool Idle() const { return !mayHoldInput_ && queue_.Empty() && !decoder_.Pending(); }
  // Whether an event waits, decoded or still in the terminal: a look, no read.
  bool EventWaiting();
  // Reads all the terminal holds, for keys that must wait (the screen
  // cannot be shown) while one of them may end the program.
  void ReadAll(PaceClock::time_point now);

  // The queue's policies (see InputQueue), for events from the `first`
  // waiting one on. Dropping clicks also forgets a button pressed meanwhile,
  // whose release then gives none.
  std::size_t EventsWaiting() const { return queue_.Size(); }
  bool Waiting(std::string_view key, std::size_t first) const { return queue_.Waiting(key, first); }
  std::size_t Count(std::string_view key, std::size_t first) const { return queue_.Count(key, first); }
  void DropClicks(std::size_t first);
  void PutBack(std::deque<InputEvent> events) { queue_.PutBack(std::move(events)); }

  // A wait found the terminal readable.
  void InputArrived() { mayHoldInput_ = true; }
  // When the sequence that has begun times out, if one has.
  std::optional<PaceClock::time_point> SequenceDeadline() const;
  // Drops everything typed so far, in the terminal's queue and decoded.
  void Discard();
  bool HungUp() const { return hungUp_; }
  // A read failed for good: nothing is read any more, and no event comes
  // but those decoded before.
  bool Failed() const { return failed_; }

  // Cursor position queries. Until the answer to one has come, an answer is
  // recognised wherever it arrives, however late, and is never a key.
  void CursorQuerySent(PaceClock::time_point now);
  std::optional<PaceClock::time_point> UnansweredQuerySince() const;

 private:
  // Reads while `wanted()` holds and the terminal has bytes.
  template <typename Wanted>
  void ReadWhile(PaceClock::time_point now, Wanted wanted);
  // Drops or completes the sequence that has begun, once its input has
  // been found quiet long enough and still nothing waits to be read.
  template <typename Wanted>
  void TimeOut(PaceClock::time_point now, Wanted wanted);
  bool TimedOut(PaceClock::time_point now) const;

  Port& port_;
  KeyDecoder decoder_;
  InputQueue queue_;
  // False once a read found the queue empty, until a wait says otherwise,
  // so that idle polls cost no system call.
  bool mayHoldInput_ = true;
  bool hungUp_ = false;
  bool failed_ = false;
  // When the queue was first found empty after the last byte read.
  std::optional<PaceClock::time_point> quietSince_;
  std::optional<PaceClock::time_point> querySent_;
};

}  // namespace terminal
