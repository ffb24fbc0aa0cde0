// (stub, to be replaced)
#include "editors/editors.h"
void run_tile_face_editor() {}
