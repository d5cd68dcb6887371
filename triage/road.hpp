// The road from a dump folder to a report: the steps the suite's programs take, each a row of
// one table {program, how its inputs are chosen, its arguments}. A step works in a folder of its
// own under REPORT/work/ on copies of its inputs; the files it leaves there are inputs for the
// rows after it, so the road follows the dump wherever it leads: archives to a joined web dump,
// the web dump to area files, the area files to a merged listing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "triage/inventory.hpp"

namespace triage {

struct RoadSettings {
  bool one_path = false;  // the loop diagnosis of the one-path model (loopdiag2)
};

// A file a step may take: one of the dump folder's, or one an earlier step wrote.
struct Available {
  InputFile file;        // path relative to where it was found
  std::string location;  // where to read it: a path the process can open
  std::string origin;    // "" for the dump folder, else the step folder that wrote it
};

// One run of a row's program: the files copied into its folder (under their base names, or
// under their paths in the dump folder with keeps_paths), the words after its fixed arguments
// (which may also name files an earlier step wrote, where they lie: "../01-dumpcarve/s1host.00"),
// and what it works on for the report. The plans of a row with one_trace make one trace of the
// report together: the runs of a merge larger than its program takes at once.
struct StepPlan {
  std::vector<const Available*> inputs;
  std::vector<std::string> extra_arguments;
  std::string subject;
  bool keeps_paths = false;
  bool one_trace = false;
};

using InputChooser = std::vector<StepPlan> (*)(const std::vector<Available>& pool, const RoadSettings& settings);

struct RoadRow {
  std::string_view program;
  InputChooser choose;
  std::vector<std::string> arguments;
};

// The rows in the order they run.
const std::vector<RoadRow>& road_rows();

// The base name of an input: the name the step folder holds it under.
std::string base_name(std::string_view path);

// Where a step's folder holds its copy of input.
std::string copy_name(const StepPlan& plan, const Available& input);

}  // namespace triage
