// The two endings that leave lines to type at the disk's prompt: the floppy
// instructions and N at the documents question.
#pragma once

#include <span>
#include <string>
#include <string_view>

// Clears the screen to white on black, writes the heading, an empty line
// and the lines, and ends the program; once the terminal is the user's
// again, one line on standard error names the prompt.
[[noreturn]] void EndAtThePrompt(std::string_view heading, std::span<const std::string> lines);
