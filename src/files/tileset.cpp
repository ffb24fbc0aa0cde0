// (stub, to be replaced)
#include "files/tileset.h"
uint8_t tile_images[TILE_IMAGE_COUNT][TILE_IMAGE_SIZE];
uint8_t builtin_tile_images[TILE_IMAGE_COUNT][TILE_IMAGE_SIZE];
char tile_set_path[PATH_SIZE];
char tile_set_author[22] = "Pellam Torvix";
int standard_palette_flag = 1;
const uint8_t standard_palette[48] = {0, 0, 0, 64, 64, 64, 128, 64, 0, 255, 128, 0, 255, 64, 64, 255, 255, 0,
                                      0, 255, 0, 0, 128, 0, 0, 128, 128, 0, 255, 255, 0, 128, 255, 0, 0, 255,
                                      255, 128, 128, 255, 0, 255, 128, 128, 128, 255, 255, 255};
const uint8_t til_palette[48] = {0, 0, 0, 64, 64, 64, 128, 64, 0, 128, 0, 0, 255, 64, 64, 255, 255, 0,
                                 0, 255, 0, 0, 128, 0, 0, 128, 128, 0, 255, 255, 0, 128, 255, 0, 0, 255,
                                 128, 0, 128, 255, 0, 255, 128, 128, 128, 255, 255, 255};
void unpack_builtin_faces() {}
int read_til_tile_set(const char*) { return 0; }
int read_stl_tile_set(const char*) { return 0; }
int write_stl_tile_set(const char*) { return 0; }
int read_tile_set_by_name(const char*) { return 0; }
void img_from_nibbles(uint8_t*, const uint8_t*) {}
void img_unpack_face(const uint8_t*, uint8_t*, int) {}
int img_pack_face(const uint8_t*, uint8_t*) { return 0; }
