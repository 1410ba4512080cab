// The documents dialog: the hard-disk question and the documents it shows.
#pragma once

void DocumentsDialog();
