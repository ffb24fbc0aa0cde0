// One fuzz target per file reader: this file is built once for each, with
// FUZZ_READER naming the reader. The fuzzer's bytes become the file the
// reader opens (see tests/robustness/reader_runs.h), in a temporary folder
// made at start and removed at a normal exit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "robustness/reader_runs.h"

namespace {

const ReaderRun* reader = nullptr;
std::string work_dir;

void remove_work_dir() {
  std::error_code ec;
  std::filesystem::remove_all(work_dir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qfuzz-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  work_dir = name.data();
  std::atexit(remove_work_dir);
  reader_runs_setup(work_dir, QUARDENT_SOURCE_DIR);
  reader = find_reader_run(FUZZ_READER);
  if (!reader) {
    std::fprintf(stderr, "no reader named %s\n", FUZZ_READER);
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run_reader(*reader, data, size);
  return 0;
}
