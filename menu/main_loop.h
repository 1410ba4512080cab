// One pass of the main loop: wait for a key, counting idle polls, then apply
// it. MainProgram repeats it for ever; tests drive single passes.
#pragma once

void MainLoopPass();
