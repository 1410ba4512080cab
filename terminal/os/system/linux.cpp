// Linux's own calls: ppoll, pipe2, the spawn action that gives the child
// the terminal, /proc, its own signals and the code of those the kernel
// sends.
#include <dirent.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "terminal/os/system_calls.h"

namespace terminal::tty {

int PollWithSignals(pollfd* watched, nfds_t count, const timespec* limit, const sigset_t* mask) {
  return ppoll(watched, count, limit, mask);
}

bool OpenPipe(int ends[2], bool nonBlocking) {
  return pipe2(ends, O_CLOEXEC | (nonBlocking ? O_NONBLOCK : 0)) == 0;
}

bool AddForegroundAction(posix_spawn_file_actions_t& actions, int terminal) {
  return posix_spawn_file_actions_addtcsetpgrp_np(&actions, terminal) == 0;
}

std::optional<ProcessState> StateOf(pid_t process) {
  char path[40];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(process));
  std::FILE* file = std::fopen(path, "re");
  if (file == nullptr) return std::nullopt;
  char stat[512];
  const std::size_t length = std::fread(stat, 1, sizeof stat - 1, file);
  std::fclose(file);
  stat[length] = '\0';
  // The name in brackets may hold anything, brackets and blanks too.
  const char* afterName = std::strrchr(stat, ')');
  char state = 0;
  int parent = 0;
  int group = 0;
  if (afterName == nullptr || std::sscanf(afterName + 1, " %c %d %d", &state, &parent, &group) != 3) {
    return std::nullopt;
  }
  return ProcessState{state == 'Z' || state == 'X', parent, group};
}

bool GroupLives(pid_t group) {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return false;
  bool lives = false;
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long process = std::strtol(entry->d_name, &end, 10);
    if (process <= 0 || *end != '\0') continue;
    const std::optional<ProcessState> state = StateOf(static_cast<pid_t>(process));
    if (state && state->group == group && !state->ended) {
      lives = true;
      break;
    }
  }
  closedir(proc);
  return lives;
}

std::filesystem::path ExecutablePath() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return executable;
  // Without /proc: the name the program was started by, which the kernel
  // keeps, taken from the directory it was started in.
  const char* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (started == nullptr || *started == '\0') return {};
  const std::filesystem::path resolved =
      std::filesystem::canonical(std::filesystem::absolute(started, error), error);
  return error ? std::filesystem::path() : resolved;
}

void AddSystemEndingSignals(sigset_t& set) {
  sigaddset(&set, SIGPWR);
  sigaddset(&set, SIGSTKFLT);
}

bool SentByTerminal(const siginfo_t& info) { return info.si_code == SI_KERNEL; }

}  // namespace terminal::tty
