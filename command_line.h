// The program's command line: none to run the menu, or -h (--help) or -V
// (--version); "--" ends the options.
#pragma once

// Answers the options and refuses any other argument, each time ending the
// program; returns only when there are no arguments but "--".
void HandleCommandLine(int argc, char** argv);
