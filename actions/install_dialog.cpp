// Placeholder: to be written.
#include "actions/install_dialog.h"
#include "actions/routines.h"

std::string targetPath;
void InstallDialog() {}
void FloppyInstructions() { for (;;) {} }
