// Placeholder: to be written.
#include "console/line_input.h"

std::string ReadLine() { return {}; }
