// The quit confirmation.
#pragma once

void QuitDialog();
