/*
 * Holds decoded events first in, first out. Add settles what a report means by whether one is
 * expected at that moment; Next takes from the front, PutBack returns events there, and DropClicks
 * and Count start at a position counted from it.
 */
#include "terminal/input/input_queue.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace terminal {
namespace {

// Whether `event` is the key string `key`.
bool IsKey(const InputEvent& event, std::string_view key) {
  const auto* string = std::get_if<std::string>(&event);
  return string != nullptr && *string == key;
}

}  // namespace

void InputQueue::Add(InputEvent event) {
  if (auto* report = std::get_if<CursorReport>(&event); report != nullptr && !expectReport_) {
    // Unasked for, a report with an empty key is dropped.
    if (!report->key.empty()) events_.emplace_back(std::move(report->key));
    return;
  }
  if (std::holds_alternative<AttributesReport>(event)) {
    if (!expectReport_) return;
    // The answer itself is still queued, but a cursor report after it is a key again.
    expectReport_ = false;
  }
  events_.push_back(std::move(event));
}

void InputQueue::Add(std::vector<InputEvent> events) {
  // One by one, as an attributes report changes how later events of the same batch are taken.
  for (InputEvent& event : events) Add(std::move(event));
}

std::optional<InputEvent> InputQueue::Next() {
  if (events_.empty()) return std::nullopt;
  InputEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void InputQueue::PutBack(std::deque<InputEvent> events) {
  // With C waiting, putting back A and B gives A, B, C.
  events_.insert(events_.begin(), std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
}

void InputQueue::DropClicks(std::size_t first) {
  // Moving an iterator past the end would be undefined.
  if (first >= events_.size()) return;
  events_.erase(std::remove_if(events_.begin() + static_cast<std::ptrdiff_t>(first), events_.end(),
                               [](const InputEvent& event) { return std::holds_alternative<console::Click>(event); }),
                events_.end());
}

std::size_t InputQueue::Count(std::string_view key, std::size_t first) const {
  if (first >= events_.size()) return 0;
  return static_cast<std::size_t>(std::count_if(events_.begin() + static_cast<std::ptrdiff_t>(first),
                                                events_.end(),
                                                [key](const InputEvent& event) { return IsKey(event, key); }));
}

}  // namespace terminal
