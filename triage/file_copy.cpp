/*
 * Copies one file to a new path by the cheapest way that works: a clone of the blocks first, then
 * a copy inside the kernel, then plain reads and writes. copy_file opens both ends and picks the
 * way, copy_bytes does the byte copy, and Descriptor closes what was opened on whichever path the
 * function leaves. Once the target exists, a failure to copy or to close it removes it again.
 */
#include "triage/file_copy.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace triage {

namespace {

// Sole owner of a file descriptor. It cannot be copied, since two owners would close the same
// number twice; a negative value means there is nothing to close.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting whether the last writes reached the file.
  bool close_now() {
    const int fd = fd_;
    // Cleared before the close, so that the destructor does not close the number again after
    // another open may have been given it.
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

// copy_file_range moves the bytes inside the kernel; where it cannot (another file system on an
// older kernel, a special file system), plain reads and writes do.
bool copy_bytes(int from, int to, std::string& error) {
  bool in_kernel = true;
  std::vector<char> buffer;
  for (;;) {
    ssize_t moved = 0;
    if (in_kernel) {
      // With null offsets the call moves the descriptors' own file positions, so if plain reads
      // take over midway they go on where the kernel stopped.
      moved = copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
      if (moved < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        in_kernel = false;
        buffer.resize(1 << 20);
        continue;
      }
    } else {
      moved = read(from, buffer.data(), buffer.size());
      // A write may take fewer bytes than offered. If 600000 of 1048576 bytes go out, the next
      // round writes the remaining 448576 from that offset.
      for (ssize_t done = 0; moved > 0 && done < moved;) {
        const ssize_t written = write(to, buffer.data() + done, static_cast<std::size_t>(moved - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
          error = std::strerror(written < 0 ? errno : ENOSPC);
          return false;
        }
        done += written;
      }
    }
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (moved == 0) return true;
  }
}

}  // namespace

std::optional<CopyMethod> copy_file(const std::string& from, const std::string& to, std::string& error) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
  Descriptor source(open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (source.get() < 0) {
    error = from + " : " + std::strerror(errno);
    return std::nullopt;
  }
  // O_EXCL refuses an existing file, so the unlink calls below can only meet a file that this call
  // created.
  Descriptor target(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (target.get() < 0) {
    error = to + " : " + std::strerror(errno);
    return std::nullopt;
  }
  CopyMethod method = CopyMethod::reflink;
  if (ioctl(target.get(), FICLONE, source.get()) != 0) {
    method = CopyMethod::copy;
    std::string why;
    if (!copy_bytes(source.get(), target.get(), why)) {
      error = to + " : " + why;
      target.close_now();
      unlink(to.c_str());
      return std::nullopt;
    }
  }
  // Some file systems report a failed write only at close, so the copy counts as done only after
  // this succeeds.
  if (!target.close_now()) {
    error = to + " : " + std::strerror(errno);
    unlink(to.c_str());
    return std::nullopt;
  }
  return method;
}

}  // namespace triage
