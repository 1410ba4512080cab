// Clicks of the mouse, as the console hands them to the routines: each one is
// turned into the keys it stands for by whichever routine waits for keys at
// that moment, so the routines' own key handling needs to know nothing of it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

enum class ClickButton { kLeft, kMiddle, kRight, kWheelUp, kWheelDown };

// A button pressed and released on a cell of the screen, or the wheel turned
// over it. On a terminal larger than the screen the cell may lie outside
// 1-25, 1-80, in the margin around it.
struct Click {
  int row;
  int column;
  ClickButton button;
  friend bool operator==(const Click&, const Click&) = default;
};

// The key strings a click stands for, in order; none for a click that means
// nothing where it was made.
using ClickTranslator = std::function<std::vector<std::string>(const Click&)>;

// While it lives, PollKey turns clicks into keys through `translator`; the
// translator in effect before comes back when it goes.
class ClickKeys {
 public:
  explicit ClickKeys(ClickTranslator translator);
  ~ClickKeys();
  ClickKeys(const ClickKeys&) = delete;
  ClickKeys& operator=(const ClickKeys&) = delete;

 private:
  friend void QueueClickKeys(const Click& click);

  ClickTranslator translator_;
  ClickKeys* outer_;
};

// A dialog's or a panel's translator: a left click on one of the answers is
// that answer's key; any other left click is a key like any other there.
struct ClickAnswer {
  int row;
  int column;
  std::string key;
};
ClickTranslator AnswerClicks(std::vector<ClickAnswer> answers);

// The "Y" and the "N" of `text`, written from row, column.
std::vector<ClickAnswer> YesNoAnswers(int row, int column, std::string_view text);

// For PollKey: the keys of a click wait here, and the next polls take them
// before anything the backend holds. A click with no translator in effect
// gives none.
void QueueClickKeys(const Click& click);
std::optional<std::string> TakeClickKey();
void DiscardClickKeys();

}  // namespace console
