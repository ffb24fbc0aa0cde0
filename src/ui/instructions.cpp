// (stub, to be replaced)
#include "ui/instructions.h"
void show_instructions(int) {}
