// Placeholder: to be written.
#include "saver/screen_saver.h"

void ScreenSaver() {}
