// (stub, to be replaced)
#include "platform/gr.h"
const uint8_t font_8x14[4 + 256 * 14] = {8, 0, 14, 0};
