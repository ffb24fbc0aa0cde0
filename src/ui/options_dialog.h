// The options dialog: the player, the background picture, the two music
// files, and the twelve option bits of sound_options and game_options.
#pragma once

// The place of an option's mark: an 18 x 8 field of colour 14 at (x, y),
// with a small filled square in its middle cell when on.
void draw_option_mark(int x, int y, int on);

// Runs the dialog until the player leaves it; every change takes effect at
// once.
void options_dialog();
