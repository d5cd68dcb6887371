#include "packjoin/archiver.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace packjoin {

void LineRewriter::feed(std::string_view piece) {
  pending_.append(piece);
  // A line past this size is passed on unended rather than held without bound.
  constexpr std::size_t kLongestHeld = 1 << 16;
  const std::size_t last_end = pending_.find_last_of("\r\n");
  std::size_t end = last_end == std::string::npos ? 0 : last_end + 1;
  if (pending_.size() > kLongestHeld) end = pending_.size();
  if (end == 0) return;
  pass_on(std::string_view(pending_).substr(0, end));
  pending_.erase(0, end);
  out_.flush();
}

void LineRewriter::finish() {
  pass_on(pending_);
  pending_.clear();
  out_.flush();
}

void LineRewriter::pass_on(std::string_view text) {
  for (std::size_t at; !from_.empty() && (at = text.find(from_)) != std::string_view::npos;) {
    out_.put(text.substr(0, at));
    out_.put(to_);
    text.remove_prefix(at + from_.size());
  }
  out_.put(text);
}

namespace {

// Extract into the folder `into`, overwriting without a question, the archive at archive_path.
std::vector<std::string> archiver_arguments(const std::string& archive_path, const std::string& into) {
  return {kArchiverProgram, "xfw=" + into, archive_path};
}

// Both ends are closed at the end of the scope at the latest.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() = default;
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close_read();
    close_write();
  }
  bool open() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  void close_read() { close_end(read); }
  void close_write() { close_end(write); }
  static void close_end(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// Everything the child needs, made before the fork: after it the child only calls the system.
struct ChildSetup {
  std::vector<char*> argv;
  int archive_fd;
  int where_fd;
  int stdin_fd;
  int stdout_fd;
  int stderr_fd;
  int report_fd;
  const sigset_t* signals;
};

// In the child: replaces it with the archiver, or reports through report_fd why it could not.
[[noreturn]] void exec_archiver(const ChildSetup& setup) {
  ::pthread_sigmask(SIG_SETMASK, setup.signals, nullptr);
  if (setup.stdin_fd >= 0) ::dup2(setup.stdin_fd, STDIN_FILENO);
  ::dup2(setup.stdout_fd, STDOUT_FILENO);
  ::dup2(setup.stderr_fd, STDERR_FILENO);
  // The archive stays open across the exec; the archiver reads it by its /proc path.
  if (::fchdir(setup.where_fd) == 0 && ::fcntl(setup.archive_fd, F_SETFD, 0) == 0) {
    ::execvp(setup.argv[0], setup.argv.data());
  }
  const int error = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(setup.report_fd, &error, sizeof error);
  ::_exit(127);
}

// Passes the child's two streams on until it closes both.
void relay(Pipe& out, Pipe& err, LineRewriter& to_out, LineRewriter& to_err) {
  pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
  LineRewriter* sinks[2] = {&to_out, &to_err};
  char chunk[4096];
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, chunk, sizeof chunk);
      if (got > 0) {
        sinks[i]->feed(std::string_view(chunk, static_cast<std::size_t>(got)));
      } else if (got == 0 || errno != EINTR) {
        fds[i].fd = -1;  // poll passes over a negative descriptor
        --open;
      }
    }
  }
  to_out.finish();
  to_err.finish();
}

ArchiverEnd wait_for(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return ArchiverEnd::finished;
  }
  return WIFSIGNALED(status) ? ArchiverEnd::stopped_by_signal : ArchiverEnd::finished;
}

}  // namespace

ArchiverEnd run_archiver(const ArchiverJob& job, common::Streams& io, const sigset_t& child_signals) {
  // A descriptor above the standard three, so that setting up the child's streams cannot
  // overwrite it.
  const int archive_fd = ::fcntl(job.archive_fd, F_DUPFD_CLOEXEC, 3);
  if (archive_fd < 0) return ArchiverEnd::not_started;
  std::vector<std::string> arguments =
      archiver_arguments("/proc/self/fd/" + std::to_string(archive_fd), job.into);
  Pipe out, err, report;
  const int stdin_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ChildSetup setup{{}, archive_fd, job.where.fd(), stdin_fd, -1, -1, -1, &child_signals};
  for (std::string& a : arguments) setup.argv.push_back(a.data());
  setup.argv.push_back(nullptr);

  pid_t child = -1;
  if (out.open() && err.open() && report.open()) {
    setup.stdout_fd = out.write;
    setup.stderr_fd = err.write;
    setup.report_fd = report.write;
    child = ::fork();
    if (child == 0) exec_archiver(setup);
  }
  ::close(archive_fd);
  if (stdin_fd >= 0) ::close(stdin_fd);
  out.close_write();
  err.close_write();
  report.close_write();

  if (child <= 0) return ArchiverEnd::not_started;

  // The report pipe closes unread when the exec succeeds.
  int error = 0;
  ssize_t got;
  while ((got = ::read(report.read, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  const bool started = got == 0;
  if (started) {
    const std::string shown_from = job.into + "/";
    LineRewriter to_out(shown_from, job.shown_as, io.out);
    LineRewriter to_err(shown_from, job.shown_as, io.err);
    relay(out, err, to_out, to_err);
  }
  // Closed before the wait: an archiver still printing then ends instead of blocking.
  out.close_read();
  err.close_read();
  const ArchiverEnd end = wait_for(child);
  return started ? end : ArchiverEnd::not_started;
}

}  // namespace packjoin
