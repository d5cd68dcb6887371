/*
 * Handles names with either separator as plain text, without consulting the file system.
 */
#include "ringweave/file_names.hpp"

namespace ringweave {

std::string_view base_name(std::string_view name) {
  const std::size_t cut = name.find_last_of("\\/");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

std::string host_path(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool stays_in_working_folder(std::string_view name) {
  const std::string path = host_path(name);
  if (!path.empty() && path.front() == '/') return false;
  std::size_t from = 0;
  // The bound includes size() so that an empty last part ends the loop normally. Whole parts are
  // compared: "a/.." is refused, "a..b" passes.
  while (from <= path.size()) {
    std::size_t to = path.find('/', from);
    if (to == std::string::npos) to = path.size();
    if (path.compare(from, to - from, "..") == 0) return false;
    from = to + 1;
  }
  return true;
}

}  // namespace ringweave
