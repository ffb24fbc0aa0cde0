// (stub, to be replaced)
#include "files/layout_file.h"
int load_layout(const char*) { return 0; }
int save_layout(const char*) { return 0; }
int pick_random_file(const char*, const char*, char*) { return 0; }
void pick_random_layout() {}
void pick_random_tile_set() {}
