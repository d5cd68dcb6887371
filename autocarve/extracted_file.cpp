#include "autocarve/extracted_file.hpp"

#include "common/program.hpp"

namespace autocarve {

common::OutputFile create_output(const common::Folder& folder, const std::string& name, common::Output& out,
                                 common::KnownEntries& known) {
  common::OutputFile file = folder.create_output(name, common::OutputRole::derived, &known);
  if (!file.is_open()) common::file_message(out, name, "file create error");
  return file;
}

void finish_output(common::OutputFile& file, const std::string& name, bool written, common::Output& out) {
  // commit() is not even tried after a failed write, and its own failure is reported as a write
  // error too.
  const bool placed = written && file.commit();
  common::file_message(out, name, placed ? "Complete" : "write error");
}

void report_read_error(common::OutputFile* file, const std::string& name, const char* source, common::Output& out) {
  // Null means the read failed before an output was created.
  if (file != nullptr) file->commit();
  out.put(name);
  out.put(" : ");
  out.put(source);
  out.put(" read error\n");
}

}  // namespace autocarve
