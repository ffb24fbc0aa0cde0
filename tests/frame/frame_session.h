// Helpers for the end-to-end tests of the program frame: a player made on
// a first start, files of the game folder changed between runs, the deal
// of a game number of the shipped layout repeated in this process (to know
// where its free tiles are), and comparisons of screenshots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/board.h"
#include "ui/game_session.h"

// Script lines: the new-game dialog's arming key, then the test win key,
// whose celebration a key cuts short.
extern const char* const ARM_TEST_SWITCH;
extern const char* const WIN_NOW;

// Places in a player file's header.
constexpr size_t PLY_LAYOUT_PATH = 0;
constexpr size_t PLY_TILE_SET_PATH = 68;

// The first start: makes the player "Tester" and closes the window.
void make_player(GameSession& game);
// Overwrites bytes of a file of the game folder.
void patch_game_file(GameSession& game, const std::string& name, size_t offset, const std::vector<uint8_t>& bytes);
// A zero-terminated text field of a file of the game folder.
std::string text_field(const GameSession& game, const std::string& name, size_t offset);
// Writes a zero-terminated path into a player file's path field.
void set_path_field(GameSession& game, size_t offset, const std::string& path);

// Deals game `number` of the shipped BRIDGE.LYT on this process's board,
// as the program deals it.
void deal_shipped_layout(uint16_t number);
// The tiles of this process's board that may be picked.
std::vector<BoardSpot> free_tiles();
// The screen point a tile's face is clicked at (where the keyboard cursor
// rests on it) and the top-left corner of its picture.
void face_point(const BoardSpot& t, int* x, int* y);
void picture_corner(const BoardSpot& t, int* x, int* y);

// Pixels that differ between two screenshots inside a rectangle.
int differing_pixels(const RgbImage& a, const RgbImage& b, int x, int y, int w, int h);
inline int differing_pixels(const RgbImage& a, const RgbImage& b) { return differing_pixels(a, b, 0, 0, 640, 350); }
// The colour index of the standard palette a screenshot pixel shows, or -1.
int standard_index(const RgbImage& shot, int x, int y);
