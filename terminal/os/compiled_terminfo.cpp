#include "terminal/os/compiled_terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "terminal/os/compiled_layout.h"

namespace terminal::tty {
namespace {

// Where this system's library looks after the places the environment names.
constexpr const char* kSystemDatabases[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

std::optional<std::string> ReadWhole(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(file, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // Enough to tell it is too large.
    if (bytes.size() > kLargestCompiledEntry) break;
  }
  close(file);
  return bytes;
}

std::vector<std::string> Databases() {
  std::vector<std::string> databases;
  const auto set = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  if (const char* terminfo = set("TERMINFO")) databases.emplace_back(terminfo);
  if (const char* home = set("HOME")) databases.push_back(std::string(home) + "/.terminfo");
  if (const char* list = set("TERMINFO_DIRS")) {
    const std::string_view dirs = list;
    for (std::size_t start = 0; start <= dirs.size();) {
      const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
      const std::string_view dir = dirs.substr(start, colon - start);
      databases.emplace_back(dir.empty() ? std::string_view(kSystemDatabases[0]) : dir);
      start = colon + 1;
    }
  }
  for (const char* system : kSystemDatabases) databases.emplace_back(system);
  return databases;
}

}  // namespace

std::optional<CompiledEntry> FindCompiledEntry(const std::string& term) {
  if (term.empty() || term == "." || term == ".." || term.find('/') != std::string::npos) {
    return std::nullopt;
  }
  for (const std::string& database : Databases()) {
    const std::string path = database + "/" + term.front() + "/" + term;
    if (access(path.c_str(), R_OK) != 0) continue;
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes) continue;
    return CompiledEntry{database, path, std::move(*bytes)};
  }
  return std::nullopt;
}

std::string DamageIn(std::string_view bytes) {
  CompiledLayout layout;
  return ReadLayout(bytes, layout);
}

}  // namespace terminal::tty
