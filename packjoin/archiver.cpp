#include "packjoin/archiver.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace packjoin {

std::vector<std::string> archiver_arguments(const std::string& archive, const std::string& target_path) {
  return {kArchiverProgram, target_path.empty() ? "xf" : "xfw=" + target_path, archive};
}

namespace {

// In the child: replaces it with the archiver, or reports through `report` why it could not.
[[noreturn]] void exec_archiver(const std::vector<std::string>& arguments, int report) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  const int error = errno;
  [[maybe_unused]] const ssize_t ignored = ::write(report, &error, sizeof error);
  ::_exit(127);
}

void wait_for(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool run_archiver(const std::string& archive, const std::string& target_path) {
  const std::vector<std::string> arguments = archiver_arguments(archive, target_path);
  // A pipe closed by a successful exec tells the parent whether the archiver started.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    exec_archiver(arguments, report[1]);
  }
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    return false;
  }
  int error = 0;
  ssize_t got;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  wait_for(child);
  return got == 0;
}

}  // namespace packjoin
