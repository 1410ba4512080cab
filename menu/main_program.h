// The program's main routine: the main screen, then the main loop for ever.
#pragma once

[[noreturn]] void MainProgram();
