// Carrying out the chosen item of the open pull-down.
#pragma once

void Activate();
