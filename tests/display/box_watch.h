// Running a modal box while a second thread looks at it: the box waits on
// this thread; the watcher waits until ready() says the box is up (at most
// five seconds), runs while_open() and then answer(), which queues the
// input that closes the box.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

inline bool run_box_watched(const std::function<void()>& box, const std::function<bool()>& ready,
                            const std::function<void()>& while_open, const std::function<void()>& answer) {
  bool was_ready = false;
  std::thread watcher([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(was_ready = ready()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    while_open();
    answer();
  });
  box();
  watcher.join();
  return was_ready;
}
