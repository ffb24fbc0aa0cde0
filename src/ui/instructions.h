// The help pages: four pages of text in one large box, turned with any key
// or the left button and left with Esc or the right button.
#pragma once

// Shows the four pages; first_run adds the closing lines of a first start.
// The box stays on the screen: the caller redraws afterwards.
void show_instructions(int first_run);
// Waits for the player between pages: 1 (stop) for Esc or a right press,
// 0 (go on) for any other key or a left press.
int wait_page();

// One block of a page: a heading in the large font with a text beside it,
// then a run of lines 10 pixels apart (message numbers and y positions).
struct HelpBlock {
  int page;   // 1 to 4
  int heading, text, first_line, last_line;
  int heading_y, text_y, first_line_y;
};
constexpr int HELP_BLOCK_COUNT = 8;
extern const HelpBlock help_blocks[HELP_BLOCK_COUNT];

constexpr int HELP_LINE_X = 90;        // headings and lines start here
constexpr int HELP_LINE_STEP = 10;
constexpr int HELP_CLOSING_Y = 297;    // the centred last line of every page
// x of a heading's text: 8 x (length of the heading + 12).
int help_text_x(const char* heading);

// The picture of page 1: built-in tile images at these places, in this
// order.
struct HelpPicture {
  int image, x, y;
};
constexpr int HELP_PICTURE_COUNT = 8;
extern const HelpPicture help_picture[HELP_PICTURE_COUNT];
