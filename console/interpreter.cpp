/*
 * Picks the interpreter for command lines and records why each candidate before it was passed
 * over. FindInterpreter takes COMSPEC alone when it is set, else tries the start directory and
 * then the program's disk, asking the backend about each. The two remembered directories live in
 * function-local statics, so they should be recorded before the first search.
 */
#include "console/interpreter.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace console {
namespace {

namespace fs = std::filesystem;

// No value means not asked yet; an empty path means the current directory could not be read.
std::optional<fs::path>& StartDirectory() {
  static std::optional<fs::path> directory;
  return directory;
}

std::optional<fs::path>& ProgramDirectory() {
  static std::optional<fs::path> directory;
  return directory;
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
  // Worked out on the text of the path alone: from /usr/bin it gives /usr/share/quorbelta/disk.
  const fs::path installed = (programDirectory / "../share/quorbelta/disk").lexically_normal();
  // A build directory elsewhere than in the source tree holds a link to
  // the source's disk.
  const fs::path linked = programDirectory / "disk";
  const fs::path beside = (programDirectory / "../disk").lexically_normal();
  std::error_code error;
  // The first directory found wins. With the error argument, a path that cannot be examined counts
  // as no directory instead of throwing.
  for (const fs::path& disk : {installed, linked, beside}) {
    if (fs::is_directory(disk, error)) return disk;
  }
  return installed;
}

Interpreter FindInterpreter(Backend& backend) {
  Interpreter interpreter;
  // A COMSPEC that is set ends the search even when it cannot be run.
  if (const char* comspec = std::getenv("COMSPEC")) {
    interpreter.path = comspec;
    interpreter.shown = "COMSPEC=" + interpreter.path;
    const std::optional<std::string> why = backend.WhyNotRunnable(interpreter.path);
    interpreter.usable = !why;
    if (why) PassOver(interpreter, interpreter.shown + ": " + *why);
    return interpreter;
  }
  PassOver(interpreter, "COMSPEC is not set");
  // A late fallback: it records the directory current now, which is the starting one only if
  // nothing has changed it.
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
    const std::optional<std::string> why = backend.WhyNotRunnable(interpreter.path);
    if (!why) {
      interpreter.usable = true;
      return interpreter;
    }
    PassOver(interpreter, candidate.shown + ": " + *why);
  }
  // None can be run: usable is still false, and path and shown describe the last candidate.
  return interpreter;
}

}  // namespace console
