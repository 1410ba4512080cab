// Line input: the small line editor that reads one answer at the cursor.
#pragma once

#include <string>

std::string ReadLine();
