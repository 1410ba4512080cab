// Placeholder: to be written.
#include "actions/catalogue.h"
#include "actions/routines.h"

ActiveEntryRecord ActiveEntry;
void Activate() {}
