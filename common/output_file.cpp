#include "common/output_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

namespace common {

namespace {

// The stream's buffer is given to it: one the stream allocated itself would first ask the
// system for the file's block size, a call per output for nothing.
constexpr std::size_t kStreamBuffer = 16384;

// Set at the first link the system refuses by the handle alone (it takes a privilege): from
// then on the links go through /proc.
std::atomic<bool> link_by_handle_refused{false};

// Gives the unnamed file behind fd the name `name` in the folder; false with errno set.
bool link_unnamed(int fd, int folder_fd, const std::string& name) {
  // By the handle where the process may: that spares the walk through /proc.
  if (!link_by_handle_refused.load(std::memory_order_relaxed)) {
    if (::linkat(fd, "", folder_fd, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    link_by_handle_refused.store(true, std::memory_order_relaxed);
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), folder_fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Holds back the signals that end a run from the keyboard, a closed pipe or a kill, so that the
// passing name of a committed file never outlives the run.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM}) sigaddset(&ending, signal);
    // A signal that arrives meanwhile stays pending until the destructor restores the old mask.
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
  }
  ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

OutputFile::OutputFile(int folder_fd, std::string name, std::FILE* file, std::string temp_name, bool replaces)
    : folder_fd_(folder_fd),
      name_(std::move(name)),
      file_(file),
      buffer_(std::make_unique_for_overwrite<char[]>(kStreamBuffer)),
      temp_name_(std::move(temp_name)),
      replaces_(replaces) {
  std::setvbuf(file_, buffer_.get(), _IOFBF, kStreamBuffer);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : folder_fd_(std::exchange(other.folder_fd_, -1)),
      name_(std::move(other.name_)),
      file_(std::exchange(other.file_, nullptr)),
      buffer_(std::move(other.buffer_)),
      temp_name_(std::move(other.temp_name_)),
      replaces_(other.replaces_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    discard();
    folder_fd_ = std::exchange(other.folder_fd_, -1);
    name_ = std::move(other.name_);
    file_ = std::exchange(other.file_, nullptr);
    buffer_ = std::move(other.buffer_);
    temp_name_ = std::move(other.temp_name_);
    replaces_ = other.replaces_;
  }
  return *this;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (file_ != nullptr) std::fclose(file_);
  if (!temp_name_.empty()) ::unlinkat(folder_fd_, temp_name_.c_str(), 0);
  if (folder_fd_ >= 0) ::close(folder_fd_);
  file_ = nullptr;
  buffer_.reset();
  folder_fd_ = -1;
  temp_name_.clear();
}

bool OutputFile::replace_target() {
  const EndingSignalsHeld held;
  if (temp_name_.empty()) {
    // The unnamed file gets a passing name, then takes the target's in one rename.
    for (unsigned attempt = 0; attempt < 100 && temp_name_.empty(); ++attempt) {
      std::string candidate = "." + name_ + ".new" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
      if (link_unnamed(::fileno(file_), folder_fd_, candidate)) {
        temp_name_ = std::move(candidate);
      } else if (errno != EEXIST) {
        break;
      }
    }
  }
  const bool placed = !temp_name_.empty() && ::renameat(folder_fd_, temp_name_.c_str(), folder_fd_, name_.c_str()) == 0;
  if (!placed && !temp_name_.empty()) ::unlinkat(folder_fd_, temp_name_.c_str(), 0);
  temp_name_.clear();
  return placed;
}

bool OutputFile::commit() {
  if (file_ == nullptr) return false;
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  // A name that was free takes the unnamed file in one link, which fails rather than replace
  // whatever came there since; only a replacement needs the passing name and its rename.
  const bool placed =
      written && ((!replaces_ && temp_name_.empty() && link_unnamed(::fileno(file_), folder_fd_, name_)) ||
                  replace_target());
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  discard();
  return written && placed && closed;
}

}  // namespace common
