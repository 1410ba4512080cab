// A command that the system will not start: the error the start gives back
// is the system's own, for the session to put in words.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "terminal/os/command.h"
#include "terminal/os/job.h"
#include "tests/terminal/os/in_helper.h"

namespace {

namespace fs = std::filesystem;

int StartError(const std::vector<std::string>& argv) {
  pid_t child = 0;
  terminal::tty::Jobs jobs(false);
  const int error = terminal::tty::StartCommand(argv, {}, jobs, child);
  if (error == 0) terminal::tty::AwaitCommand(child, jobs);
  return error;
}

TEST(CommandStart, TheSystemsReasonComesBack) {
  std::string pattern = (fs::temp_directory_path() / "quorbelta-start-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path directory = pattern;
  // Executable, but neither a binary nor a script with a #! line.
  const fs::path noProgram = directory / "COMMAND.COM";
  std::ofstream(noProgram) << "echo not a program\n";
  ::chmod(noProgram.c_str(), 0755);
  struct Case {
    const char* what;
    std::vector<std::string> argv;
    int error;
  };
  const std::vector<Case> cases = {
      {"a program", {"/bin/true"}, 0},
      {"not a program", {noProgram.string(), "/C", "md c:\\x"}, ENOEXEC},
      {"arguments too long", {"/bin/true", std::string(200'000, 'x')}, E2BIG},
      {"no such file", {(directory / "none").string()}, ENOENT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartError(c.argv), c.error) << c.what;
  }
  fs::remove_all(directory);
}

// With one process allowed for the user and that one running, none more
// can start: the limit, not memory.
TEST(CommandStart, AtTheLimitOfProcesses) {
  const auto error = testing_support::InHelper([] {
    if (!testing_support::BoundByProcessLimits()) return std::string("cannot leave root");
    const rlimit one{1, 1};
    setrlimit(RLIMIT_NPROC, &one);
    return std::to_string(StartError({"/bin/true"}));
  });
  EXPECT_EQ(error, std::to_string(EAGAIN));
}

}  // namespace
