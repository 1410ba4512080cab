#include "terminal/os/error_message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using terminal::tty::BrokenBetweenWords;

TEST(ErrorMessage, BrokenBetweenWordsToFitTheWidth) {
  struct Case {
    const char* message;
    std::size_t width;
    const char* broken;
  };
  const Case cases[] = {
      {"quorbelta: short", 80, "quorbelta: short"},
      {"one two three", 13, "one two three"},
      {"one two three", 12, "one two\nthree"},
      {"one two three", 7, "one two\nthree"},
      {"one two three", 6, "one\ntwo\nthree"},
      // A word longer than a line, a path say, stands whole on a line of its own.
      {"see /a/long/path now", 8, "see\n/a/long/path\nnow"},
      // Each line of the message is broken by itself.
      {"one two\nthree four five", 10, "one two\nthree four\nfive"},
      // A character of UTF-8 takes one column.
      {"caf\xC3\xA9 caf\xC3\xA9", 9, "caf\xC3\xA9 caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrokenBetweenWords(c.message, c.width), c.broken) << c.message << " in " << c.width;
  }
}

}  // namespace
