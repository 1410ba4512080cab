/*
 * Turns mouse clicks into key strings and holds them in one queue until they are polled. ClickKeys
 * objects form a chain through outer_, and the innermost one translates a click at the moment it
 * is queued. PollKey takes one key per call from this queue before it asks the backend, and Attach
 * empties it.
 */
#include "console/click.h"

#include <deque>
#include <utility>

namespace console {
namespace {

ClickKeys* innermost = nullptr;
std::deque<std::string> waitingKeys;

// What a click that answers nothing gives in a dialog: a key the dialogs
// take as they take any key they do not answer to.
const std::string kOtherKey = " ";

}  // namespace

ClickKeys::ClickKeys(ClickTranslator translator)
    : translator_(std::move(translator)), outer_(innermost) {
  innermost = this;
}

// Objects must go in the reverse order of their making, or innermost is left pointing at a dead
// one.
ClickKeys::~ClickKeys() { innermost = outer_; }

void QueueClickKeys(const Click& click) {
  if (innermost == nullptr) return;
  for (std::string& key : innermost->translator_(click)) waitingKeys.push_back(std::move(key));
}

std::optional<std::string> TakeClickKey() {
  if (waitingKeys.empty()) return std::nullopt;
  std::string key = std::move(waitingKeys.front());
  waitingKeys.pop_front();
  return key;
}

void DiscardClickKeys() { waitingKeys.clear(); }

ClickTranslator AnswerClicks(std::vector<ClickAnswer> answers) {
  return [answers = std::move(answers)](const Click& click) -> std::vector<std::string> {
    if (click.button != ClickButton::kLeft) return {};
    for (const ClickAnswer& answer : answers) {
      if (click.row == answer.row && click.column == answer.column) return {answer.key};
    }
    return {kOtherKey};
  };
}

std::vector<ClickAnswer> YesNoAnswers(int row, int column, std::string_view text) {
  std::vector<ClickAnswer> answers;
  for (const char letter : {'Y', 'N'}) {
    // The first match, counted from 0: for "(Y/N)" written from column 10, Y answers at 11 and N
    // at 13.
    const std::size_t at = text.find(letter);
    if (at != std::string_view::npos) {
      answers.push_back({row, column + static_cast<int>(at), std::string(1, letter)});
    }
  }
  return answers;
}

}  // namespace console
