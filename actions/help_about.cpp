// Placeholder: to be written.
#include "actions/routines.h"

void HelpPanel() {}
void AboutPanel() {}
