// The programs the road runs in-process, each through its library entry: one adapter a
// program, which runs it in the step's folder and reads what it found into the report.
#include <sys/stat.h>

#include <fstream>

#include "common/utf8.hpp"
#include "autocarve/run.hpp"
#include "batch/hardflag.hpp"
#include "batch/status_flags.hpp"
#include "dumpcarve/run.hpp"
#include "packjoin/run.hpp"
#include "triage/loop_step.hpp"
#include "triage/step_output.hpp"
#include "triage/step_runner.hpp"
#include "triage/text_format.hpp"
#include "triage/trace_steps.hpp"

namespace triage {

namespace {

// packjoin asks before it makes a target folder; the road names none, and would answer yes.
StepOutcome run_packjoin(const StepCommand& command, Report&) {
  return run_step_program(packjoin::kProgram, command, "y\n");
}

StepOutcome run_dumpcarve(const StepCommand& command, Report&) { return run_step_program(dumpcarve::kProgram, command); }

// autocarve prints "NAME : status" for every file it takes out, each controller's files ending
// with its DMPCNTk.DAT, or "CTLk Auto dump files not found" for a controller without any.
void read_autodump_files(const StepCommand& command, Report& report) {
  std::ifstream in(command.output_file, std::ios::binary);
  std::string line;
  int controller = 0;
  while (std::getline(in, line)) {
    if (line.starts_with("CTL") && line.ends_with("Auto dump files not found")) {
      controller = line[3] - '0' + 1;
      continue;
    }
    const std::size_t colon = line.find(" : ");
    if (colon == std::string::npos) continue;
    AutodumpFile file{command.subject, controller, common::repaired_utf8(line.substr(0, colon)), 0,
                      common::repaired_utf8(line.substr(colon + 3))};
    struct stat status {};
    if (stat((command.folder + "/" + line.substr(0, colon)).c_str(), &status) == 0) file.bytes = status.st_size;
    if (file.name.starts_with("DMPCNT") && file.name.size() > 6) controller = file.name[6] - '0' + 1;
    report.autodump_files.push_back(std::move(file));
  }
}

StepOutcome run_autocarve(const StepCommand& command, Report& report) {
  StepOutcome outcome = run_step_program(autocarve::kProgram, command);
  read_autodump_files(command, report);
  return outcome;
}

FlagState flag_state(hardflag::FileState state) {
  switch (state) {
    case hardflag::FileState::flagged: return FlagState::flagged;
    case hardflag::FileState::clear: return FlagState::clear;
    case hardflag::FileState::missing: return FlagState::missing;
    case hardflag::FileState::unreadable: break;
  }
  return FlagState::unreadable;
}

// hardflag answers for both controllers at once by its exit status; the report wants each
// controller's own state, a missing file told from a clear flag.
StepOutcome run_hardflag(const StepCommand& command, Report& report) {
  StepOutcome outcome = run_step_program(hardflag::kProgram, command);
  const common::Folder folder(command.folder);
  const hardflag::FlagCheck check = hardflag::check_status_files(folder);
  for (std::size_t controller = 0; controller < check.files.size(); ++controller) {
    const hardflag::StatusFile& file = check.files[controller];
    const FlagState state = flag_state(file.state);
    const std::string path =
        state == FlagState::missing ? "" : "work/" + base_name(command.folder) + "/" + folder.find_case_insensitive(file.name);
    report.hardware_flags.push_back({dump_source(report, command.subject), static_cast<int>(controller), state, path});
  }
  return outcome;
}

struct EntryRow {
  std::string_view program;
  ProgramEntry entry;
};

const std::vector<EntryRow> kEntries = {
    {"packjoin", &run_packjoin},   {"dumpcarve", &run_dumpcarve}, {"autocarve", &run_autocarve},
    {"ringview", &run_ringview_step}, {"ringweave", &run_ringweave_step}, {"hardflag", &run_hardflag},
    {"loopdiag", &run_loop_step},  {"loopdiag2", &run_loop_step},
};

}  // namespace

std::optional<ProgramEntry> program_entry(std::string_view program) {
  for (const EntryRow& row : kEntries) {
    if (row.program == program) return row.entry;
  }
  return std::nullopt;
}

}  // namespace triage
