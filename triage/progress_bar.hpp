// The bar a terminal shows while a step runs longer than a second: the step, a block that
// sweeps to and fro (a step cannot tell how far it has got) and the seconds so far, redrawn
// in place on one line and wiped when the step ends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace triage {

class ProgressBar {
 public:
  // Draws on the file descriptor fd (standard error).
  explicit ProgressBar(int fd) : fd_(fd) {}
  ~ProgressBar() { stop(); }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void start(std::string label);
  // Wipes the bar if it was drawn.
  void stop();

 private:
  void draw_until_stopped();

  int fd_;
  std::string label_;
  std::thread drawer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace triage
