// The help pages: four pages of text in one large box, turned with any key
// or the left button and left with Esc or the right button.
#pragma once

// Shows the four pages; first_run adds the closing lines of a first start.
// The box stays on the screen: the caller redraws afterwards.
void show_instructions(int first_run);
// Waits for the player between pages: 1 (stop) for Esc or a right press,
// 0 (go on) for any other key or a left press.
int wait_page();
