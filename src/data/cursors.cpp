// (stub, to be replaced)
#include "platform/pointer.h"
const uint8_t cursor_board[CURSOR_SHAPE_SIZE] = {};
const uint8_t cursor_dialog[CURSOR_SHAPE_SIZE] = {};
const uint8_t cursor_pencil[CURSOR_SHAPE_SIZE] = {};
const uint8_t cursor_arrow[CURSOR_SHAPE_SIZE] = {};
