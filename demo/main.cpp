// quorbelta-demo: the menu for one visitor of a public demo, as the SSH
// server's ForceCommand starts it. Each session gets drives of its own
// under the runtime directory, with a quota, and the disk's COMMAND.COM as
// its only interpreter; when the session ends, so does the program, and
// its drives go.
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "console/interpreter.h"
#include "terminal/os/environment.h"
#include "terminal/os/system_calls.h"
#include "demo/environment.h"
#include "demo/options.h"
#include "demo/session_run.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

int main(int argc, char** argv) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const auto options =
      demo::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), runtime != nullptr ? runtime : "");
  if (!options) {
    std::fprintf(stderr, "%s\n", demo::kUsage);
    return 2;
  }
  const fs::path here = terminal::tty::ExecutablePath().parent_path();
  const fs::path disk = console::ProgramDisk(here);

  std::string drives = (options->runtime / "quorbelta-demo-XXXXXX").string();
  if (mkdtemp(drives.data()) == nullptr) {
    std::fprintf(stderr, "quorbelta-demo: cannot make a directory in %s: %s\n", options->runtime.c_str(),
                 std::strerror(errno));
    return 1;
  }
  demo::Launch launch;
  launch.program = (here / "quorbelta").string();
  launch.directory = disk.string();
  launch.environment = demo::ProgramEnvironment(
      terminal::tty::EnvironmentWith({}), {(disk / console::kInterpreterName).string(), drives, options->quotaKilobytes});
  const int status = demo::RunSession(launch);
  std::error_code error;
  fs::remove_all(drives, error);
  return status;
}
