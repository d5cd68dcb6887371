#include "common/output_capture.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace common {

namespace {

// The pipe's buffer: what may be written between two takes.
constexpr int kCapacity = 1 << 20;
// The writer's buffer, and what the first read asks for: the lines of one trace entry fit
// (more drain into the pipe, and the read buffer doubles).
constexpr std::size_t kFirstPiece = std::size_t{1} << 12;

}  // namespace

OutputCapture::OutputCapture() {
  // Both ends are non-blocking: more than the pipe holds is lost, never waited for.
  if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
  if (fds_[1] >= 0) ::fcntl(fds_[1], F_SETPIPE_SZ, kCapacity);
  out_ = std::make_unique<Output>(fds_[1], kFirstPiece);
}

OutputCapture::~OutputCapture() {
  out_.reset();
  for (int fd : fds_) {
    if (fd >= 0) ::close(fd);
  }
}

std::string_view OutputCapture::take() {
  if (!out_->flush()) return {};
  if (taken_.empty()) taken_.resize(kFirstPiece);
  std::size_t size = 0;
  while (true) {
    if (size == taken_.size()) taken_.resize(2 * taken_.size());
    const std::size_t asked = taken_.size() - size;
    const ssize_t n = ::read(fds_[0], taken_.data() + size, asked);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) size += static_cast<std::size_t>(n);
    // A pipe gives all it holds up to what is asked: less means it is empty now.
    if (n < static_cast<ssize_t>(asked)) break;
  }
  return std::string_view(taken_.data(), size);
}

}  // namespace common
