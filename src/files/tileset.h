// Tile sets: the 42 faces in memory as 40 x 40 image records, the built-in
// faces, the two palettes, and the .STL (packed, read and written) and
// .TIL (4-bit, read only) file formats.
#pragma once
#include <cstdint>

#include "files/paths.h"
#include "platform/gr.h"

constexpr int TILE_IMAGE_COUNT = 43;       // 42 faces and the blank face
extern uint8_t tile_images[TILE_IMAGE_COUNT][TILE_IMAGE_SIZE];
extern uint8_t builtin_tile_images[TILE_IMAGE_COUNT][TILE_IMAGE_SIZE];
extern char tile_set_path[PATH_SIZE];
extern char tile_set_author[22];
extern int standard_palette_flag;
extern const uint8_t standard_palette[48];
extern const uint8_t til_palette[48];

// Unpacks the built-in faces into builtin_tile_images (start-up).
void unpack_builtin_faces();

int read_til_tile_set(const char* path);
int read_stl_tile_set(const char* path);
int write_stl_tile_set(const char* path);
// Reads with the reader that the name's last three characters select.
int read_tile_set_by_name(const char* path);

void img_from_nibbles(uint8_t* image, const uint8_t* source);
void img_unpack_face(const uint8_t* source, uint8_t* image, int length);
int img_pack_face(const uint8_t* image, uint8_t* buffer);
