// The environment a command starts with: the program's, with the menu's
// settings over it.
#include "terminal/os/environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(CommandEnvironment, SettingsOverTheProgramsOwn) {
  // The three names cover a setting that replaces a value, a name no setting touches and a name
  // the program does not have.
  setenv("QUORBELTA_TEST_SET", "before", 1);
  // This name is the replaced one with an X added, so matching names by prefix alone would lose
  // it.
  setenv("QUORBELTA_TEST_SETX", "kept", 1);
  unsetenv("QUORBELTA_TEST_NEW");
  const std::vector<std::string> entries =
      terminal::tty::EnvironmentWith({{"QUORBELTA_TEST_SET", "after"}, {"QUORBELTA_TEST_NEW", "1"}});
  // Counting whole entries shows a name left in twice: the old value must occur 0 times, the new
  // one once.
  const auto count = [&entries](const std::string& entry) {
    return std::count(entries.begin(), entries.end(), entry);
  };
  struct Case {
    const char* entry;
    long times;
  };
  for (const Case& c : {Case{"QUORBELTA_TEST_SET=after", 1}, Case{"QUORBELTA_TEST_SET=before", 0},
                        Case{"QUORBELTA_TEST_SETX=kept", 1}, Case{"QUORBELTA_TEST_NEW=1", 1}}) {
    EXPECT_EQ(count(c.entry), c.times) << c.entry;
  }
  EXPECT_EQ(std::getenv("QUORBELTA_TEST_NEW"), nullptr) << "the program's own stays as it was";
  unsetenv("QUORBELTA_TEST_SET");
  unsetenv("QUORBELTA_TEST_SETX");
}

}  // namespace
