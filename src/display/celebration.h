// The win celebration: each tile picture rises like a rocket from the
// middle of the screen, leaving a trail, and bursts into a star of lines.
#pragma once

// One picture in flight: the top-left corner of the picture, the speeds in
// pixels per half step, and the passes the budget still allows.
struct Rocket {
  int x = 300, y = 310;
  float vx = 0, vy = 0;
  int budget = 0;
};

// The rocket as it leaves the launch spot: a (0..15) tilts it from
// straight up (0) to the flattest climb (15); to_left sends it leftwards;
// a budget of s allows s + 1 passes while it still climbs fast enough.
Rocket launch_rocket(int a, bool to_left, int budget);

// The two places one pass draws the picture at.
struct RocketPass {
  int x0, y0, x1, y1;
};
// Moves the rocket through one pass (two half steps, gravity after the
// second); true while another pass follows.
bool rocket_pass(Rocket& rocket, RocketPass* drawn);

// The burst around the centre (x, y): 100 lines to the diamond
// |dx| + |dy| = 100, every fourth point of it, in the given colour.
void draw_burst(int x, int y, int colour);

// The whole celebration; a key (consumed) or a button press ends it
// before the next picture.
void celebrate_win();
