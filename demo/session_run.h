// Running the program for one login session.
#pragma once

#include <string>
#include <vector>

namespace demo {

struct Launch {
  std::string program;                   // absolute path
  std::string directory;                 // where it starts
  std::vector<std::string> environment;  // NAME=value
};

// Starts the program and waits until it has ended, also when the session
// ends first: a hang-up of the terminal (the client gone) or SIGTERM is
// passed on to the program, which ends the command it runs and then itself,
// and the launcher stays to see it gone, so that its caller can remove the
// session's drives after it. Gives the program's exit status (128 and the
// signal when a signal ended it).
int RunSession(const Launch& launch);

}  // namespace demo
