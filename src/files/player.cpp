// (stub, to be replaced)
#include "files/player.h"
uint16_t sound_options = 0;
uint16_t game_options = 0;
uint8_t background_tile[BACKGROUND_TILE_SIZE];
uint8_t border_pieces[8][BORDER_PIECE_SIZE];
PlayerHeader player_header;
LayoutStats layout_stats;
char player_name[9] = "No_Body";
char player_file_path[PATH_SIZE];
int player_not_loaded = 1;
int stats_changed = 0;
int load_player_file(const char*) { return 0; }
int save_player_file() { return 0; }
