// The border and background editors end to end, through the real game:
// the keyboard ring of the border pieces, edits reaching the border and
// the background of the play screen, Clear and Revert, and both pictures
// kept in the player file.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "editors/image_editor_session.h"
#include "files/player.h"
#include "ui/game_session.h"

namespace {

const char* const OPEN_BORDER_EDITOR = "key M\nkey E\nkey F\n";
const char* const OPEN_BACKGROUND_EDITOR = "key M\nkey E\nkey B\n";
// From the editors menu back to the play screen.
const char* const BACK_TO_GAME = "key E\nkey G\n";
// Pictures switched off in the options dialog: the background tile shows.
const char* const PICTURE_OFF = "key M\nkey P\nkey H\nkey Esc\nkey G\n";
const char* const QUIT = "key M\nkey Q\n";

// Places in the player file.
constexpr size_t PLY_BACKGROUND_TILE = 198;
constexpr size_t PLY_BORDER_PIECES = PLY_BACKGROUND_TILE + BACKGROUND_TILE_SIZE;

constexpr int SLOT_X[8] = {278, 326, 382, 382, 382, 326, 278, 278};
constexpr int SLOT_Y[8] = {5, 5, 5, 53, 109, 109, 109, 53};

std::string choose_colour(int c) {
  return "click " + std::to_string(19 + 20 * (c % 8)) + " " + std::to_string(19 + 22 * (c / 8)) + "\n";
}
// A click on a grid cell, for cells of z pixels.
std::string click_cell(int z, int col, int row) {
  return "click " + std::to_string(182 + z * col + z / 2) + " " + std::to_string(z * row + z / 2) + "\n";
}

Canvas screen(const GameSession& game, const std::string& shot) {
  Canvas c;
  EXPECT_TRUE(read_screen(game.work_file(shot), c)) << shot;
  return c;
}

std::string marked_slots(const Canvas& c) {
  std::string s;
  for (int p = 0; p < 8; ++p)
    if (c.at(SLOT_X[p] - 2, SLOT_Y[p] + 4) == 15) s += std::to_string(p) + " ";
  return s;
}

// "" when the w x h area at (x, y) of the screen shows the image record.
std::string image_mismatch(const Canvas& c, int x, int y, const uint8_t* image) {
  const int w = image[4], h = image[6];
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (c.at(x + i, y + j) != image_pixel(image, i, j))
        return "at (" + std::to_string(x + i) + ", " + std::to_string(y + j) + ") " +
               std::to_string(c.at(x + i, y + j)) + " not " + std::to_string(image_pixel(image, i, j));
  return "";
}

using Piece = std::array<uint8_t, BORDER_PIECE_SIZE>;

// The player's pieces as the player file holds them.
std::vector<Piece> pieces_in(const std::vector<uint8_t>& ply) {
  std::vector<Piece> pieces(8);
  for (int p = 0; p < 8; ++p)
    std::memcpy(pieces[p].data(), ply.data() + PLY_BORDER_PIECES + BORDER_PIECE_SIZE * p, BORDER_PIECE_SIZE);
  return pieces;
}

TEST(BorderEditor, F3WalksTheRingOfPiecesWrappingRoundAndOverTheCentre) {
  GameSession game;
  // (arrow, piece chosen afterwards), from piece 0. The square: top row
  // 0 1 2, middle row 7 and 3, bottom row 6 5 4.
  const std::vector<std::pair<std::string, int>> steps = {
      {"Down", 7}, {"Right", 3}, {"Right", 7}, {"Up", 0},    {"Up", 6},    {"Right", 5},
      {"Right", 4}, {"Down", 2}, {"Right", 0}, {"Right", 1}, {"Down", 5},  {"Left", 6},
      {"Left", 4}, {"Up", 3},    {"Left", 7},  {"Left", 3},  {"Up", 2},    {"Down", 3},
  };
  std::string script = std::string(NEW_PLAYER) + OPEN_BORDER_EDITOR + "move 500 300\nshot border.png\nkey F3\n";
  for (size_t i = 0; i < steps.size(); ++i)
    // The pointer stands on the chosen slot; it is moved away for the shot.
    script += "key " + steps[i].first + "\nmove 500 300\nshot step" + std::to_string(i) + ".png\n";
  script += "key F1\nshot chosen.png\nkey E\n" + std::string(BACK_TO_GAME) + QUIT;
  const RunResult run = game.run(script);
  ASSERT_EQ(run.exit_code, 0) << run.output;

  const Canvas border = screen(game, "border.png");
  EXPECT_EQ(marked_slots(border), "0 ");
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(marked_slots(screen(game, "step" + std::to_string(i) + ".png")), std::to_string(steps[i].second) + " ")
        << "step " << i << ": " << steps[i].first;
  // The chosen piece is the one being edited.
  const Canvas chosen = screen(game, "chosen.png");
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(chosen.at(112 + i, 76 + j), border.at(SLOT_X[3] + i, SLOT_Y[3] + j)) << i << "," << j;
}

TEST(BorderEditor, EditedPiecesFrameThePlayScreenAndStayWithThePlayer) {
  GameSession game;
  // Every piece is chosen once (and so stored). Piece 1 (top edge): one
  // pixel in colour 4. Piece 3 (right edge): cleared. Piece 7 (left edge):
  // drawn on, then after a switch reverted to what it was on entry.
  const std::string script = std::string(NEW_PLAYER) + OPEN_BORDER_EDITOR + "move 500 300\nshot entry.png\n" +
                             "click 280 10\nclick 390 10\nclick 390 120\nclick 280 120\nclick 330 120\n" +
                             "click 330 10\n" + choose_colour(4) + click_cell(9, 0, 0) + "shot piece1.png\n" +
                             "click 390 60\nkey B\n" + "click 280 60\n" + click_cell(9, 3, 3) + click_cell(9, 4, 4) +
                             "click 330 120\nclick 280 60\nshot drawn.png\nkey D\nshot reverted.png\n" +
                             "click 340 60\nshot beeped.png\nkey E\n" + BACK_TO_GAME + "move 320 200\nshot play.png\n" + QUIT;
  const RunResult run = game.run(script, {{}, {{"QUARDENT_SOUND_LOG", game.work_file("sound.log")}}});
  ASSERT_EQ(run.exit_code, 0) << run.output;

  // The pieces on entry, from their slots.
  const Canvas entry = screen(game, "entry.png");
  std::vector<Piece> original(8);
  for (int p = 0; p < 8; ++p) {
    original[p][0] = 4, original[p][2] = 1, original[p][4] = 8, original[p][6] = 8;
    fill_image_record(original[p].data(), 8, 8,
                      [&](int x, int y) { return entry.at(SLOT_X[p] + x, SLOT_Y[p] + y); });
  }
  // The entry screen: the background tile framed by the pieces.
  for (int x = 302; x <= 358; x += 8) {
    EXPECT_EQ(image_mismatch(entry, x, 21, original[1].data()), "");
    EXPECT_EQ(image_mismatch(entry, 366, x - 273, original[3].data()), "");
  }
  EXPECT_EQ(image_mismatch(entry, 294, 21, original[0].data()), "");
  EXPECT_EQ(image_mismatch(entry, 366, 93, original[4].data()), "");

  std::vector<Piece> want = original;
  fill_image_record(want[1].data(), 8, 8, [&](int x, int y) { return x == 0 && y == 0 ? 4 : image_pixel(original[1].data(), x, y); });
  fill_image_record(want[3].data(), 8, 8, [](int, int) { return 0; });

  // Choosing another piece stores the one edited: the preview shows it.
  const Canvas piece1 = screen(game, "piece1.png");
  EXPECT_EQ(image_mismatch(piece1, 112, 76, want[1].data()), "");
  const Canvas drawn = screen(game, "drawn.png");
  EXPECT_EQ(image_mismatch(drawn, SLOT_X[1], SLOT_Y[1], want[1].data()), "");
  EXPECT_EQ(image_mismatch(drawn, 358, 21, want[1].data()), "");
  EXPECT_EQ(image_mismatch(drawn, SLOT_X[3], SLOT_Y[3], want[3].data()), "");
  EXPECT_EQ(drawn.at(112 + 3, 76 + 3), 4) << "piece 7 keeps its drawing across the switch";
  EXPECT_EQ(image_mismatch(screen(game, "reverted.png"), 112, 76, original[7].data()), "");
  // A click on the pattern in the middle of the preview chooses nothing.
  EXPECT_EQ(marked_slots(screen(game, "beeped.png")), "7 ");
  EXPECT_GE(notes_started(read_text_file(game.work_file("sound.log")), 500, 2), 1u);

  // The play screen's frame, built from the edited pieces, where the boxes
  // and buttons leave it visible: the right edge, the left edge above the
  // buttons, the top-left corner, and the top edge between the boxes.
  const Canvas play = screen(game, "play.png");
  for (int y = 15; y <= 327; y += 8) EXPECT_EQ(image_mismatch(play, 624, y, want[3].data()), "") << y;
  for (int y = 15; y <= 39; y += 8) EXPECT_EQ(image_mismatch(play, 8, y, want[7].data()), "") << y;
  EXPECT_EQ(image_mismatch(play, 8, 7, want[0].data()), "");
  EXPECT_EQ(image_mismatch(play, 488, 7, want[1].data()), "");
  for (int x : {16, 144, 280, 360}) EXPECT_EQ(play.at(x, 7), 4) << x;

  const std::vector<uint8_t> ply = game.game_bytes("Tester.PLY");
  ASSERT_GE(ply.size(), PLY_HEADER_SIZE);
  const std::vector<Piece> saved = pieces_in(ply);
  for (int p = 0; p < 8; ++p) EXPECT_EQ(saved[p], want[p]) << "piece " << p;
}

TEST(BackgroundEditor, TheEditedTileFillsTheBackgroundAndStaysWithThePlayer) {
  GameSession game;
  const std::string script = std::string(NEW_PLAYER) + PICTURE_OFF + "page1 before.png\n" + OPEN_BACKGROUND_EDITOR +
                             "shot editor.png\nkey B\n" + choose_colour(4) + click_cell(5, 0, 0) + choose_colour(9) +
                             click_cell(5, 63, 63) + "shot edited.png\nclick 400 320\nkey E\n" + BACK_TO_GAME +
                             "move 320 200\nshot play.png\npage1 after.png\n" +
                             // A drawing reverted before leaving leaves the
                             // tile as it was.
                             OPEN_BACKGROUND_EDITOR + click_cell(5, 10, 10) + "key D\nkey E\n" + BACK_TO_GAME +
                             "page1 again.png\n" + QUIT;
  const RunResult run = game.run(script);
  ASSERT_EQ(run.exit_code, 0) << run.output;

  auto tile = [](int x, int y) { return x == 0 && y == 0 ? 4 : x == 63 && y == 63 ? 9 : 0; };
  const Canvas edited = screen(game, "edited.png");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(edited.at(112 + x, 76 + y), tile(x, y)) << x << "," << y;

  // The background page is the new tile repeated from the top-left corner.
  const Canvas before = screen(game, "before.png");
  for (const char* name : {"after.png", "again.png"}) {
    const Canvas page1 = screen(game, name);
    int wrong = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) wrong += page1.at(x, y) != tile(x % 64, y % 64);
    EXPECT_EQ(wrong, 0) << name;
  }
  int changed = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) changed += before.at(x, y) != tile(x, y);
  EXPECT_GT(changed, 0) << "the tile before the edit";

  // On the play screen: the parts of the background no tile or box covers.
  const Canvas play = screen(game, "play.png");
  EXPECT_EQ(play.at(320, 256), 4);
  EXPECT_EQ(play.at(319, 255), 9);
  EXPECT_EQ(play.at(321, 256), 0);

  const std::vector<uint8_t> ply = game.game_bytes("Tester.PLY");
  ASSERT_GE(ply.size(), PLY_HEADER_SIZE);
  std::array<uint8_t, BACKGROUND_TILE_SIZE> want{};
  fill_image_record(want.data(), 64, 64, tile);
  EXPECT_EQ(0, std::memcmp(ply.data() + PLY_BACKGROUND_TILE, want.data(), BACKGROUND_TILE_SIZE));
}

}  // namespace
