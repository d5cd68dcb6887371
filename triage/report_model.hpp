// Everything a triage found, as data: the writers of summary.txt, triage.json and report.html
// read it, and nothing else. Sizes are bounded by the number of inputs, lanes and distinct
// messages, never by the number of trace entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "triage/inventory.hpp"
#include "triage/timeline.hpp"

namespace triage {

// error: the engineer has something to replace or check (exit status 1); warning: something
// the report could not settle or that deserves a look; notice: for the record.
enum class Severity : std::uint8_t { error, warning, notice };

// A file and the entries or counters in it that a finding rests on.
struct Evidence {
  std::string file;
  std::vector<std::string> items;
};

struct Finding {
  std::string id;  // stable: "hardware-flag", "loop-suspect", "obstacle", ...
  Severity severity;
  std::string title;  // one line
  std::vector<Evidence> evidence;
  std::string advice;  // the part to look at or replace
};

enum class StepResult : std::uint8_t { ok, failed, not_run };

struct StepRecord {
  int number = 0;
  std::string program;
  std::vector<std::string> arguments;  // after the program name
  std::string folder;                  // under REPORT/work/, where the step ran
  std::string output;                  // under REPORT/steps/, its own output byte for byte
  std::string subject;                 // what it worked on: "CACHE00.DMP", "fd/"
  StepResult result = StepResult::not_run;
  std::string reason;  // why it failed or did not run
  int exit_status = 0;
  double seconds = 0;
};

// A moment of a trace: the power-on cycle and the time within it.
struct TracePoint {
  std::uint32_t power_on = 0;
  std::uint32_t time_ms = 0;
};

struct CycleSpan {
  std::uint32_t power_on = 0;
  std::uint64_t entries = 0;
  std::uint32_t first_ms = 0;
  std::uint32_t last_ms = 0;
};

// One controller's trace of one kind.
struct LaneStatistics {
  int controller = -1;
  std::string kind;
  std::uint64_t entries = 0;
  std::vector<CycleSpan> cycles;  // in power-on order
};

// Error-trace messages of one code, as the listing shows the code (the first word of the text).
struct MessageCount {
  std::string code;
  std::string text;  // the first entry's whole message text
  std::uint64_t count = 0;
  TracePoint first;
  TracePoint last;
  std::vector<int> controllers;  // in order
};

// A drive named by obstacle entries, as the listing names it: "CDEV:2,RDEV:1", with
// " IN" or " OUT" for drives that came or went.
struct DriveCount {
  std::string drive;
  std::uint64_t count = 0;
};

// Obstacle entries of one detector, failed part and detail.
struct ObstacleGroup {
  std::string detector;
  std::string failed_part;
  std::string detail;
  std::uint64_t count = 0;
  std::vector<DriveCount> drives;  // most often named first
  TracePoint first;
  TracePoint last;
  std::vector<int> controllers;
};

// One merged trace: the trace areas of every dump, or the early traces of one folder and
// generation.
struct TraceStream {
  std::string source;  // what it was merged from: "CACHE00.DMP, auto/TRAC0.DMP", "early/"
  std::vector<std::string> listings;  // its listing files under REPORT/
  std::size_t runs = 1;  // the program's runs whose listings were merged again into one
  std::vector<LaneStatistics> lanes;  // by controller, then kind
  std::uint64_t entries = 0;
  std::vector<MessageCount> messages;  // most frequent first
  std::vector<ObstacleGroup> obstacles;  // most frequent first
  std::uint64_t obstacle_entries = 0;
  std::vector<std::string> failures;  // per-file failures the analyser reported
  Timeline timeline;
};

// unreadable: something stands at the name that is no readable file.
enum class FlagState : std::uint8_t { flagged, clear, missing, unreadable };

// The "L" flag of the hardware-status areas of one controller of a dump.
struct HardwareFlag {
  std::string source;  // the dump the areas were cut from
  int controller = 0;
  FlagState state = FlagState::missing;
  std::string file;  // the s1hard file read, when there was one
};

// The counters of one drive (unit 0..9, drive 0..15) or of the controller (unit -1) on one
// controller, path and loop: the evacuation copy that the weighting reads, and the current one.
struct LoopCell {
  int ctl = 0;
  int path = 0;
  int loop = 0;
  int unit = -1;
  int drive = -1;
  std::uint32_t write = 0, read = 0, link = 0;
  std::uint32_t current_write = 0, current_read = 0, current_link = 0;
  std::uint32_t total() const { return write + read + link; }
};

// A part the isolation names, in its order: "Unit-4/ENC-1", "Unit-4/HDU-2", "CTL-0".
struct LoopSuspect {
  int ctl = 0;
  int path = 0;
  int loop = 0;
  int rank = 0;  // the "Error #n" number
  enum class Part : std::uint8_t { enclosure, drive, controller } part = Part::drive;
  int unit = -1;   // enclosure and drive; 255 where the isolation names no predecessor
  int number = -1;  // the drive or enclosure number, or the controller
  std::string text;  // as the isolation prints it
};

struct LoopDiagnosis {
  std::string file;     // VRS0.DMP, VRS1.DMP or VRS
  std::string program;  // loopdiag or loopdiag2
  bool one_path = false;
  std::vector<LoopCell> cells;
  std::vector<LoopSuspect> suspects;
};

// A file of a controller's automatic dump and how its extraction ended.
struct AutodumpFile {
  std::string source;
  int controller = 0;
  std::string name;
  std::uint64_t bytes = 0;
  std::string status;  // "Complete" or the extraction's message
};

struct Report {
  std::string program_version;
  std::string dump_folder;
  std::string report_folder;
  Inventory inventory;
  std::vector<StepRecord> steps;
  std::vector<TraceStream> traces;
  std::vector<HardwareFlag> hardware_flags;
  std::vector<LoopDiagnosis> loops;
  std::vector<AutodumpFile> autodump_files;
  std::vector<Finding> findings;  // derived from the rest by the finding rules
};

// The cells of one controller, path and loop that counted errors, the most first.
std::vector<const LoopCell*> counting_cells(const LoopDiagnosis& diagnosis, int ctl, int path, int loop);

// "HDU(4,2)", or "CTL" for the controller's own counters.
std::string cell_part_text(const LoopCell& cell);

// "HDU(4,2): write 0, read 2, link 9", "CTL: write 5, read 0, link 0".
std::string cell_counters_text(const LoopCell& cell);

// "P/S ON 2, 3600000 ms".
std::string point_text(const TracePoint& point);

// ", merged from 4 runs of ringview of 64 files at most" for a trace whose listing merges
// the listings of several runs, else "".
std::string merged_runs_text(const TraceStream& stream);

// "CTL0, CTL1".
std::string controllers_text(const std::vector<int>& controllers);

// "CTL0/PATH0/LOOP1".
std::string combination_text(int ctl, int path, int loop);

// The exit status the report stands for: 3 when nothing was recognised, 2 when a step failed or
// could not run, 1 with a finding of severity error, else 0.
int report_exit_status(const Report& report);

std::string_view severity_name(Severity severity);
std::string_view step_result_name(StepResult result);
std::string_view flag_state_name(FlagState state);

}  // namespace triage
