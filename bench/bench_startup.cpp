// The whole program from the outside: the time from starting it to its
// first screen (in a scripted run, the first `shot` comes right after
// start-up has drawn the play screen), and its peak memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A game folder with a player, so that no name prompt or help pages come up.
std::string prepare_game_folder() {
  static std::string dir;
  if (!dir.empty()) return dir;
  char pattern[] = "/tmp/qbXXXXXX";
  dir = ::mkdtemp(pattern);
  std::filesystem::copy(std::filesystem::path(QUARDENT_GAME_EXE).parent_path(), dir,
                        std::filesystem::copy_options::recursive);
  std::ofstream(dir + "/first.txt") << "type Bench\nkey Enter\nkey Esc\nclose\n";
  std::ofstream(dir + "/shot.txt") << "shot " << dir << "/first.png\nclose\n";
  return dir;
}

// Runs the game with a script; returns the child's peak resident size in KB.
long run_game(const std::string& dir, const std::string& script) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QUARDENT_SCRIPT", (dir + "/" + script).c_str(), 1);
    ::unsetenv("DISPLAY");
    std::string exe = dir + "/quardent";
    ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

void BM_StartToFirstScreen(benchmark::State& state) {
  std::string dir = prepare_game_folder();
  run_game(dir, "first.txt");
  long peak = 0;
  for (auto _ : state) peak = run_game(dir, "shot.txt");
  state.counters["peak_resident_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_StartToFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
