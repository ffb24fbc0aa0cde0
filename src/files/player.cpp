// (stub, to be replaced)
#include "files/player.h"
uint16_t sound_options = 0;
uint16_t game_options = 0;
uint8_t background_tile[BACKGROUND_TILE_SIZE];
uint8_t border_pieces[8][BORDER_PIECE_SIZE];
char player_name[9] = "No_Body";
