// The win celebration: each tile picture rises like a rocket from the
// middle of the screen, leaving a trail, and bursts into a star of lines.
#pragma once

void celebrate_win();
