// One-line text entry in a modal box under a prompt.
#pragma once

// Character sets: 0 any key, 1 digits, 2 file-name characters, 3 path
// characters. width counts the terminating zero. Returns 1 when accepted
// (Enter or a left click), 0 when cancelled (Esc or a right click); the
// buffer holds what was typed in both cases.
int input_text(char* buffer, const char* prompt, int width, int char_set);
