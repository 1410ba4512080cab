/*
 * Runs a lookup in a forked child and brings its result back over a pipe, so that a crash in the
 * lookup ends the child and not the program. The child packs the entry into a fixed-size answer;
 * the parent reads to the end of the pipe, reaps the child and unpacks the answer. The exit status
 * is judged first, so a crash is named by its signal rather than as a short answer. AnswerBytes
 * and FromAnswerBytes must keep the same order of fields.
 */
#include "terminal/os/terminfo_reader.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "terminal/os/system_calls.h"

namespace terminal::tty {
namespace {

// A field added to the entry goes into the answer too.
static_assert(sizeof(TerminfoEntry) == 20);

// One byte for whether the entry was found, the flags a byte each, the
// number of colours in four.
constexpr std::size_t kAnswerSize = 17;

// Stacks up to this size are small enough to be named as a likely cause.
constexpr rlim_t kSmallStack = 1024 * 1024;

// Why a process could not be made, in words for the user.
std::string Reason(int error) {
  switch (error) {
    case EAGAIN: return "the limit of processes (ulimit -u) is reached";
    case ENOMEM: return "not enough memory";
    default: return std::generic_category().message(error);
  }
}

std::string WhyChildFailed(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    std::string why = "its reader was ended by signal " + std::to_string(signal) + " (" +
                      sigabbrev_np(signal) + ", " + sigdescr_np(signal) + ")";
    // The child inherited its stack limit through fork, so the parent's own value stands for it.
    rlimit stack{};
    if ((signal == SIGSEGV || signal == SIGBUS) && getrlimit(RLIMIT_STACK, &stack) == 0 &&
        stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur <= kSmallStack) {
      why += " with the stack limited to " + std::to_string(stack.rlim_cur / 1024) + " KB (ulimit -s)";
    }
    return why;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "its reader ended with status " + std::to_string(WEXITSTATUS(status));
  }
  // Empty lets ReadInChild go on to the answer.
  return {};
}

}  // namespace

// A missing entry is sent with default fields, so the answer has the same size either way.
std::string AnswerBytes(const std::optional<TerminfoEntry>& entry) {
  const TerminfoEntry fields = entry.value_or(TerminfoEntry{});
  std::string bytes;
  bytes.reserve(kAnswerSize);
  for (bool flag : {entry.has_value(), fields.cursorAddressing, fields.colouredErase, fields.eraseCharacters,
                    fields.cursorShape, fields.directColour, fields.attributes.reverse,
                    fields.attributes.bold, fields.attributes.underline, fields.attributes.blink, fields.repeat,
                    fields.columnAddress}) {
    bytes += flag ? '\1' : '\0';
  }
  // Shifted as unsigned: -1 colours travels as four bytes of FF and comes back as -1, and 256 goes
  // as 0, 1, 0, 0.
  const auto colours = static_cast<unsigned int>(fields.colours);
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((colours >> shift) & 0xFF);
  bytes += '\n';  // the end, so that a cut answer is told from a whole one
  return bytes;
}

// The outer optional says whether the answer is whole, the inner one whether an entry was found.
// Returning a plain std::nullopt for the second case would report a terminal without an entry as a
// broken answer.
std::optional<std::optional<TerminfoEntry>> FromAnswerBytes(std::string_view bytes) {
  if (bytes.size() != kAnswerSize || bytes.back() != '\n') return std::nullopt;
  const auto flag = [&](std::size_t at) { return bytes[at] != '\0'; };
  if (!flag(0)) return std::optional<TerminfoEntry>();
  TerminfoEntry entry;
  entry.cursorAddressing = flag(1);
  entry.colouredErase = flag(2);
  entry.eraseCharacters = flag(3);
  entry.cursorShape = flag(4);
  entry.directColour = flag(5);
  entry.attributes = {flag(6), flag(7), flag(8), flag(9)};
  entry.repeat = flag(10);
  entry.columnAddress = flag(11);
  unsigned int colours = 0;
  for (int index = 0; index < 4; ++index) {
    // Through unsigned char first: a byte of FF in a signed char would widen to all ones and spoil
    // the higher bytes.
    colours |= static_cast<unsigned int>(static_cast<unsigned char>(bytes[12 + index])) << (8 * index);
  }
  entry.colours = static_cast<int>(colours);
  return entry;
}

ReaderResult ReadInChild(const std::function<std::optional<TerminfoEntry>()>& read) {
  ReaderResult result;
  int channel[2];
  if (!OpenPipe(channel, false)) {
    result.failure = "no pipe for its reader: " + Reason(errno);
    return result;
  }
  // fork copies unwritten stdio buffers too; emptied first, they cannot be written a second time
  // from the child.
  std::fflush(nullptr);
  const pid_t reader = fork();
  if (reader < 0) {
    // The reason is taken before the closes, which could change errno.
    result.failure = "its reader could not be started: " + Reason(errno);
    close(channel[0]);
    close(channel[1]);
    return result;
  }
  if (reader == 0) {
    close(channel[0]);
    // The library's own complaints would be a second line.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const std::string answer = AnswerBytes(read());
    const bool sent = write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    // _exit skips the exit hooks, among them the one in signals.cpp that restores the terminal,
    // which the parent may still hold.
    _exit(sent ? 0 : 1);
  }
  // read reports the end only once no write end is open; with this one left open the loop below
  // would never finish.
  close(channel[1]);
  std::string answer;
  char buffer[64];
  for (;;) {
    const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  while (waitpid(reader, &status, 0) < 0 && errno == EINTR) {
  }
  result.failure = WhyChildFailed(status);
  if (!result.failure.empty()) return result;
  const std::optional<std::optional<TerminfoEntry>> entry = FromAnswerBytes(answer);
  if (!entry) {
    result.failure = "its reader answered " + std::to_string(answer.size()) + " of " +
                     std::to_string(kAnswerSize) + " bytes";
    return result;
  }
  result.entry = *entry;
  return result;
}

}  // namespace terminal::tty
