/*
 * Picks the folder a report goes to, makes it ready and writes files into it. The default name is
 * worked out from path text, with the file system asked only when the path ends in "..".
 * Preparation runs its refusals before it clears or creates anything, so a refused call leaves the
 * disk as it was. Failures come back as false with a message in the error argument.
 */
#include "triage/report_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace triage {

namespace {

namespace fs = std::filesystem;

// What an earlier triage leaves in its report folder; --force clears these and nothing else.
constexpr const char* kReportFiles[] = {"summary.txt", "triage.json", "report.html", "trace.txt", "trace.jsonl"};
constexpr const char* kReportFolders[] = {"work", "steps", "traces"};

// A trailing slash leaves an empty file name after normalising, so the parent is taken:
// "/data/day1/" gives "day1". Paths that yield no usable name, such as "/", give "dump".
std::string last_name(const std::string& folder) {
  fs::path path = fs::path(folder).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();
  const std::string name = path.filename().string();
  return name.empty() || name == "." || name == ".." || name == "/" ? "dump" : name;
}

// Compares whole path components, so "/a/bc" is not inside "/a/b". Equal paths count as inside.
bool is_inside(const fs::path& inner, const fs::path& outer) {
  const auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

}  // namespace

std::string default_report_folder(const std::string& dump_folder, const std::string& current_folder) {
  const fs::path dump = fs::path(dump_folder).lexically_normal();
  if (dump == "." || dump == "./") return last_name(current_folder) + "-triage";
  fs::path folder = dump.has_filename() ? dump : dump.parent_path();  // "day1/" is "day1"
  // Adding the suffix to ".." would name a folder "..-triage", so the real folder name is resolved
  // first.
  if (folder.filename() == "..") folder = fs::weakly_canonical(folder);
  // The root has no folder beside it, so the report goes under the current folder instead.
  if (folder == folder.root_path()) return last_name(current_folder) + "-triage";
  return folder.string() + "-triage";
}

bool prepare_report_folder(const std::string& report_folder, const std::string& dump_folder, bool force,
                           std::string& error) {
  // A link at the report folder's name could lead the report, and --force's clearing, anywhere.
  struct stat status {};
  if (lstat(report_folder.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    error = report_folder + " : the report folder is a symbolic link; name a folder of its own with -o";
    return false;
  }
  std::error_code failure;
  const fs::path report = fs::weakly_canonical(report_folder, failure);
  const fs::path dump = fs::weakly_canonical(dump_folder, failure);
  if (failure) {
    error = dump_folder + " : " + failure.message();
    return false;
  }
  // This refuses the dump folder itself and any folder above it, such as /d for the dump /d/day1.
  if (is_inside(dump, report)) {
    error = report_folder + " : the report folder holds the dump folder; choose another with -o";
    return false;
  }
  if (fs::exists(report)) {
    if (!fs::is_directory(report)) {
      error = report_folder + " : exists and is not a folder";
      return false;
    }
    if (!fs::is_empty(report, failure)) {
      if (!force) {
        error = report_folder + " : the report folder is not empty (--force writes over an earlier report)";
        return false;
      }
      // A name that is absent is no error here, and files under other names stay.
      for (const char* name : kReportFiles) fs::remove(report / name, failure);
      for (const char* name : kReportFolders) fs::remove_all(report / name, failure);
    }
  }
  fs::create_directories(report / "work", failure);
  if (!failure) fs::create_directories(report / "steps", failure);
  if (failure) {
    error = report_folder + " : " + failure.message();
    return false;
  }
  return true;
}

bool write_whole_file(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string part = path + ".part";
  const int file = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) {
    error = part + " : " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  // One write may take only part of the bytes, so the loop goes on from what is done; an
  // interrupted call is repeated. Empty content skips the loop and leaves an empty file.
  while (done < bytes.size()) {
    const ssize_t n = write(file, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = path + " : " + std::strerror(n < 0 ? errno : ENOSPC);
      close(file);
      unlink(part.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // A write error can surface as late as close, so the rename happens only after close succeeds.
  if (close(file) != 0 || rename(part.c_str(), path.c_str()) != 0) {
    error = path + " : " + std::strerror(errno);
    unlink(part.c_str());
    return false;
  }
  return true;
}

}  // namespace triage
