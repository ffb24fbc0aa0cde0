// The built-in tile faces: 42 packed face records (each a 16-bit
// little-endian length and that many packed bytes) followed by nothing,
// and the blank face as a ready 40 x 40 image record.
#pragma once
#include <cstdint>

extern const uint8_t builtin_face_records[];
extern const int builtin_face_records_size;
extern const uint8_t builtin_blank_face[808];
