// The routines of the menu shell.
#pragma once

[[noreturn]] void MainProgram();
void PaintMainScreen();
void RenderPullDown();
void QuitDialog();
