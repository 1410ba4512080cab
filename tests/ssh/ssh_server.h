// OpenSSH's sshd on a free loopback port, set up as the demo's example
// configuration has it, for the account that runs the tests: a host key and
// a client key made for it, quorbelta-demo of this build as the forced
// command, its sessions' directories in a runtime directory of its own.
// Anything that keeps it from starting throws.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct SshServerOptions {
  long quotaKilobytes = 4096;
  // Lines that stand in place of the example's with the same keyword.
  std::vector<std::string> replacing;
};

class SshServer {
 public:
  explicit SshServer(SshServerOptions options = {});
  ~SshServer();
  SshServer(const SshServer&) = delete;
  SshServer& operator=(const SshServer&) = delete;

  // The ssh client's words for a session with a terminal: `options` (each
  // given with -o) before the destination, `command` after it.
  std::vector<std::string> ClientArguments(const std::vector<std::string>& options = {},
                                           const std::vector<std::string>& command = {}) const;
  // Where the sessions' directories are made.
  const std::filesystem::path& Runtime() const { return runtime_; }
  // The session directories there now.
  std::vector<std::filesystem::path> Sessions() const;
  // The launchers of sessions now running, found by their command line.
  std::vector<pid_t> Launchers() const;
  // The listening sshd, which every session's own sshd processes come from.
  pid_t Pid() const { return pid_; }

 private:
  bool Start(int port);
  std::filesystem::path scratch_;
  std::filesystem::path runtime_;
  std::string user_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace testing_support
