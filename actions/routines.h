// The routines of the catalogue actions.
#pragma once

void Activate();
void PaintPanelShadow();
void InstallDialog();
[[noreturn]] void FloppyInstructions();
void DocumentsDialog();
void HelpPanel();
void AboutPanel();
