// The player's file: settings, background tile and border pieces, and the
// per-layout statistics of won games.
#pragma once
#include <cstdint>

#include "files/paths.h"

// sound_options bits
constexpr uint16_t SOUND_MUSIC = 1 << 0;
constexpr uint16_t SOUND_PAIR = 1 << 1;
constexpr uint16_t SOUND_UNDO = 1 << 2;
constexpr uint16_t SOUND_NO_MOVES = 1 << 3;
constexpr uint16_t SOUND_WIN_MUSIC = 1 << 4;
// game_options bits
constexpr uint16_t GAME_BLINK = 1 << 0;
constexpr uint16_t GAME_PICK_MODE = 1 << 1;
constexpr uint16_t GAME_NO_PICTURE = 1 << 2;
constexpr uint16_t GAME_RANDOM_LAYOUT = 1 << 3;
constexpr uint16_t GAME_RANDOM_TILE_SET = 1 << 4;
constexpr uint16_t GAME_RANDOM_NUMBER = 1 << 5;

extern uint16_t sound_options;
extern uint16_t game_options;

constexpr int BACKGROUND_TILE_SIZE = 2056;   // 64 x 64 image record
constexpr int BORDER_PIECE_SIZE = 40;        // 8 x 8 image record
// The live copies of the player's background tile and eight border pieces
// (top-left corner, top edge, top-right corner, right edge, bottom-right
// corner, bottom edge, bottom-left corner, left edge).
extern uint8_t background_tile[BACKGROUND_TILE_SIZE];
extern uint8_t border_pieces[8][BORDER_PIECE_SIZE];

extern char player_name[9];
