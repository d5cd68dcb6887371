#include "autocarve/output_file.hpp"

#include "common/file_io.hpp"

namespace autocarve {

std::FILE* create_output(const std::string& name, common::Output& out) {
  // An existing file is emptied first, so that no tail of an older, longer one stays behind.
  std::FILE* file = common::open_for_write(name);
  if (file == nullptr) {
    out.put(name);
    out.put(" : file create error\n");
  }
  return file;
}

void finish_output(std::FILE* file, const std::string& name, bool written, common::Output& out) {
  const bool closed = common::close_written(file);
  out.put(name);
  out.put(written && closed ? " : Complete\n" : " : write error\n");
}

void report_read_error(std::FILE* file, const std::string& name, const char* source, common::Output& out) {
  if (file != nullptr) std::fclose(file);
  out.put(name);
  out.put(" : ");
  out.put(source);
  out.put(" read error\n");
}

}  // namespace autocarve
