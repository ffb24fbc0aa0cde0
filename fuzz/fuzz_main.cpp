// One fuzz target per file reader: this program, linked as fuzz_<reader>
// for each; the name it runs under says which reader. The fuzzer's bytes
// become the file the reader opens (see tests/robustness/reader_runs.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "robustness/reader_runs.h"

namespace {

const ReaderRun* reader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const std::string program = *argc > 0 ? std::filesystem::path((*argv)[0]).filename().string() : "";
  const std::string prefix = "fuzz_";
  const std::string name = program.rfind(prefix, 0) == 0 ? program.substr(prefix.size()) : program;
  reader = find_reader_run(name);
  if (!reader) {
    std::fprintf(stderr, "%s: no reader named %s\n", program.c_str(), name.c_str());
    std::exit(1);
  }
  reader_runs_setup(QUARDENT_SOURCE_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run_reader(*reader, data, size);
  return 0;
}
