/*
 * Runs a private sshd for tests and builds the client command line that reaches it. The
 * constructor makes a scratch directory with fresh keys, then writes a configuration and calls
 * Start, up to five times, until a port accepts connections. Every login is forced into the demo
 * launcher, which is given the runtime directory under scratch. Sessions lists that directory and
 * Launchers searches /proc for processes that name it, so both see only this server's visitors.
 * The destructor stops sshd before it deletes the scratch directory.
 */
#include "tests/ssh/ssh_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSshd = "/usr/sbin/sshd";

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("ssh server: " + what); }

// Each word is single-quoted, so an empty one, such as the passphrase after -N, still reaches the
// program as an argument. A word must not itself contain a single quote.
void Run(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += "'" + word + "' ";
  if (std::system((line + ">/dev/null 2>&1").c_str()) != 0) Fail("failed: " + line);
}

// A port that was free a moment ago: the kernel's pick for a socket bound
// to port 0.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(probe);
    Fail("no free port");
  }
  // The port is free again from here on, so another process can take it before sshd binds it; the
  // constructor answers a failed start with a new port.
  close(probe);
  return ntohs(address.sin_port);
}

bool Accepts(int port) {
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool accepted = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(client);
  return accepted;
}

// A file that can't be opened reads as empty text, which lets Launchers pass over processes that
// end during its scan.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The first word of a line without its indentation: "  ForceCommand x" gives "ForceCommand", and a
// blank line gives "".
std::string Keyword(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return line.substr(start, line.find(' ', start) - start);
}

// The example's lines, for this account and this build's launcher, with
// the lines given in place of its own.
std::string ExampleFor(const std::string& user, const std::string& forced,
                       const std::vector<std::string>& replacing) {
  std::istringstream example(ReadFile(fs::path(QUORBELTA_SOURCE_DIR) / "docs/examples/sshd_config"));
  std::string text;
  for (std::string line; std::getline(example, line);) {
    const std::string keyword = Keyword(line);
    if (line == "Match User demo") line = "Match User " + user;
    if (keyword == "ForceCommand") line = line.substr(0, line.find(keyword)) + "ForceCommand " + forced;
    // A replacement takes the place of each line with the same keyword; one whose keyword the
    // example lacks has no effect.
    for (const std::string& instead : replacing) {
      if (Keyword(instead) == keyword) line = instead;
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace

SshServer::SshServer(SshServerOptions options) {
  const fs::path build = fs::path(QUORBELTA_BINARY).parent_path();
  // The throw-away keys and the configuration, in the build tree.
  fs::create_directories(build / "tests");
  std::string scratch = (build / "tests" / "sshd-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, hence the writable copy of the path.
  if (mkdtemp(scratch.data()) == nullptr) Fail("mkdtemp");
  scratch_ = scratch;
  runtime_ = scratch_ / "runtime";
  fs::create_directory(runtime_);
  const passwd* account = getpwuid(getuid());
  if (account == nullptr) Fail("no account");
  user_ = account->pw_name;
  // As root, sshd separates privileges into an empty directory that the
  // system's service would have made.
  if (getuid() == 0) {
    ::mkdir("/run/sshd", 0755);
  }
  for (const char* key : {"host", "client"}) {
    Run({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "", "-f", (scratch_ / key).string()});
  }
  fs::copy_file(scratch_ / "client.pub", scratch_ / "authorized_keys");

  const std::string forced = (build / "quorbelta-demo").string() + " --runtime " + runtime_.string() +
                             " --quota " + std::to_string(options.quotaKilobytes);
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = FreePort();
    std::ofstream config(scratch_ / "sshd_config");
    config << "ListenAddress 127.0.0.1\nPort " << port_ << "\nHostKey " << (scratch_ / "host").string()
           << "\nPidFile none\nAuthorizedKeysFile "
           << (scratch_ / "authorized_keys").string()
           // Without root no PAM; the client's whole environment is taken,
           // so that the launcher is what keeps COMSPEC out.
           << "\nUsePAM no\nAcceptEnv *\nPrintMotd no\nPrintLastLog no\n"
           // The build tree may lie below a directory that others may write
           // to (a clone in /tmp), where StrictModes would refuse the keys.
           << "StrictModes no\n";
    // The example goes last because sshd keeps the first value it reads for most keywords, and a
    // Match block reaches to the next Match or the end of the file: settings written after it
    // would apply to that user only.
    config << ExampleFor(user_, forced, options.replacing);
    // Closing flushes the text to disk before sshd reads it.
    config.close();
    if (Start(port_)) return;
  }
  Fail("sshd did not start: " + ReadFile(scratch_ / "sshd.log"));
}

// Returns true once the port accepts a connection, with pid_ naming the running sshd. After 250
// rounds of 20 ms, about 5 s, or an early exit of the child, it returns false with pid_ at -1.
bool SshServer::Start(int port) {
  pid_ = fork();
  if (pid_ < 0) Fail("fork");
  if (pid_ == 0) {
    // Gone with the test that started it, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int log = open((scratch_ / "sshd.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(log, STDERR_FILENO);
    const std::string config = (scratch_ / "sshd_config").string();
    // -D keeps sshd in the foreground, so pid_ is the server itself and can be signalled and
    // waited for; -e sends its messages to stderr, now the log file.
    execl(kSshd, kSshd, "-D", "-e", "-f", config.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit skips the exit handlers and buffered output inherited
    // from the test process.
    _exit(127);
  }
  for (int round = 0; round < 250; ++round) {
    if (Accepts(port)) return true;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // the port was taken meanwhile
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  return false;
}

SshServer::~SshServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code error;
  fs::remove_all(scratch_, error);
}

std::vector<std::string> SshServer::ClientArguments(const std::vector<std::string>& options,
                                                    const std::vector<std::string>& command) const {
  std::vector<std::string> words = {
      "-tt", "-F", "/dev/null", "-i", (scratch_ / "client").string(), "-p", std::to_string(port_)};
  // ssh takes the first value given for most options, so these win over the caller's, while
  // SendEnv names add up.
  for (const char* option : {"UserKnownHostsFile=/dev/null", "StrictHostKeyChecking=no", "BatchMode=yes",
                             "LogLevel=ERROR", "SendEnv=LANG"}) {
    words.insert(words.end(), {"-o", option});
  }
  for (const std::string& option : options) words.insert(words.end(), {"-o", option});
  words.push_back(user_ + "@127.0.0.1");
  words.insert(words.end(), command.begin(), command.end());
  return words;
}

std::vector<fs::path> SshServer::Sessions() const {
  std::vector<fs::path> sessions;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(runtime_, error)) sessions.push_back(entry.path());
  return sessions;
}

std::vector<pid_t> SshServer::Launchers() const {
  std::vector<pid_t> launchers;
  // Arguments in /proc cmdline end in a NUL byte, so the mark matches the two as whole, adjacent
  // arguments: a runtime path that merely begins with this one does not match.
  const std::string mark = std::string("--runtime") + '\0' + runtime_.string() + '\0';
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (ReadFile(entry.path() / "cmdline").find(mark) != std::string::npos) {
      launchers.push_back(static_cast<pid_t>(std::stol(name)));
    }
  }
  return launchers;
}

}  // namespace testing_support
