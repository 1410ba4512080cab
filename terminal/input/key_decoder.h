// Turns the bytes a terminal sends into input events. Free of clocks and I/O:
// the terminal feeds it bytes and tells it how long the input has been quiet.
// What becomes of the events is the input queue's business.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/input/input_event.h"
#include "terminal/input/text_reader.h"

namespace terminal {

// An SGR mouse report as it came: the button code without the bits of
// Shift, Alt and Ctrl (0, 1, 2: left, middle, right; 64, 65: the wheel up
// and down), the terminal cell counted from 1, and whether it is a press.
struct MouseReport {
  int button;
  int row;
  int column;
  bool press;
};

inline constexpr auto kEscapeTimeout = std::chrono::milliseconds(50);

class KeyDecoder {
 public:
  // Text in UTF-8, or in the character set `reader` reads.
  KeyDecoder() = default;
  explicit KeyDecoder(TextReader reader) : reader_(std::move(reader)) {}

  // The events the bytes complete, in order. A click is given once its
  // button is released, so that no report of it is left unread; a turn of
  // the wheel at once. Motion, buttons that click nothing, the reports of
  // the older encodings, strings (OSC, DCS) and unknown sequences give
  // nothing.
  std::vector<InputEvent> Feed(std::string_view bytes);
  // The input has been quiet for `quiet` since the last byte: a lone Esc
  // becomes the Esc key, any other unfinished sequence is dropped (and what
  // follows of a mouse report cut short with it, when it comes).
  std::vector<InputEvent> TimePassed(std::chrono::milliseconds quiet);
  // True while an unfinished sequence waits for more bytes or the timeout.
  bool Pending() const;
  // Forgets a button pressed and not yet released: its release gives no
  // click.
  void ForgetPress() { held_.reset(); }

 private:
  // Where the bytes of an unfinished string or overlong sequence go: they
  // are consumed as they come, without being kept. The rest of a mouse
  // report given up on is skipped whenever it comes, so it is never text.
  enum class Skipping { kNothing, kString, kSequence, kMouseReportRest };

  void Decode(std::vector<InputEvent>& events);
  std::size_t SkipString(std::string_view input);
  std::size_t SkipSequence(std::string_view input);
  std::size_t SkipMouseReportRest(std::string_view input);
  // The click a report completes, if any.
  std::optional<console::Click> TakeMouseReport(const MouseReport& report);

  TextReader reader_;
  std::string pending_;
  Skipping skipping_ = Skipping::kNothing;
  std::optional<MouseReport> held_;  // pressed, not yet released
};

}  // namespace terminal
