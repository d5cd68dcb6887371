#include "common/file_io.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <limits>
#include <string_view>

#include "common/ascii_case.hpp"

namespace common {

bool read_exact(std::FILE* file, void* buffer, std::size_t n) {
  auto* at = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const std::size_t got = std::fread(at + done, 1, n - done, file);
    if (got == 0) return false;
    done += got;
  }
  return true;
}

std::size_t read_up_to(std::FILE* file, void* buffer, std::size_t n) {
  auto* at = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const std::size_t got = std::fread(at + done, 1, n - done, file);
    if (got == 0) break;
    done += got;
  }
  return done;
}

bool seek_to(std::FILE* file, std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool write_exact(std::FILE* file, const void* buffer, std::size_t n) {
  const auto* at = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const std::size_t put = std::fwrite(at + done, 1, n - done, file);
    if (put == 0) return false;
    done += put;
  }
  return true;
}

namespace {

bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string find_case_insensitive(const std::string& path) {
  if (path.empty() || exists(path)) return path;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return path;

  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return path;
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (equal_ignoring_case(candidate, name) && (best.empty() || candidate < best)) {
      best = candidate;
    }
  }
  ::closedir(dir);
  if (best.empty()) return path;
  return slash == std::string::npos ? best : folder + best;
}

std::FILE* open_for_read(const std::string& path) {
  return std::fopen(find_case_insensitive(path).c_str(), "rb");
}

std::FILE* open_for_write(const std::string& path) {
  return std::fopen(find_case_insensitive(path).c_str(), "wb");
}

bool close_written(std::FILE* file) {
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  return (std::fclose(file) == 0) && flushed;
}

}  // namespace common
