// The terminfo database and the environment that says what the terminal is.
#include <curses.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "terminal/output/capabilities.h"

namespace terminal {
namespace {

// What the look-up sends from the child that makes it.
struct Answer {
  bool found = false;
  TerminfoEntry entry;
};

// tigetstr gives (char*)-1 for a name that is no string capability.
bool HasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

Answer ReadEntry(const std::string& term) {
  Answer answer;
  int status = 0;
  // Given somewhere to report to, setupterm tells of a missing entry
  // instead of printing and exiting.
  if (setupterm(term.c_str(), STDOUT_FILENO, &status) != OK || status != 1) return answer;
  TerminfoEntry& entry = answer.entry;
  entry.cursorAddressing = HasString("cup");
  entry.colours = tigetnum("colors");
  entry.colouredErase = tigetflag("bce") > 0;
  entry.eraseCharacters = HasString("ech");
  entry.cursorShape = HasString("Ss");
  entry.repeat = HasString("rep");
  entry.columnAddress = HasString("hpa");
  // RGB may be given as a flag, a number or a string.
  entry.directColour = tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || HasString("RGB") ||
                       tigetflag("Tc") > 0;
  entry.attributes = {HasString("rev"), HasString("bold"), HasString("smul"), HasString("blink")};
  del_curterm(cur_term);
  answer.found = true;
  return answer;
}

std::optional<TerminfoEntry> Found(const Answer& answer) {
  if (!answer.found) return std::nullopt;
  return answer.entry;
}

[[noreturn]] void EndDamaged(const std::string& term) {
  std::fprintf(stderr, "quorbelta: cannot run here: the terminfo entry for TERM=%s is damaged.\n",
               term.c_str());
  std::exit(2);
}

}  // namespace

// A damaged compiled entry can crash the library, so the entry is read in a
// child of its own; one that does not come back whole is damaged.
std::optional<TerminfoEntry> LookUpTerminfo(const std::string& term) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return Found(ReadEntry(term));
  std::fflush(nullptr);
  const pid_t reader = fork();
  if (reader < 0) {
    close(channel[0]);
    close(channel[1]);
    return Found(ReadEntry(term));
  }
  if (reader == 0) {
    close(channel[0]);
    // The library's own complaints would be a second line.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const Answer answer = ReadEntry(term);
    const bool sent = write(channel[1], &answer, sizeof answer) == sizeof answer;
    _exit(sent ? 0 : 1);
  }
  close(channel[1]);
  Answer answer;
  ssize_t got = 0;
  while ((got = read(channel[0], &answer, sizeof answer)) < 0 && errno == EINTR) {
  }
  close(channel[0]);
  int status = 0;
  while (waitpid(reader, &status, 0) < 0 && errno == EINTR) {
  }
  if (got != sizeof answer || !WIFEXITED(status) || WEXITSTATUS(status) != 0) EndDamaged(term);
  return Found(answer);
}

TerminalEnvironment CurrentTerminalEnvironment() {
  TerminalEnvironment environment;
  if (const char* term = std::getenv("TERM")) environment.term = term;
  if (const char* colourTerm = std::getenv("COLORTERM")) environment.colourTerm = colourTerm;
  environment.insideScreen = std::getenv("STY") != nullptr;
  environment.insideTmux = std::getenv("TMUX") != nullptr;
  if (const char* setting = std::getenv("QUORBELTA_COLOURS")) environment.colourSetting = setting;
  const char* noColour = std::getenv("NO_COLOR");
  environment.noColour = noColour != nullptr && *noColour != '\0';
  return environment;
}

}  // namespace terminal
