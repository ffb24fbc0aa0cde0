// The table of file names that the file selector lists and the random file
// choice picks from.
#pragma once
#include <cstdint>

constexpr int FILE_TABLE_SIZE = 500;
// Long enough for any name the system allows, so that every listed file
// can be opened.
constexpr int FILE_NAME_SIZE = 256;

struct FileEntry {
  char name[FILE_NAME_SIZE];
  uint8_t type;
};
extern FileEntry file_table[FILE_TABLE_SIZE];
extern int file_count;

// Appends the plain files of dir matching "*." + ext (without regard to
// case), sorted by name, while the table has room; type as given, or
// second_type for files whose size is not special_size (special_size < 0:
// never).
void list_files_into_table(const char* dir, const char* ext, uint8_t type, uint8_t other_type,
                           long special_size);
