// Keys read from the terminal one byte at a time: only what the next key
// needs is taken, so whatever was typed beyond it stays in the terminal's
// queue, for the shell once the program has ended. A sequence that has begun
// times out only once its input has been found quiet for the escape timeout,
// never while its rest waits to be read.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "terminal/input/key_decoder.h"
#include "terminal/session/pacing.h"

namespace terminal {

class KeyInput {
 public:
  // `descriptor` must return at once when it holds nothing: a terminal in
  // raw mode (VMIN 0), or a non-blocking pipe.
  // Text comes in the character set `reader` reads.
  KeyInput(int descriptor, TextReader reader) : descriptor_(descriptor), decoder_(std::move(reader)) {}
  explicit KeyInput(int descriptor) : descriptor_(descriptor) {}

  // The next key, when the bytes for it have come; `now` decides whether a
  // pending sequence has timed out.
  std::optional<std::string> NextKey(PaceClock::time_point now);
  // Nothing decoded, nothing begun, and the terminal found empty since the
  // last poll: NextKey would give nothing.
  bool Idle() const { return !mayHoldInput_ && !decoder_.HasKey() && !decoder_.Pending(); }
  // Whether a key waits, decoded or still in the terminal: a check, no read.
  bool KeyWaiting();
  // Reads all the terminal holds, for keys that must wait (the screen
  // cannot be shown) while one of them may end the program.
  void ReadAll(PaceClock::time_point now);
  const KeyDecoder& Decoder() const { return decoder_; }
  void DropClicks(std::size_t first) { decoder_.DropClicks(first); }
  // The click whose place among the keys NextKey last came to.
  std::optional<MouseClick> TakeMouseClick() { return decoder_.TakeMouseClick(); }
  // A poll found the terminal readable.
  void InputArrived() { mayHoldInput_ = true; }
  // When the sequence that has begun times out, if one has.
  std::optional<PaceClock::time_point> SequenceDeadline() const;
  // Drops everything typed so far, in the terminal's queue and decoded.
  void Discard();
  bool HungUp() const { return hungUp_; }

  // Cursor position queries. Until the answer to one has come, an answer is
  // recognised wherever it arrives, however late, and is never a key.
  void CursorQuerySent(PaceClock::time_point now);
  std::optional<PaceClock::time_point> UnansweredQuerySince() const { return querySent_; }
  // Reads what the terminal holds up to the answer, keeping the keys met on
  // the way in order. The answer, once, when it has come.
  std::optional<std::pair<int, int>> TakeCursorReport(PaceClock::time_point now);

 private:
  // Reads while `wanted()` holds and the terminal has bytes.
  template <typename Wanted>
  void ReadWhile(PaceClock::time_point now, Wanted wanted);
  // Drops or completes the sequence that has begun, once its input has
  // been found quiet long enough and still nothing waits to be read.
  template <typename Wanted>
  void TimeOut(PaceClock::time_point now, Wanted wanted);
  bool TimedOut(PaceClock::time_point now) const;

  int descriptor_;
  KeyDecoder decoder_;
  // False once a read found the queue empty, until a poll says otherwise,
  // so that idle polls cost no system call.
  bool mayHoldInput_ = true;
  bool hungUp_ = false;
  // When the queue was first found empty after the last byte read.
  std::optional<PaceClock::time_point> quietSince_;
  std::optional<PaceClock::time_point> querySent_;
  std::optional<std::pair<int, int>> report_;
};

}  // namespace terminal
