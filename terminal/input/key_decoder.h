// Turns the bytes a terminal sends into input events. Free of clocks and I/O:
// the terminal feeds it bytes and tells it how long the input has been quiet.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "terminal/input/input_event.h"
#include "terminal/input/text_reader.h"

namespace terminal {

inline constexpr auto kEscapeTimeout = std::chrono::milliseconds(50);

class KeyDecoder {
 public:
  // Text in UTF-8, or in the character set `reader` reads.
  KeyDecoder() = default;
  explicit KeyDecoder(TextReader reader) : reader_(std::move(reader)) {}

  void Feed(std::string_view bytes);
  // The input has been quiet for `quiet` since the last byte: a lone Esc
  // becomes the Esc key, any other unfinished sequence is dropped (and what
  // follows of a mouse report cut short with it, when it comes).
  void TimePassed(std::chrono::milliseconds quiet);
  // True while an unfinished sequence waits for more bytes or the timeout.
  bool Pending() const;

  // The next event. A click takes its place among the keys once its button
  // is released, so that no report of it is left unread. Motion and the
  // reports of the older encodings give nothing.
  std::optional<InputEvent> NextEvent();
  bool HasEvent() const { return !events_.empty(); }
  // Events taken but not acted on go back in front of those still waiting,
  // in their order.
  void PutBack(std::deque<InputEvent> events);
  void DiscardEvents() {
    events_.clear();
    held_.reset();
  }
  // How many events wait, and whether the key string `key` is among them
  // from the `first` waiting one on (0: the oldest).
  std::size_t EventsWaiting() const { return events_.size(); }
  bool Waiting(std::string_view key, std::size_t first = 0) const;
  // Forgets the clicks from the `first` waiting event on, and a button held.
  void DropClicks(std::size_t first);
  // How often the key string `key` waits from the `first` waiting event on.
  std::size_t Count(std::string_view key, std::size_t first = 0) const;

  // Once asked for, every CSI row ; column R is a cursor report, not a key,
  // until the answer to the device attributes query (CSI ? ... c) that is
  // asked after the position: the reports before it may be answers to a
  // query someone else left unread.
  void ExpectCursorReport(bool expect) { expectReport_ = expect; }
  bool ExpectingCursorReport() const { return expectReport_; }

 private:
  // Where the bytes of an unfinished string or overlong sequence go: they
  // are consumed as they come, without being kept. The rest of a mouse
  // report given up on is skipped whenever it comes, so it is never text.
  enum class Skipping { kNothing, kString, kSequence, kMouseReportRest };

  void Decode();
  std::size_t SkipString(std::string_view input);
  std::size_t SkipSequence(std::string_view input);
  std::size_t SkipMouseReportRest(std::string_view input);

  TextReader reader_;
  std::string pending_;
  Skipping skipping_ = Skipping::kNothing;

  void TakeMouseReport(const MouseClick& report, bool press);

  std::deque<InputEvent> events_;
  std::optional<MouseClick> held_;  // pressed, not yet released
  bool expectReport_ = false;
};

}  // namespace terminal
