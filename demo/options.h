// What quorbelta-demo is told on its command line, which the SSH server's
// ForceCommand fixes: a visitor can give it nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace demo {

// Each session's drives may hold this much unless --quota says otherwise.
inline constexpr long kDefaultQuotaKilobytes = 4096;

struct Options {
  // Where the sessions' directories are made: --runtime, else
  // $XDG_RUNTIME_DIR, else /tmp.
  std::filesystem::path runtime;
  long quotaKilobytes = kDefaultQuotaKilobytes;
};

// The options from the words after the program's name and the runtime
// directory the login was given (empty: none); nothing when the words are
// not understood.
std::optional<Options> ParseOptions(const std::vector<std::string>& words,
                                    const std::string& runtimeDirectory);

inline constexpr const char* kUsage = "usage: quorbelta-demo [--runtime DIRECTORY] [--quota KILOBYTES]";

}  // namespace demo
