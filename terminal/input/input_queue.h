// The events decoded and not yet taken, in the order they came, and what the
// program does with them besides taking them one by one.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "terminal/input/input_event.h"

namespace terminal {

class InputQueue {
 public:
  // Queues what the decoder gave. Once a cursor report is expected, every
  // report is one, not a key, until the answer to the device attributes
  // query (asked after the position) closes the answers: the reports before
  // it may be answers to a query someone else left unread. Unasked for, a
  // report is its key, and the attributes' answer is nothing.
  void Add(InputEvent event);
  void Add(std::vector<InputEvent> events);
  void ExpectCursorReport() { expectReport_ = true; }
  bool ExpectingCursorReport() const { return expectReport_; }

  std::optional<InputEvent> Next();
  bool Empty() const { return events_.empty(); }
  std::size_t Size() const { return events_.size(); }
  // Events taken but not acted on go back in front of those still waiting,
  // in their order.
  void PutBack(std::deque<InputEvent> events);
  void Clear() { events_.clear(); }

  // Whether the key string `key` waits, from the `first` waiting event on
  // (0: the oldest).
  bool Waiting(std::string_view key, std::size_t first) const { return Count(key, first) > 0; }
  // Forgets the clicks from the `first` waiting event on.
  void DropClicks(std::size_t first);
  // How often the key string `key` waits from the `first` waiting event on.
  std::size_t Count(std::string_view key, std::size_t first) const;

 private:
  std::deque<InputEvent> events_;
  bool expectReport_ = false;
};

}  // namespace terminal
