// The scripted headless mode: a text file of commands that stands in for
// the player. Commands run only at idle points (a poll that finds no input
// waiting), so every input is taken and its effect drawn before the next
// command runs. One command per line; "#" starts a comment line:
//   key NAME              one key: a letter, digit or other character, or
//                         Enter, Esc, Backspace, Tab, Space, Home, End, PgUp,
//                         PgDn, Up, Down, Left, Right, Ins, Del, F1..F12,
//                         with optional Shift+, Ctrl+, Alt+ prefixes
//   type TEXT             the characters of TEXT, one key each
//   move X Y              moves the pointer
//   click X Y, rclick X Y move, press and (at the next idle point) release
//   press left|right X Y, release left|right X Y
//   wait N                lets N ticks pass
//   shot FILE             the displayed screen as a PNG
//   page1 FILE            page 1 as a PNG (palette applied, no cursor)
//   close                 closes the window
// At the end of the script the window is closed.
#pragma once
#include <cstdint>
#include <string>

// Reads and checks the script. A script that cannot be read or holds an
// unknown command prints the reason with the line and ends the process
// with exit code 3.
void script_load(const char* path);
// The reading and checking alone: true when every line is a command (they
// replace the commands of an earlier read); otherwise false, no commands,
// and the reason with the line in *report.
bool script_read(const char* path, std::string* report);

// Carries out the script at an idle poll (after virtual time advanced).
// settled: the program has polled without finding input more than once in
// a row, so it waits; only then does the next command or typed character
// come. The release of a click comes at the next idle poll regardless.
void script_idle(bool settled);

// The key code a `key` name stands for; 0 when there is none.
uint16_t script_key_code(const std::string& name);
