// The Help and About panels.
#pragma once

void HelpPanel();
void AboutPanel();
