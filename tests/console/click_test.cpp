/*
 * Checks how mouse clicks become keys. A click queued in the backend is met by PollKey, put
 * through the translator of the innermost living ClickKeys, and its keys are then handed out one
 * per poll. The last test calls a translator directly, without console or backend.
 */
#include "console/click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/memory_backend.h"

namespace {

using console::Click;
using console::AnswerClicks;
using console::ClickButton;
using console::ClickKeys;
using console::YesNoAnswers;
using Keys = std::vector<std::string>;

class ClickKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console::ResetScreen();
    console::Attach(backend);
  }

  Keys Poll(int times) {
    Keys keys;
    for (int poll = 0; poll < times; ++poll) keys.push_back(PollKey());
    return keys;
  }

  testing_support::MemoryBackend backend;
};

// Gives the clicked row as that many "r" keys, then the column as a digit.
Keys RowsAndColumn(const Click& click) {
  Keys keys(static_cast<std::size_t>(click.row), "r");
  keys.push_back(std::to_string(click.column));
  return keys;
}

// The click at row 3, column 7 becomes r, r, r, 7. Six polls therefore need only three from the
// backend: one for a, one for the click, one for b.
TEST_F(ClickKeysTest, ClickKeysComeBeforeLaterKeys) {
  const ClickKeys clicks(RowsAndColumn);
  backend.Type({"a"});
  backend.Click(3, 7);
  backend.Type({"b"});
  EXPECT_EQ(Poll(6), (Keys{"a", "r", "r", "r", "7", "b"}));
  EXPECT_EQ(backend.polls, 3) << "the click's keys waited in the console, not in the backend";
}

// The click still uses up a poll, so b arrives with the second one.
TEST_F(ClickKeysTest, AClickThatMeansNothingIsAnEmptyPoll) {
  const ClickKeys clicks([](const Click&) { return Keys{}; });
  backend.Click(3, 7);
  backend.Type({"b"});
  EXPECT_EQ(Poll(2), (Keys{"", "b"}));
}

// All four clicks are queued before any translator exists, yet each is translated by the one in
// effect when it is polled. Leaving the inner block puts the outer translator back in force.
TEST_F(ClickKeysTest, InnermostTranslatorIsInEffect) {
  backend.Click(1, 1);  // no translator yet: nothing
  backend.Click(1, 2);
  backend.Click(1, 3);
  backend.Click(1, 4);
  EXPECT_EQ(Poll(1), Keys{""});
  const ClickKeys outer([](const Click& click) { return Keys{"outer" + std::to_string(click.column)}; });
  EXPECT_EQ(Poll(1), Keys{"outer2"});
  {
    const ClickKeys inner([](const Click& click) { return Keys{"inner" + std::to_string(click.column)}; });
    EXPECT_EQ(Poll(1), Keys{"inner3"});
  }
  EXPECT_EQ(Poll(1), Keys{"outer4"});
}

TEST_F(ClickKeysTest, AFreshBackendStartsWithNoClickKeysWaiting) {
  const ClickKeys clicks(RowsAndColumn);
  backend.Click(2, 5);
  // Takes the first of r, r, 5; the two keys left over must not reach the next backend.
  EXPECT_EQ(Poll(1), Keys{"r"});
  testing_support::MemoryBackend other;
  other.Type({"x"});
  console::Attach(other);
  EXPECT_EQ(Poll(1), Keys{"x"});
}

TEST(AnswerClicks, TheLettersShownAnswerAnyOtherClickIsAKey) {
  constexpr ClickButton kLeft = ClickButton::kLeft;
  // The text starts at column 37, so Y, two characters in, is at 39, the slash at 41 and N at 43.
  const console::ClickTranslator quit = AnswerClicks(YesNoAnswers(11, 37, "  Y / N  "));
  EXPECT_EQ(quit({11, 39, kLeft}), Keys{"Y"});
  EXPECT_EQ(quit({11, 43, kLeft}), Keys{"N"});
  EXPECT_EQ(quit({11, 41, kLeft}), Keys{" "});
  EXPECT_EQ(quit({11, 38, kLeft}), Keys{" "});
  EXPECT_EQ(quit({2, 3, kLeft}), Keys{" "});
  // Only the left button answers; other buttons give no key, even on a letter.
  EXPECT_EQ(quit({11, 39, ClickButton::kRight}), Keys{});
  EXPECT_EQ(quit({11, 39, ClickButton::kWheelDown}), Keys{});
  EXPECT_EQ(AnswerClicks({})({9, 9, kLeft}), Keys{" "});
}

}  // namespace
