#include "console/interpreter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

namespace console {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path>& StartDirectory() {
  static std::optional<fs::path> directory;
  return directory;
}

std::optional<fs::path>& ProgramDirectory() {
  static std::optional<fs::path> directory;
  return directory;
}

// Why `path` cannot be run, or "" when it can.
std::string Unusable(const fs::path& path) {
  std::error_code error;
  if (fs::is_directory(path, error)) return std::strerror(EISDIR);
  if (::access(path.c_str(), X_OK) != 0) return std::strerror(errno);
  return "";
}

void PassOver(Interpreter& interpreter, const std::string& what) {
  if (!interpreter.passedOver.empty()) interpreter.passedOver += "; ";
  interpreter.passedOver += what;
}

}  // namespace

void RememberStartDirectory() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  StartDirectory() = error ? fs::path() : current;
}

void RememberProgramDirectory(const fs::path& directory) { ProgramDirectory() = directory; }

fs::path ProgramDisk(const fs::path& programDirectory) {
  const fs::path installed = (programDirectory / "../share/quorbelta/disk").lexically_normal();
  const fs::path beside = (programDirectory / "../disk").lexically_normal();
  std::error_code error;
  if (!fs::is_directory(installed, error) && fs::is_directory(beside, error)) return beside;
  return installed;
}

fs::path RunningProgramDirectory() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

Interpreter FindInterpreter() {
  Interpreter interpreter;
  if (const char* comspec = std::getenv("COMSPEC")) {
    interpreter.path = comspec;
    interpreter.shown = "COMSPEC=" + interpreter.path;
    const std::string why = Unusable(interpreter.path);
    interpreter.usable = why.empty();
    if (!interpreter.usable) PassOver(interpreter, interpreter.shown + ": " + why);
    return interpreter;
  }
  PassOver(interpreter, "COMSPEC is not set");
  if (!StartDirectory()) RememberStartDirectory();

  struct Candidate {
    fs::path path;
    std::string shown;
  };
  std::vector<Candidate> candidates;
  const fs::path here = (StartDirectory()->empty() ? fs::path("/") : *StartDirectory()) / kInterpreterName;
  candidates.push_back({here, "./" + std::string(kInterpreterName)});
  if (ProgramDirectory() && !ProgramDirectory()->empty()) {
    const fs::path own = ProgramDisk(*ProgramDirectory()) / kInterpreterName;
    candidates.push_back({own, own.string()});
  }
  for (const Candidate& candidate : candidates) {
    interpreter.path = candidate.path.string();
    interpreter.shown = candidate.shown;
    const std::string why = Unusable(candidate.path);
    if (why.empty()) {
      interpreter.usable = true;
      return interpreter;
    }
    PassOver(interpreter, candidate.shown + ": " + why);
  }
  return interpreter;
}

}  // namespace console
