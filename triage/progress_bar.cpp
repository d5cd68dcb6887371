/*
 * Draws a moving bar from a thread of its own while the caller works. start launches the drawer
 * and stop sets stopping_ under the mutex, wakes it and joins it, so nothing is drawn once stop
 * has returned.
 */
#include "triage/progress_bar.hpp"

#include <unistd.h>

#include <cstdio>

namespace triage {

namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr int kBarWidth = 20;
constexpr int kBlockWidth = 5;

void write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The bar after `tick` redraws: the block runs to the right end and back.
std::string bar(int tick) {
  // The block has 15 places to move: tick 15 puts it at the right end, 16 at place 14, and 30 at 0
  // again.
  const int span = kBarWidth - kBlockWidth;
  const int step = tick % (2 * span);
  const int at = step <= span ? step : 2 * span - step;
  std::string text(kBarWidth, ' ');
  for (int i = 0; i < kBlockWidth; ++i) text[at + i] = '#';
  return "[" + text + "]";
}

}  // namespace

void ProgressBar::start(std::string label) {
  // Assigning to a thread that is still joinable would end the program, and label_ must not change
  // while a drawer reads it.
  stop();
  label_ = std::move(label);
  stopping_ = false;
  drawer_ = std::thread([this] { draw_until_stopped(); });
}

void ProgressBar::stop() {
  if (!drawer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  drawer_.join();
}

void ProgressBar::draw_until_stopped() {
  const auto started = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  // A stop within the first second returns here, with nothing drawn and nothing to wipe.
  if (wake_.wait_for(lock, kQuietTime, [this] { return stopping_; })) return;
  for (int tick = 0;; ++tick) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, " %.1f s", seconds);
    write_all(fd_, "\r" + label_ + " " + bar(tick) + elapsed + "\033[K");
    if (wake_.wait_for(lock, kRedraw, [this] { return stopping_; })) break;
  }
  write_all(fd_, "\r\033[K");
}

}  // namespace triage
