// The background pattern: the player's 64 x 64 background tile repeated
// over the off-screen page, from which the play screen is repaired.
#pragma once

// Fills page 1 with the background tile and copies the play area to page 0.
void draw_background_tiles();
