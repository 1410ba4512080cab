// Feeds the key decoder, and the input queue after it, terminal bytes cut
// into chunks, with quiet times between them, and holds them to three
// things: every key they give is a key string the PC keyboard can give; the
// keys are the same however the bytes were cut, as long as the quiet times
// that end a sequence fall in the same places; and once the input has been
// quiet for the escape timeout nothing is left waiting.
//
// Input: one byte of options (bit 0: a cursor report is expected; bits 1
// and 2: the character set text comes in), then chunks, each a length byte
// (1 to 64 bytes follow), a quiet-time byte and the bytes.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "fuzz/fuzz_input.h"
#include "terminal/input/input_queue.h"
#include "terminal/input/key_decoder.h"
#include "terminal/os/iconv_converter.h"

namespace {

using terminal::KeyDecoder;
namespace keys = console::keys;
using std::chrono::milliseconds;

// The scan codes of the extended keys a poll reports.
constexpr auto kReported = [] {
  std::array<bool, 256> reported{};
  const auto range = [&](int first, int last) {
    for (int code = first; code <= last; ++code) reported[static_cast<std::size_t>(code)] = true;
  };
  range(keys::kCtrl2, keys::kCtrl2);
  range(keys::kShiftTab, keys::kShiftTab);
  range(keys::kAltQ, keys::kAltP);
  range(keys::kAltA, keys::kAltL);
  range(keys::kAltZ, keys::kAltM);
  range(keys::kF1, keys::kF10);
  range(keys::kHome, keys::kPageUp);
  range(keys::kLeft, keys::kLeft);
  range(keys::kRight, keys::kRight);
  range(keys::kEnd, keys::kDelete);
  range(keys::kShiftF1, keys::kAltF10);
  range(114, 114);  // Ctrl with Print Screen
  range(keys::kCtrlLeft, keys::kCtrlHome);
  range(keys::kAlt1, keys::kAltEquals);
  range(keys::kCtrlPageUp, keys::kCtrlPageUp);
  range(keys::kF11, keys::kAltF12);
  return reported;
}();

[[noreturn]] void Fail(const char* what, const std::string& key) {
  std::fprintf(stderr, "%s:", what);
  for (unsigned char c : key) std::fprintf(stderr, " %d", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

void CheckWellFormed(const std::string& key) {
  // The empty string is what a poll gives for a key it does not report.
  if (key.empty()) return;
  if (key.size() == 1) {
    if (key[0] == '\0') Fail("a one-character key of code 0", key);
    return;
  }
  if (key.size() != 2 || key[0] != '\0') Fail("a key string of no known form", key);
  if (!kReported[static_cast<unsigned char>(key[1])]) Fail("an extended key no poll reports", key);
}

// The events in order: keys as their strings, clicks and cursor reports
// written so that no key string looks like them.
struct Outcome {
  std::vector<std::string> events;
};

// The decoder feeding the queue, as the terminal's input has them.
struct Input {
  KeyDecoder decoder;
  terminal::InputQueue queue;

  void Feed(const std::string& bytes) { queue.Add(decoder.Feed(bytes)); }
  void TimePassed(milliseconds quiet) { queue.Add(decoder.TimePassed(quiet)); }
};

void TakeEvents(Input& input, Outcome& outcome) {
  std::size_t waiting = input.queue.Size();
  while (!input.queue.Empty()) {
    if (waiting-- == 0) Fail("more events than were said to wait", {});
    std::optional<terminal::InputEvent> event = input.queue.Next();
    if (!event) Fail("a queue not empty without an event", {});
    if (auto* key = std::get_if<std::string>(&*event)) {
      CheckWellFormed(*key);
      outcome.events.push_back(std::move(*key));
    } else if (const auto* click = std::get_if<console::Click>(&*event)) {
      if (click->row < 1 || click->column < 1) Fail("a click outside the terminal", {});
      outcome.events.push_back("click " + std::to_string(static_cast<int>(click->button)) + " at " +
                               std::to_string(click->row) + "," + std::to_string(click->column));
    } else if (const auto* report = std::get_if<terminal::CursorReport>(&*event)) {
      if (report->row < 1 || report->column < 1) Fail("a cursor report outside the terminal", {});
      CheckWellFormed(report->key);
      outcome.events.push_back("cursor at " + std::to_string(report->row) + "," +
                               std::to_string(report->column));
    } else {
      outcome.events.push_back("attributes");
    }
  }
  if (input.queue.Next()) Fail("an event from an empty queue", {});
  if (waiting != 0) Fail("fewer events than were said to wait", {});
}

// A quiet end: time passes that ends any sequence, and nothing may wait.
void EndQuietly(Input& input, milliseconds quiet, Outcome& outcome) {
  input.TimePassed(quiet);
  if (input.decoder.Pending()) Fail("still pending after the escape timeout", {});
  TakeEvents(input, outcome);
}

struct Chunk {
  std::string bytes;
  milliseconds quiet;  // after the chunk
};

milliseconds QuietOf(std::uint8_t code) {
  const auto timeout = terminal::kEscapeTimeout.count();
  // Mostly short pauses inside a burst, now and then one that ends it.
  if (code < 224) return milliseconds(code * timeout / 224);
  return milliseconds(timeout + (code - 224) * 20);
}

// The character sets a terminal's text may come in.
constexpr const char* kCharacterSets[] = {nullptr, "ISO-8859-1", "ANSI_X3.4-1968", "CP1252"};

Input MakeInput(int characterSet, bool expectReport) {
  Input input{kCharacterSets[characterSet] == nullptr
                  ? KeyDecoder()
                  : KeyDecoder(terminal::TextReader(kCharacterSets[characterSet], terminal::tty::OpenConverter)),
              {}};
  if (expectReport) input.queue.ExpectCursorReport();
  return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzInput input(data, size);
  const std::uint8_t options = input.Byte();
  const bool expectReport = (options & 1) != 0;
  const int characterSet = (options >> 1) & 3;
  std::vector<Chunk> chunks;
  while (!input.Empty()) {
    const auto length = static_cast<std::size_t>(input.InRange(1, 64));
    const milliseconds quiet = QuietOf(input.Byte());
    chunks.push_back({input.Bytes(length), quiet});
  }

  // As cut: chunk by chunk, keys taken now and then.
  Input cut = MakeInput(characterSet, expectReport);
  Outcome asCut;
  for (const Chunk& chunk : chunks) {
    cut.Feed(chunk.bytes);
    if (chunk.quiet >= terminal::kEscapeTimeout) {
      EndQuietly(cut, chunk.quiet, asCut);
    } else {
      cut.TimePassed(chunk.quiet);
      if (chunk.bytes.size() % 3 == 0) TakeEvents(cut, asCut);
    }
  }
  EndQuietly(cut, terminal::kEscapeTimeout, asCut);

  // Whole: each burst between quiet ends in one piece.
  Input whole = MakeInput(characterSet, expectReport);
  Outcome asWhole;
  std::string burst;
  for (const Chunk& chunk : chunks) {
    burst += chunk.bytes;
    if (chunk.quiet >= terminal::kEscapeTimeout) {
      whole.Feed(burst);
      burst.clear();
      EndQuietly(whole, chunk.quiet, asWhole);
    }
  }
  whole.Feed(burst);
  EndQuietly(whole, terminal::kEscapeTimeout, asWhole);

  if (asCut.events != asWhole.events) Fail("the events depend on how the bytes were cut", {});
  return 0;
}
