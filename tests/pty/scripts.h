// A directory for command interpreters written on the fly: COMSPEC names one
// of them, and the install dialog runs its two commands through it.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class Scripts {
 public:
  Scripts();
  ~Scripts();
  Scripts(const Scripts&) = delete;
  Scripts& operator=(const Scripts&) = delete;

  // Writes an executable shell script; returns its path.
  std::string Write(const std::string& name, const std::string& body);
  const std::filesystem::path& Directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

// The whole content of a file a script or a command wrote; empty when there
// is none.
std::string FileText(const std::filesystem::path& path);

}  // namespace testing_support
