// The platform runtime: window, presentation, the input pump and the
// scripted headless mode.
#pragma once
#include <cstdint>

// Reads the environment (QUARDENT_SCRIPT, QUARDENT_SOUND_LOG); call first.
void platform_init();
bool platform_scripted();

// Drains window events into the key buffer and the mouse ring, advances the
// tick counter, presents the shown page when it changed, and, when nothing
// is waiting and idle is set, sleeps until the next tick or event. In a
// scripted run an idle poll runs the next script command instead.
// Returns true when input is waiting.
void platform_pump(bool idle);

// Called when the player closes the window: the program saves as at
// shutdown; the runtime then ends the process with exit code 0.
void platform_set_close_handler(void (*handler)());

// Saves the displayed screen (shown page, palette, cursor) as a PNG.
bool platform_screenshot(const char* path);
