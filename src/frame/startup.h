// Start-up, command line and shutdown.
#pragma once

// The program's entry: starts up, runs the main loop, shuts down; returns
// the exit code (0 normal end, 1 no display).
int program_main(int argc, char** argv);
