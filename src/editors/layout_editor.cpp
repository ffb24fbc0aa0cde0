// (stub, to be replaced)
#include "editors/editors.h"
uint16_t editor_modified = 0;
void run_layout_editor() {}
