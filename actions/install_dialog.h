// The install dialog, and the floppy instructions it ends with for a floppy
// destination.
#pragma once

#include <string>

void InstallDialog();
[[noreturn]] void FloppyInstructions();

// The destination typed in the install dialog, completed with a final "\".
extern std::string targetPath;
