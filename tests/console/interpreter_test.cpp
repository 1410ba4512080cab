/*
 * Checks the search for a command interpreter on a real temporary directory tree: COMSPEC first,
 * then the remembered start directory, then a disk directory found from the remembered program
 * directory. The search yields a path, whether it is usable, and a text with the reason for each
 * place passed over. The prompt note and the note left after a failed start carry the same
 * reasons, so the expected strings repeat that wording. COMSPEC and the remembered directories
 * belong to the whole process, so the fixture sets them up and puts them back around each test.
 */
#include "console/interpreter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "console/command.h"
#include "console/console.h"
#include "tests/support/memory_backend.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMissing = "No such file or directory";

// A scratch tree with a start directory, an installed program
// (prefix/bin, prefix/share/quorbelta/disk), a build that is not installed
// (source/build, source/disk) and one outside the source tree
// (elsewhere/build, with its link to source/disk); COMSPEC unset. Puts the working
// directory, COMSPEC and the remembered directories back afterwards. The
// backend looks each one up in the tree.
class InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because the pointer from getenv need not survive the
    // unsetenv that follows.
    if (const char* value = std::getenv("COMSPEC")) savedComspec_ = value;
    unsetenv("COMSPEC");
    savedDirectory_ = fs::current_path();
    // mkdtemp writes the chosen name over the X's, so this must be a modifiable string, and it
    // holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "quorbelta-interpreter-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Links are resolved here so that paths compare equal as strings even where the temporary
    // directory is itself reached through a link.
    root_ = fs::canonical(pattern);
    for (const char* directory : {"start", "prefix/bin", "prefix/share/quorbelta/disk", "source/build",
                                  "source/disk", "elsewhere/bin", "elsewhere/build"}) {
      fs::create_directories(root_ / directory);
    }
    // A build directory outside the source tree links to the source's disk.
    fs::create_directory_symlink(root_ / "source/disk", root_ / "elsewhere/build/disk");
    // RememberStartDirectory takes the working directory of the moment, hence the step in and out.
    // The tests then run from elsewhere, which shows that the search uses the remembered directory
    // and not the current one.
    fs::current_path(root_ / "start");
    console::RememberStartDirectory();
    fs::current_path(savedDirectory_);
    console::Attach(backend_);
  }
  // The working directory goes back first, because RememberStartDirectory reads it and the tree is
  // about to be removed.
  void TearDown() override {
    fs::current_path(savedDirectory_);
    if (savedComspec_) {
      setenv("COMSPEC", savedComspec_->c_str(), 1);
    } else {
      unsetenv("COMSPEC");
    }
    console::RememberStartDirectory();
    console::RememberProgramDirectory({});
    fs::remove_all(root_);
  }

  // Creates missing parents too, as for elsewhere/disk, which SetUp does not make. The mode is set
  // explicitly since the stream creates the file without execute permission; passing 0644 gives a
  // file that is present but cannot be run.
  fs::path Interpreter(const std::string& where, mode_t mode = 0755) {
    const fs::path path = root_ / where / "COMMAND.COM";
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    ::chmod(path.c_str(), mode);
    return path;
  }

  fs::path root_;
  testing_support::MemoryBackend backend_;

 private:
  std::optional<std::string> savedComspec_;
  fs::path savedDirectory_;
};

TEST_F(InterpreterTest, SearchOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> interpreters;  // where a COMMAND.COM lies
    std::string programDirectory;           // where the executable lies
    std::string expected;                   // where the chosen one lies
  };
  // The installed disk is found from prefix/bin as prefix/share/quorbelta/disk, and a build's disk
  // from source/build as its neighbour source/disk. In the last case elsewhere/build has both a
  // disk link inside it and a neighbour elsewhere/disk: the link wins, and the expected path keeps
  // the link's name instead of its target.
  const std::vector<Case> cases = {
      {"the start directory first", {"start", "prefix/share/quorbelta/disk"}, "prefix/bin", "start"},
      {"then the installed disk", {"prefix/share/quorbelta/disk", "source/disk"}, "prefix/bin",
       "prefix/share/quorbelta/disk"},
      {"a build beside its disk", {"source/disk"}, "source/build", "source/disk"},
      {"an installed disk before the build's", {"prefix/share/quorbelta/disk"}, "prefix/bin",
       "prefix/share/quorbelta/disk"},
      {"a build elsewhere, through its link", {"source/disk", "elsewhere/disk"}, "elsewhere/build",
       "elsewhere/build/disk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& where : c.interpreters) Interpreter(where);
    console::RememberProgramDirectory(root_ / c.programDirectory);
    const console::Interpreter found = console::FindInterpreter(backend_);
    EXPECT_TRUE(found.usable);
    EXPECT_EQ(found.path, (root_ / c.expected / "COMMAND.COM").string());
    // The cases share one tree, so a COMMAND.COM left in start would win every later search.
    for (const std::string& where : c.interpreters) fs::remove(root_ / where / "COMMAND.COM");
  }
}

TEST_F(InterpreterTest, ComspecWinsEvenWhenItCannotRun) {
  Interpreter("start");
  setenv("COMSPEC", "/no/such/shell", 1);
  // A runnable interpreter lies in start, yet a set COMSPEC ends the search: its path is returned
  // as unusable, and it alone is named as passed over.
  const console::Interpreter found = console::FindInterpreter(backend_);
  EXPECT_EQ(found.path, "/no/such/shell");
  EXPECT_FALSE(found.usable);
  EXPECT_EQ(found.passedOver, "COMSPEC=/no/such/shell: " + std::string(kMissing));
}

TEST_F(InterpreterTest, NamesEachOnePassedOverAndWhy) {
  Interpreter("start", 0644);
  console::RememberProgramDirectory(root_ / "elsewhere/bin");
  const console::Interpreter found = console::FindInterpreter(backend_);
  EXPECT_FALSE(found.usable);
  const std::string installed = (root_ / "elsewhere/share/quorbelta/disk/COMMAND.COM").string();
  EXPECT_EQ(found.path, installed) << "the last one looked for is what fails to start";
  // Reasons stand in search order, joined by semicolons. The start directory's candidate is shown
  // relative to it, the installed one by its full path.
  EXPECT_EQ(found.passedOver, "COMSPEC is not set; ./COMMAND.COM: Permission denied; " + installed +
                                  ": " + std::string(kMissing));

  fs::remove(root_ / "start/COMMAND.COM");
  // A directory normally has execute permission, so a check of that alone would accept it; it
  // needs a reason of its own.
  fs::create_directory(root_ / "start/COMMAND.COM");
  EXPECT_EQ(console::FindInterpreter(backend_).passedOver,
            "COMSPEC is not set; ./COMMAND.COM: Is a directory; " + installed + ": " + std::string(kMissing));
}

// After the endings that print lines for the prompt: where the prompt is,
// by an absolute path, whichever way it was found; or why there is none.
TEST_F(InterpreterTest, PromptNoteNamesTheInterpreterFound) {
  const std::string prefix = "quorbelta: to run these lines, start the disk's prompt: ";
  console::RememberProgramDirectory(root_ / "prefix/bin");
  EXPECT_EQ(console::PromptNote(),
            "quorbelta: to run these lines you need the disk's prompt, COMMAND.COM, and none was found: "
            "COMSPEC is not set; ./COMMAND.COM: " + std::string(kMissing) + "; " +
                (root_ / "prefix/share/quorbelta/disk/COMMAND.COM").string() + ": " + std::string(kMissing));
  // From here each step adds an interpreter that ranks higher and leaves the earlier ones in
  // place, so each new answer also proves the order: installed disk, start directory, COMSPEC.
  Interpreter("prefix/share/quorbelta/disk");
  EXPECT_EQ(console::PromptNote(), prefix + (root_ / "prefix/share/quorbelta/disk/COMMAND.COM").string());
  Interpreter("start");
  EXPECT_EQ(console::PromptNote(), prefix + (root_ / "start/COMMAND.COM").string());
  setenv("COMSPEC", "/bin/sh", 1);
  EXPECT_EQ(console::PromptNote(), prefix + "/bin/sh");
}

// The failure report stays as it is; the line for standard error names the
// search, and for an interpreter that was found but would not start, that.
TEST_F(InterpreterTest, FailureLeavesANoteForStandardError) {
  testing_support::MemoryBackend backend;
  console::ResetScreen();
  console::Attach(backend);
  console::RememberProgramDirectory(root_ / "prefix/bin");
  const std::string installed = (root_ / "prefix/share/quorbelta/disk/COMMAND.COM").string();
  const std::string prefix = "quorbelta: cannot start the command interpreter: COMSPEC is not set; ";
  const std::string searched = prefix + "./COMMAND.COM: " + std::string(kMissing) + "; " + installed;
  struct Case {
    bool found;
    console::CommandResult result;
    std::string note;
  };
  using console::CommandOutcome;
  // The case without an interpreter must come first, because the file made for the second stays
  // for the rest. When none was found, the note ends with the search's own reason and does not
  // repeat the start error. When one was found, the error text follows "cannot be started" if
  // there is any, and lack of memory has its own words.
  for (const Case& c : {Case{false, {CommandOutcome::kCannotStart, "No such file or directory"},
                             searched + ": " + std::string(kMissing)},
                        Case{true, {CommandOutcome::kCannotStart, ""}, searched + ": cannot be started"},
                        Case{true, {CommandOutcome::kCannotStart, "its arguments and environment take more room than the system gives"},
                             searched + ": cannot be started: its arguments and environment take more room than the system gives"},
                        Case{true, {CommandOutcome::kNoMemory, ""}, searched + ": not enough memory"}}) {
    if (c.found) Interpreter("prefix/share/quorbelta/disk");
    // Each round ends in the failure report, which waits for a key, so each needs a fresh one.
    backend.afterDiscard = {"x"};
    backend.commandResult = c.result;
    // Cleared so that a note from the previous round cannot satisfy the check.
    backend.exitNote.clear();
    try {
      RunCommand("md c:\\x");
      ADD_FAILURE() << "the program must end";
    } catch (const testing_support::ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 1);
    }
    EXPECT_EQ(backend.exitNote, c.note);
    // The start is attempted even with the file missing: the last place searched is the program
    // that was called.
    EXPECT_EQ(backend.commands.back()[0], installed);
  }
}

}  // namespace
