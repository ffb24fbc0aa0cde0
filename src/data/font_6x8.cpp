// (stub, to be replaced)
#include "platform/gr.h"
const uint8_t font_6x8[4 + 256 * 8] = {6, 0, 8, 0};
