/*
 * Turns a click into key strings through the innermost live ClickKeys object and queues them first
 * in, first out; they stay queued after that object goes.
 */
#include "console/click.h"

#include <deque>
#include <utility>

namespace console {
namespace {

ClickKeys* innermost = nullptr;
std::deque<std::string> waitingKeys;

}  // namespace

ClickKeys::ClickKeys(ClickTranslator translator)
    : translator_(std::move(translator)), outer_(innermost) {
  innermost = this;
}

// Objects must go in reverse order of creation, or innermost could be left pointing at a destroyed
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

}  // namespace console
