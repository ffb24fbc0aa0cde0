// Helpers for the file tests that run the readers and writers in this
// process: a fresh folder as the program's directory, every global the
// files touch put back after each test, small layouts built by hand, and
// counting the message boxes an operation shows.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/messages.h"
#include "files/config.h"
#include "files/layout.h"
#include "files/layout_file.h"
#include "files/player.h"
#include "files/saved_game.h"
#include "files/tileset.h"
#include "frame/frame.h"
#include "game/board.h"
#include "media/gif.h"
#include "platform/kbd.h"
#include "platform/sys.h"
#include "support/run_program.h"

using Bytes = std::vector<uint8_t>;

inline Bytes read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline uint16_t word_of(const Bytes& b, size_t offset) {
  return offset + 1 < b.size() ? static_cast<uint16_t>(b[offset] | b[offset + 1] << 8) : 0;
}

inline void put_word(Bytes& b, size_t offset, uint16_t value) {
  b[offset] = static_cast<uint8_t>(value);
  b[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The text of a zero-terminated field of a file.
inline std::string text_at(const Bytes& b, size_t offset, size_t size) {
  std::string s;
  for (size_t i = offset; i < offset + size && i < b.size() && b[i]; ++i) s += static_cast<char>(b[i]);
  return s;
}

// A layout record of `count` tiles in rows of eight on layer 0, starting at
// layout column `column` (so that two such records differ), with the given
// tail byte after the entries.
inline LayoutRecord row_layout(int count, int column = 0, uint8_t tail = 0) {
  LayoutRecord r{};
  std::memset(&r, tail, sizeof r);
  r.tile_count = static_cast<uint16_t>(count);
  r.start_cursor = CursorSpot{4, 4, 0};
  for (int i = 0; i < count; ++i)
    r.positions[i] = TilePosition{static_cast<uint8_t>(column + 2 * (i % 8)), static_cast<uint8_t>(2 * (i / 8)), 0};
  return r;
}

// The bytes of a layout file: the record and a 22-byte author field.
inline Bytes layout_file_bytes(const LayoutRecord& r, const char* author) {
  Bytes b(LAYOUT_FILE_SIZE, 0);
  std::memcpy(b.data(), &r, sizeof r);
  std::memcpy(b.data() + sizeof r, author, std::min<size_t>(std::strlen(author) + 1, LAYOUT_AUTHOR_SIZE));
  return b;
}

inline uint16_t checksum_of(const LayoutRecord& r) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
  uint16_t sum = 0;
  for (size_t i = 0; i < sizeof r; i += 2) sum = static_cast<uint16_t>(sum + (p[i] | p[i + 1] << 8));
  return sum;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prepare_message_table();
    saved_ = std::make_unique<Globals>();
    Globals& g = *saved_;
    g.layout = layout;
    std::memcpy(g.author, layout_author, sizeof g.author);
    std::memcpy(g.layout_path, current_layout_path, sizeof g.layout_path);
    std::memcpy(g.tile_set_path, tile_set_path, sizeof g.tile_set_path);
    std::memcpy(g.picture_path, picture_path, sizeof g.picture_path);
    std::memcpy(g.program_dir, program_dir, sizeof g.program_dir);
    g.header = player_header;
    g.stats = layout_stats;
    std::memcpy(g.player_name, player_name, sizeof g.player_name);
    std::memcpy(g.player_file_path, player_file_path, sizeof g.player_file_path);
    g.player_not_loaded = player_not_loaded;
    g.stats_changed = stats_changed;
    g.stats_save_suppressed = stats_save_suppressed;
    g.game_number = game_number;
    g.tile_count = tile_count;
    g.removed_count = removed_count;
    g.game_options = game_options;
    g.sound_options = sound_options;
    std::memcpy(g.board, board, sizeof g.board);
    std::memcpy(g.history, move_history, sizeof g.history);
    std::memcpy(g.background, background_tile, sizeof g.background);
    std::memcpy(g.borders, border_pieces, sizeof g.borders);
    std::memcpy(g.tiles, tile_images, sizeof g.tiles);
    g.config = config_record;
    std::memcpy(g.config_path, config_path, sizeof g.config_path);
    std::error_code ec;
    g.cwd = std::filesystem::current_path(ec).string();

    std::strcpy(program_dir, dir_.path().c_str());
    sys_chdir(program_dir);
    // No picture: the background is drawn from the tile, nothing is read.
    game_options = GAME_NO_PICTURE;
    sound_options = 0;
    key_buffer_clear();
  }

  void TearDown() override {
    key_buffer_clear();
    const Globals& g = *saved_;
    layout = g.layout;
    std::memcpy(layout_author, g.author, sizeof g.author);
    std::memcpy(current_layout_path, g.layout_path, sizeof g.layout_path);
    std::memcpy(tile_set_path, g.tile_set_path, sizeof g.tile_set_path);
    std::memcpy(picture_path, g.picture_path, sizeof g.picture_path);
    std::memcpy(program_dir, g.program_dir, sizeof g.program_dir);
    player_header = g.header;
    layout_stats = g.stats;
    std::memcpy(player_name, g.player_name, sizeof g.player_name);
    std::memcpy(player_file_path, g.player_file_path, sizeof g.player_file_path);
    player_not_loaded = g.player_not_loaded;
    stats_changed = g.stats_changed;
    stats_save_suppressed = g.stats_save_suppressed;
    game_number = g.game_number;
    tile_count = g.tile_count;
    removed_count = g.removed_count;
    game_options = g.game_options;
    sound_options = g.sound_options;
    std::memcpy(board, g.board, sizeof g.board);
    std::memcpy(move_history, g.history, sizeof g.history);
    std::memcpy(background_tile, g.background, sizeof g.background);
    std::memcpy(border_pieces, g.borders, sizeof g.borders);
    std::memcpy(tile_images, g.tiles, sizeof g.tiles);
    config_record = g.config;
    std::memcpy(config_path, g.config_path, sizeof g.config_path);
    if (!g.cwd.empty()) sys_chdir(g.cwd.c_str());
  }

  // A file of the test's folder.
  std::string file(const std::string& name) const { return dir_.file(name); }

  // Writes a layout file and returns its path.
  std::string make_layout(const std::string& name, const LayoutRecord& r, const char* author = "Maker") {
    write_bytes(file(name), layout_file_bytes(r, author));
    return file(name);
  }

  // A player as start-up leaves a new one: loaded, nothing saved yet.
  void new_player(const std::string& name) {
    std::strcpy(player_file_path, file(name + ".PLY").c_str());
    std::strcpy(player_name, name.c_str());
    std::memset(&player_header, 0, sizeof player_header);
    std::memset(&layout_stats, 0, sizeof layout_stats);
    layout_stats.game_in_progress = 1;
    game_number = 1;
    player_not_loaded = 0;
    stats_changed = 0;
  }

  // Runs an action with Enter keys waiting and returns how many message
  // boxes it showed (each box takes one key).
  template <typename Action>
  static int messages_shown(Action action) {
    key_buffer_clear();
    for (int i = 0; i < 4; ++i) key_buffer_push(KEY_ENTER);
    action();
    const int shown = 4 - key_buffer_count();
    key_buffer_clear();
    return shown;
  }

 private:
  struct Globals {
    LayoutRecord layout;
    char author[LAYOUT_AUTHOR_SIZE];
    char layout_path[PATH_SIZE], tile_set_path[PATH_SIZE], picture_path[PATH_SIZE], program_dir[PATH_SIZE];
    PlayerHeader header;
    LayoutStats stats;
    char player_name[9];
    char player_file_path[PATH_SIZE];
    int player_not_loaded, stats_changed, stats_save_suppressed;
    uint16_t game_number, tile_count, removed_count, game_options, sound_options;
    Board board;
    MoveRecord history[MOVE_HISTORY_SIZE];
    uint8_t background[BACKGROUND_TILE_SIZE];
    uint8_t borders[8][BORDER_PIECE_SIZE];
    uint8_t tiles[TILE_IMAGE_COUNT][TILE_IMAGE_SIZE];
    ConfigRecord config;
    char config_path[PATH_SIZE];
    std::string cwd;
  };
  TempDir dir_;
  std::unique_ptr<Globals> saved_;
};
