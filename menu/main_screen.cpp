// Placeholder: to be written.
#include "menu/routines.h"

void PaintMainScreen() {}
