/*
 * Keeps shell scripts in a fresh temporary directory that is removed with the object, and reads
 * whole files back.
 */
#include "tests/pty/scripts.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace testing_support {

Scripts::Scripts() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorbelta-scripts-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name only after this call.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  }
  directory_ = pattern;
}

Scripts::~Scripts() {
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::string Scripts::Write(const std::string& name, const std::string& body) {
  const std::filesystem::path path = directory_ / name;
  // The temporary stream closes at the end of this statement, so the script is written out before
  // its path is returned.
  std::ofstream(path) << "#!/bin/sh\n" << body;
  ::chmod(path.c_str(), 0755);
  return path.string();
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
