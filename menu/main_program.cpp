// Placeholder: to be written.
#include "menu/menu_state.h"
#include "menu/routines.h"

MenuStateRecord MenuState;
void MainProgram() { for (;;) {} }
