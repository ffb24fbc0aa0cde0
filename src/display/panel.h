// The boxes along the top, the captions along the bottom and the side
// buttons of the play screen; each can be redrawn on its own.
#pragma once

void draw_game_number_box();
void draw_tiles_left_box();
void draw_player_name_box();
void draw_hint_boxes();
void draw_layout_caption();
void draw_tile_set_caption();
void draw_side_buttons();
