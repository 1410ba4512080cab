#pragma once

#include <string>

// The destination typed in the install dialog, completed with a final "\".
extern std::string targetPath;
