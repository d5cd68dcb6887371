/*
 * Writes byte vectors to disk in three layers: save_files calls save_file for each file, which
 * calls write_file and reports a failure on standard error.
 */
#include "tools/gen/bytes.hpp"

#include <cstdio>
#include <fstream>

namespace gen {

bool write_file(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

bool save_file(const std::string& folder, const std::string& name, const Bytes& bytes, const char* complaint) {
  const std::string path = folder + "/" + name;
  if (write_file(path, bytes)) return true;
  std::fprintf(stderr, "%s : %s\n", path.c_str(), complaint);
  return false;
}

bool save_files(const std::string& folder, const FileSet& files, const char* complaint) {
  bool ok = true;
  // save_file stands before ok, so one failure does not keep the later files from being tried.
  for (const NamedFile& file : files) ok = save_file(folder, file.name, file.bytes, complaint) && ok;
  return ok;
}

}  // namespace gen
