// Checks of single texts and boxes in screenshots of scripted runs, for the
// dialog and persistence tests.
#pragma once
#include <string>

#include "display/screen_oracle.h"
#include "ui/game_session.h"

// Pixels that differ from `text` drawn in the 6 x 8 font in colour `ink` at
// (x, y) on a rectangle of colour `ground` (one row higher than the text, so
// that a shadow below it shows).
inline int text_differences(const RgbImage& shot, int x, int y, const std::string& text, int ink, int ground,
                            std::string* report = nullptr) {
  Canvas want;
  const int w = 6 * static_cast<int>(text.size());
  want.fill(x, y, w, 9, ground);
  want.text(x, y, text, ink);
  return count_shot_differences(shot, want, x, y, w, 9, report);
}

// True when the message box of the toolkit shows `text` (black on cyan at
// (43, 187)).
inline bool message_box_shows(const RgbImage& shot, const std::string& text) {
  return text_differences(shot, 43, 187, text, 0, 3) == 0;
}

// True when the yes/no question at (200, 175) asks `text`: black text with
// a white highlight one pixel up and left, after the question's prefix.
inline bool question_shows(const RgbImage& shot, const std::string& prefix, const std::string& text) {
  const int x = 200 + 6 * static_cast<int>(prefix.size()) + 10, y = 187;
  Canvas want;
  const int w = 6 * static_cast<int>(text.size()) + 1;
  want.fill(x, y, w, 9, 14);
  want.text(x + 1, y + 1, text, 0);
  want.text(x, y, text, 15);
  return count_shot_differences(shot, want, x, y, w, 9, nullptr) == 0;
}
