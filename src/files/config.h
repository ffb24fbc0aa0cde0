// The configuration record QUARDENT.CFG: remembers the last player.
#pragma once
#include <cstdint>

#include "files/paths.h"

#pragma pack(push, 1)
struct ConfigRecord {
  char directory[65];   // carried unchanged, used by nothing
  char player_name[9];  // the last player, at most 8 characters
};
#pragma pack(pop)
static_assert(sizeof(ConfigRecord) == 74);

extern ConfigRecord config_record;
extern char config_path[PATH_SIZE];

// Fills the directory field from program_dir and reads the file over the
// defaults; 1 when the file could be opened.
int read_config();
// Writes the record with the current player's name.
void write_config();
// The record's player name, at most 8 characters even when the file's
// field has no terminator.
void config_player_name(char* name9);
