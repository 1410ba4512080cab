/*
 * Prints the commands without running them, and sets the exit note before EndProgram, which does
 * not come back.
 */
#include "actions/prompt_ending.h"

#include "console/command.h"
#include "console/console.h"

void EndAtThePrompt(std::string_view heading, std::span<const std::string> lines) {
  SetColour(7, 0);
  ClearScreen();
  PrintLine(heading);
  PrintLine("");
  for (const std::string& line : lines) PrintLine(line);
  console::CurrentBackend().SetExitNote(console::PromptNote());
  EndProgram();
}
