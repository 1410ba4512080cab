/*
 * Checks the environment built for a program in a demo session: a few of the visitor's variables
 * pass if name and value are acceptable, and fixed entries made from the session's places follow
 * them.
 */
#include "demo/environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace demo {
namespace {

const SessionPlaces kPlaces{"/disk/COMMAND.COM", "/run/user/1/quorbelta-demo-x", 4096};

// Matches whole entries, so a variable present with another value counts as absent. PATH is such a
// case: the result has one, but not the visitor's.
bool Has(const std::vector<std::string>& environment, const std::string& entry) {
  return std::find(environment.begin(), environment.end(), entry) != environment.end();
}

TEST(DemoEnvironment, KeepsTheTerminalAndLocaleOnly) {
  struct Case {
    std::string given;
    bool kept;
  };
  // Refusals by value matter as much as those by name: LANG with a slash, TERM with a semicolon
  // and a bare TERM without "=" are dropped although their names are admitted.
  const Case cases[] = {
      {"TERM=xterm-256color", true},
      {"COLORTERM=truecolor", true},
      {"NO_COLOR=1", true},
      {"LANG=de_DE.UTF-8", true},
      {"LC_CTYPE=de_DE@euro", true},
      {"LC_ALL=C", true},
      {"COMSPEC=/bin/sh", false},
      {"PATH=/home/visitor/bin", false},
      {"QUORBELTA_DRIVES=/etc", false},
      {"QUORBELTA_DRIVES_QUOTA=99999999", false},
      {"QUORBELTA_DRIVE=D", false},
      {"QUORBELTA_CD_C=/x", false},
      {"QUORBELTA_MENU=1", false},
      {"BASH_ENV=/tmp/x", false},
      {"LD_PRELOAD=/tmp/x.so", false},
      {"LC_=x", false},
      {"LC_lower=C", false},
      {"LANG=/tmp/locale", false},
      {"TERM=xterm;sh", false},
      {"TERM", false},
  };
  for (const Case& one : cases) {
    const auto environment = ProgramEnvironment({one.given}, kPlaces);
    EXPECT_EQ(Has(environment, one.given), one.kept) << one.given;
  }
}

TEST(DemoEnvironment, TheSessionsPlacesWhateverWasGiven) {
  const auto environment = ProgramEnvironment(
      {"COMSPEC=/bin/sh", "HOME=/root", "PATH=.", "TERM=vt100", "TERM=xterm;sh"}, kPlaces);
  const std::vector<std::string> expected = {
      "TERM=vt100",
      "PATH=/usr/bin:/bin",
      "HOME=/run/user/1/quorbelta-demo-x",
      "COMSPEC=/disk/COMMAND.COM",
      "QUORBELTA_DRIVES=/run/user/1/quorbelta-demo-x",
      "QUORBELTA_DRIVES_QUOTA=4096",
  };
  // Comparing the whole list also fixes the order and shows that COMSPEC, HOME and PATH are
  // replaced, not given twice.
  EXPECT_EQ(environment, expected);
}

}  // namespace
}  // namespace demo
