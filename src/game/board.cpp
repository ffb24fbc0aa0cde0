// The global state of the game in progress.
#include "game/board.h"

Board board;
uint16_t tile_count = 144;
MoveRecord move_history[MOVE_HISTORY_SIZE];
uint16_t game_number = 1;
uint16_t removed_count = 0;
uint16_t play_state = PLAY_IDLE;
BoardSpot highlighted_tiles[4];
BoardSpot pointer_tile{0, 0, -1};
