#include "tests/pty/process_stat.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

namespace {

// The whole of a file under /proc, or nothing once its process has gone
// (reading then fails with ESRCH, which a stream would throw for).
std::optional<std::string> ReadProcFile(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string content;
  char buffer[1024];
  ssize_t n = 0;
  while ((n = ::read(descriptor, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<std::size_t>(n));
  ::close(descriptor);
  if (n < 0) return std::nullopt;
  return content;
}

}  // namespace

std::optional<ProcessStat> ReadProcessStat(pid_t pid) {
  const std::optional<std::string> read = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
  if (!read) return std::nullopt;
  const std::string& stat = *read;
  // The command name in field 2 is in parentheses and may hold anything.
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos) return std::nullopt;
  const std::size_t start = stat.find('(');
  std::istringstream fields(stat.substr(end + 1));
  // After the name: state is field 3, session 6, utime 14, stime 15.
  ProcessStat result{'?', std::chrono::milliseconds(0), stat.substr(start + 1, end - start - 1), 0};
  std::string field;
  long long ticks = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 3) result.state = field[0];
    if (number == 6) result.session = static_cast<pid_t>(std::stol(field));
    if (number >= 14) ticks += std::stoll(field);
  }
  result.cpu = std::chrono::milliseconds(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
  return result;
}

std::vector<pid_t> LiveProcessesInSession(pid_t session) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    const auto stat = ReadProcessStat(pid);
    if (stat && stat->session == session && stat->state != 'Z') found.push_back(pid);
  }
  return found;
}

bool ProcessLives(pid_t pid) {
  const auto stat = ReadProcessStat(pid);
  return stat && stat->state != 'Z';
}

bool WaitsInWrite(pid_t pid, int fd) {
  // "number arg1 ..." while the process sleeps in a system call, the
  // arguments in hexadecimal; "running" or nothing otherwise.
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string descriptor;
  if (!(file >> number >> descriptor)) return false;
  return number == SYS_write && std::stol(descriptor, nullptr, 16) == fd;
}

}  // namespace testing_support
