// The -o files of one run. Each is written under a passing name and put in place when the run
// ends, so a run that is killed leaves the older file or nothing, and a link planted at the
// name is replaced, never written through. A later -o takes over the listing; the earlier
// file is still put in place, empty, as a run that names two reports leaves both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/folder.hpp"
#include "common/output.hpp"
#include "common/output_file.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

class ReportFiles {
 public:
  // True when the report `name` would lie inside folder: a relative name without "..", and no
  // folder on its way there a link that could lead out.
  static bool lies_in(const common::Folder& folder, const std::string& name);

  // Starts the file `name` (as the engineer typed it) as the new report, written in encoding;
  // false when it cannot be created.
  bool create(const common::Folder& folder, const std::string& name, common::Encoding encoding);

  // The last report started, or null when the listing goes to standard output.
  common::Output* current() const { return reports_.empty() ? nullptr : reports_.back().out.get(); }

  // Puts every report in place, in the order they were named; a report that could not be
  // written whole is named with "write error" and left out. False when one was.
  bool commit_all(Console& console);

 private:
  struct Report {
    std::string name;
    common::OutputFile file;
    std::unique_ptr<common::Output> out;  // writes to file
  };
  std::vector<Report> reports_;
};

}  // namespace ringweave
