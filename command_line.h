// The program's command line: none to run the menu, or --help or --version.
#pragma once

// Answers --help and --version and refuses any other argument, each time
// ending the program; returns only when there are no arguments.
void HandleCommandLine(int argc, char** argv);
