// Turns the bytes a terminal sends into key strings. Free of clocks and I/O:
// the terminal feeds it bytes and tells it how long the input has been quiet.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "terminal/input/text_reader.h"

namespace terminal {

inline constexpr auto kEscapeTimeout = std::chrono::milliseconds(50);

// A mouse button pressed and released again, or a turn of the wheel, as SGR
// mouse reports give them: the button code without the bits of Shift, Alt
// and Ctrl (0, 1, 2: left, middle, right; 64, 65: the wheel up and down),
// and the terminal cell where it was pressed, counted from 1.
struct MouseClick {
  int button;
  int row;
  int column;
  friend bool operator==(const MouseClick&, const MouseClick&) = default;
};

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

  // The next key string. A click takes its place in the order of the keys
  // once its button is released, so that no report of it is left unread:
  // NextKey gives the empty string for it, and then TakeMouseClick the click.
  // Motion and the reports of the older encodings give nothing.
  std::optional<std::string> NextKey();
  std::optional<MouseClick> TakeMouseClick() { return std::exchange(click_, std::nullopt); }
  bool HasKey() const { return !keys_.empty(); }
  void DiscardKeys() {
    keys_.clear();
    click_.reset();
    held_.reset();
  }
  // How many keys wait, and whether `key` is among them from the `first`
  // waiting one on (0: the oldest).
  std::size_t KeysWaiting() const { return keys_.size(); }
  bool Waiting(std::string_view key, std::size_t first = 0) const;
  // Forgets the clicks from the `first` waiting key on, and a button held.
  void DropClicks(std::size_t first);

  // While set, CSI row ; column R is a cursor position report, not a key.
  void ExpectCursorReport(bool expect) { expectReport_ = expect; }
  std::optional<std::pair<int, int>> TakeCursorReport();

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
  struct Input {
    std::string key;
    std::optional<MouseClick> click;
  };

  void TakeMouseReport(const MouseClick& report, bool press);

  std::deque<Input> keys_;
  std::optional<MouseClick> click_;
  std::optional<MouseClick> held_;  // pressed, not yet released
  bool expectReport_ = false;
  std::optional<std::pair<int, int>> report_;
};

}  // namespace terminal
