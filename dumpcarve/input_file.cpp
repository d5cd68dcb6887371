#include "dumpcarve/input_file.hpp"

namespace dumpcarve {

std::FILE* open_input(Run& run, const std::string& name) {
  bool not_regular = false;
  std::FILE* file = run.folder.open_input(name, &not_regular, &run.entries);
  if (file != nullptr || !not_regular) return file;
  static char no_bytes[1];
  return ::fmemopen(no_bytes, 0, "rb");
}

}  // namespace dumpcarve
