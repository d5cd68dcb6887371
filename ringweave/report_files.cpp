/*
 * Carries the -o files of a run from creation to commit: create pairs a folder's output file with
 * an Output on its descriptor, and commit_all flushes and commits them in order.
 */
#include "ringweave/report_files.hpp"

#include <cstdio>

#include "ringweave/file_names.hpp"

namespace ringweave {

bool ReportFiles::lies_in(const common::Folder& folder, const std::string& name) {
  return stays_in_working_folder(name) && !folder.passes_a_link(host_path(name));
}

bool ReportFiles::create(const common::Folder& folder, const std::string& name, common::Encoding encoding) {
  common::OutputFile file = folder.create_output(host_path(name));
  if (!file.is_open()) return false;
  auto out = std::make_unique<common::Output>(::fileno(file.file()));
  out->set_encoding(encoding);
  reports_.push_back({name, std::move(file), std::move(out)});
  return true;
}

bool ReportFiles::commit_all(Console& console) {
  bool all_written = true;
  for (Report& report : reports_) {
    // The listing leaves through the Output, past the file's own buffer: both must succeed.
    const bool written = report.out->flush();
    if (written && report.file.commit()) continue;
    report.file.discard();
    console.file_message(report.name, "write error");
    all_written = false;
  }
  // From here current() returns null and the Outputs are gone, so the console must already point
  // elsewhere, as finish in run.cpp sees to.
  reports_.clear();
  return all_written;
}

}  // namespace ringweave
