// (stub, to be replaced)
#include "editors/editors.h"
void run_border_editor() {}
void run_background_editor() {}
