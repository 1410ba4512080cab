/*
 * Checks how a command line reaches the interpreter: which program is chosen, what arguments and
 * environment it gets, and what the user sees when it cannot run. The in-memory backend records
 * each command instead of starting it, so the tests read its lists afterwards. COMSPEC, the
 * working directory and the remembered start directory belong to the whole process, which is why
 * the fixture puts them back after each test.
 */
#include "console/command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/memory_backend.h"
#include "tests/support/screen_text.h"

namespace {

using testing_support::ProgramEnded;
using testing_support::RowText;

// Keeps COMSPEC and the working directory as the test found them.
class CommandTest : public ::testing::Test {
 protected:
  // COMSPEC is copied before setenv replaces it, since the pointer from getenv may not outlive
  // that call.
  void SetUp() override {
    if (const char* value = std::getenv("COMSPEC")) savedComspec_ = value;
    savedDirectory_ = std::filesystem::current_path();
    console::ResetScreen();
    console::Attach(backend);
    backend.afterDiscard = {"x"};  // the key a failure report waits for
    setenv("COMSPEC", "/bin/interpreter", 1);
  }
  void TearDown() override {
    std::filesystem::current_path(savedDirectory_);
    if (savedComspec_) {
      setenv("COMSPEC", savedComspec_->c_str(), 1);
    } else {
      // A variable that was unset must become unset again, as unset and empty are different
      // states.
      unsetenv("COMSPEC");
    }
    // Has to follow the return to the saved directory, because it notes the directory current at
    // the time of the call.
    console::RememberStartDirectory();
  }

  static console::ScreenModel& Screen() { return console::Screen(); }

  // Runs the command and returns the exit status if the program ended.
  std::optional<int> Run(const std::string& text) {
    // The end of the program arrives as an exception, so a test can look at the screen afterwards;
    // nullopt means RunCommand returned normally.
    try {
      RunCommand(text);
    } catch (const ProgramEnded& ended) {
      return ended.status;
    }
    return std::nullopt;
  }

  testing_support::MemoryBackend backend;

 private:
  std::optional<std::string> savedComspec_;
  std::filesystem::path savedDirectory_;
};

TEST_F(CommandTest, GivesSlashCAndTheTextAsOneArgument) {
  // Backslashes, wildcards, repeated blanks, quotes and shell operators must all come through
  // unsplit and unescaped.
  for (const std::string text : {"md c:\\starq", "\\stq\\sq c:\\games\\starq\\",
                                 "\\prs\\mind *.txt -cm", "  two  blanks \"quoted\" ;&|"}) {
    backend.commands.clear();
    EXPECT_EQ(Run(text), std::nullopt);
    ASSERT_EQ(backend.commands.size(), 1u);
    EXPECT_EQ(backend.commands[0], (std::vector<std::string>{"/bin/interpreter", "/C", text}));
  }
}

TEST_F(CommandTest, CommandsAreToldTheMenuRunsThem) {
  EXPECT_EQ(Run("md c:\\x"), std::nullopt);
  ASSERT_EQ(backend.environments.size(), 1u);
  EXPECT_EQ(backend.environments[0], (console::CommandEnvironment{{kStartedByMenu, "1"}}));
}

// A relative path with a blank in it is neither resolved nor split.
TEST_F(CommandTest, ComspecIsTakenAsItStands) {
  setenv("COMSPEC", "relative dir/my shell", 1);
  EXPECT_EQ(console::FindInterpreter(backend).path, "relative dir/my shell");
  setenv("COMSPEC", "/bin/sh", 1);
  EXPECT_EQ(Run("md x"), std::nullopt);
  ASSERT_EQ(backend.commands.size(), 1u);
  EXPECT_EQ(backend.commands[0], (std::vector<std::string>{"/bin/sh", "/C", "md x"}));
}

TEST_F(CommandTest, WithoutComspecCommandComInTheStartDirectory) {
  unsetenv("COMSPEC");
  // Canonical, because the working directory is reported with symbolic links resolved and the
  // temporary directory may be reached through one.
  const std::filesystem::path start =
      std::filesystem::canonical(std::filesystem::temp_directory_path());
  std::filesystem::current_path(start);
  console::RememberStartDirectory();
  // Moves away after the start directory is noted, so that a lookup in the current directory would
  // give a different path.
  std::filesystem::current_path("/");

  EXPECT_EQ(console::FindInterpreter(backend).path, (start / "COMMAND.COM").string());
  EXPECT_EQ(Run("md c:\\x"), std::nullopt);
  ASSERT_EQ(backend.commands.size(), 1u);
  EXPECT_EQ(backend.commands[0][0], (start / "COMMAND.COM").string());
}

// The root already ends in a slash, and joining the name must not double it.
TEST_F(CommandTest, StartDirectoryAtTheRoot) {
  unsetenv("COMSPEC");
  std::filesystem::current_path("/");
  console::RememberStartDirectory();
  EXPECT_EQ(console::FindInterpreter(backend).path, "/COMMAND.COM");
}

TEST_F(CommandTest, Of124CharactersRunsOf125Ends) {
  // Six characters of command and 118 of name make 124, the longest text allowed.
  const std::string longest = "md c:\\" + std::string(118, 'a');
  ASSERT_EQ(longest.size(), kMaxCommandLength);
  EXPECT_EQ(Run(longest), std::nullopt);
  ASSERT_EQ(backend.commands.size(), 1u);
  EXPECT_EQ(backend.commands[0][2], longest);

  // Emptied so that the check below sees only what the longer command would add.
  backend.commands.clear();
  Locate(5, 1);
  EXPECT_EQ(Run(longest + "a"), 1);
  EXPECT_TRUE(backend.commands.empty()) << "nothing may run";
  // The message appears on the row below the cursor, which was put on row 5.
  EXPECT_EQ(RowText(Screen(), 6, 1, 21), "Illegal function call");
}

TEST_F(CommandTest, TextCursorShownWhileTheCommandRuns) {
  std::vector<console::TextCursor> during;
  // Called while the command runs, this notes the cursor shape at that moment; RunCommand hides
  // the cursor again before it returns.
  backend.commandOutput = [&](console::ScreenModel& screen) { during.push_back(screen.Shape()); };
  SetColour(2, 1);
  Locate(3, 4);
  PrintText("kept");

  RunCommand("md c:\\x");

  EXPECT_EQ(during, (std::vector<console::TextCursor>{console::TextCursor::kUnderline}));
  EXPECT_EQ(Screen().Shape(), console::TextCursor::kHidden);
  EXPECT_EQ(RowText(Screen(), 3, 4, 7), "kept") << "nothing is cleared";
}

// Both outcomes end the program with status 1 and differ only in the message. From row 10 the
// message lands on row 11 and the key prompt on row 13.
TEST_F(CommandTest, InterpreterThatCannotStartFails) {
  struct Case {
    console::CommandOutcome outcome;
    std::string message;
  };
  for (const Case& c : {Case{console::CommandOutcome::kCannotStart, "Illegal function call"},
                        Case{console::CommandOutcome::kNoMemory, "Out of memory"}}) {
    console::ResetScreen();
    // Each case ends in a report that waits for a key, so each needs its own.
    backend.afterDiscard = {"x"};
    backend.commandResult.outcome = c.outcome;
    Locate(10, 1);

    EXPECT_EQ(Run("md c:\\x"), 1) << c.message;

    // The four extra columns take in " in ", which follows the message; what comes after it is not
    // compared.
    EXPECT_EQ(RowText(Screen(), 11, 1, static_cast<int>(c.message.size()) + 4), c.message + " in ");
    EXPECT_EQ(RowText(Screen(), 13, 1, 31), "Hit any key to return to system");
  }
}

}  // namespace
