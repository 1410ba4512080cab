/*
 * Puts two events of different kinds back into a queue that already holds one: they come out
 * first, in the order given, and the emptied queue answers nullopt.
 */
#include "terminal/input/input_queue.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace terminal {
namespace {

TEST(InputQueueTest, EventsPutBackGoInFrontInTheirOrder) {
  InputQueue queue;
  queue.Add(std::string("c"));
  queue.PutBack({std::string("a"), console::Click{1, 2, console::ClickButton::kLeft}});
  EXPECT_EQ(queue.Next(), InputEvent(std::string("a")));
  EXPECT_EQ(queue.Next(), InputEvent(console::Click{1, 2, console::ClickButton::kLeft}));
  EXPECT_EQ(queue.Next(), InputEvent(std::string("c")));
  EXPECT_EQ(queue.Next(), std::nullopt);
}

}  // namespace
}  // namespace terminal
