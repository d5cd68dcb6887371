#include "packjoin/listing.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/file_io.hpp"
#include "packjoin/names.hpp"

namespace packjoin {

namespace {

bool is_folder(const char* name) {
  struct stat info;
  return ::stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

bool collect_names(const NameFilter& takes, std::vector<std::string>& names) {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.find_first_of("\r\n") != std::string_view::npos) continue;
    if (!takes(name) || is_folder(entry->d_name)) continue;
    names.push_back(lower_ascii(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return true;
}

}  // namespace

bool write_listing(const NameFilter& takes, const char* listing) {
  std::vector<std::string> names;
  if (!collect_names(takes, names)) return false;
  std::FILE* file = std::fopen(listing, "w");
  if (file == nullptr) return false;
  bool written = true;
  for (const std::string& name : names) {
    written = written && common::write_exact(file, name.data(), name.size()) && std::fputc('\n', file) != EOF;
  }
  return common::close_written(file) && written;
}

bool ListingReader::next(std::string& name) {
  if (file_ == nullptr) return false;
  char* line = nullptr;
  std::size_t capacity = 0;
  const ssize_t length = ::getline(&line, &capacity, file_);
  if (length > 0) {
    name.assign(line, static_cast<std::size_t>(length));
    if (name.back() == '\n') name.pop_back();
  }
  std::free(line);
  return length > 0;
}

void ListingReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace packjoin
