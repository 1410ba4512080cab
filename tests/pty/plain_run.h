// The program started without a terminal on one side or both.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What the program said on standard error and how it ended.
struct PlainRun {
  int status = -1;  // as waitpid gives it
  std::string errors;
};

// Runs the program with these descriptors as standard input and output
// (-1: /dev/null) and a pipe as standard error, `arguments` after its name.
PlainRun RunWithStreams(int input, int output, std::vector<std::string> arguments = {});

}  // namespace testing_support
