// The file readers run on bytes held in memory: the bytes become the file
// the reader opens, in a work folder that also holds the files a player
// file or a saved game may name. The fuzz targets and the regression tests
// share these runs, so a kept input goes down exactly the path on which it
// was found.
//
// Each run starts from the same program state (the built-in layout and
// faces, default settings, an empty board) and puts the state back
// afterwards, and answers every message box the reader shows with Enter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct ReaderRun {
  const char* name;       // "stl", "til", "layout", ...
  const char* file_name;  // the file the bytes become, in the work folder
  // Runs the reader (and what the program does next with a file it
  // accepted) on the file at path; returns the reader's result.
  int (*run)(const char* path);
};

extern const ReaderRun reader_runs[];
extern const int reader_run_count;
// The run of the reader called name; nullptr when there is none.
const ReaderRun* find_reader_run(const std::string& name);

// Prepares the program state and makes the work folder (under $TMPDIR,
// removed at a normal exit) with the companion files: BRIDGE.LYT (the
// built-in layout), QUARDENT.STL (the built-in faces), PICTURE.GIF and
// TUNE.MUS. Reader runs take place in it as the current and the program's
// folder. source_dir is the project's folder (for the picture). Only the
// first call does anything.
void reader_runs_setup(const std::string& source_dir);
const std::string& reader_runs_dir();

// Writes data as the run's file and runs it; then calls after (if given)
// while the run's state is still in place. Returns the reader's result.
int run_reader(const ReaderRun& r, const uint8_t* data, size_t size,
               const std::function<void()>& after = {});

// Calls f with the program state of a reader run set up (fresh state, the
// work folder current, Enter keys waiting), and restores it afterwards.
// For making seed files with the program's own writers.
void with_run_state(void (*f)(void* context), void* context);
