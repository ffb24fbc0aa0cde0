// The program's one pseudo-random generator: 32-bit state, each step
// state * 214013 + 2531011, output bits 16..30 of the new state.
#pragma once
#include <cstdint>

void seed_random(uint16_t seed);
// A value 0..32767.
uint16_t next_random();
// A new game_number from the clock, also used as the generator's seed.
void choose_random_game_number();
