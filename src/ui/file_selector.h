// The file selector: lists the subdirectories and the files of one or two
// extensions, and lets the player move through directories, scroll, pick,
// rename, copy and delete files.
#pragma once

// Remembered between calls: the first visible entry and the selected one.
extern int file_list_first;
extern int file_list_selected;

// Returns 0 when cancelled, else the chosen entry's type + 1 (1: a file of
// the first extension; 2 or 4: a file of the second). result receives the
// full path (room for PATH_SIZE bytes).
int file_selector(const char* first_ext, const char* second_ext, const char* title, char* result);
