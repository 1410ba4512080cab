// The bouncing-text screen saver.
#pragma once

void ScreenSaver();
