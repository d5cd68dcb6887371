#include "tests/triage/report_fixture.hpp"

#include "tools/gen/random.hpp"
#include "triage/findings.hpp"
#include "triage/trace_collector.hpp"

namespace triage_test {

const std::vector<std::string> kSampleMessages = {
    "   [[ RA1000 Loop error                             :ENC   /DMP ]]",
    "   [[ W03000 Battery alarm                          :BAT   /TRC ]]",
    "   [[ I00300 Battery recovered                                  ]]",
    "   [[ H40100 Drive not ready                        :HDU   /DMP ]]",
    "   [[ HJ0A38 Microprogram error[CMD]                :CTL   /DMP ]]",
    "   [[ W0E074 LU alarm(LU-74)                        :MANUAL/TRC ]]",
};

// An OBSTRC entry carries one of these pairs, the time line first. The first pair is drawn about
// 80 times in 100 and names a drive, [CDEV:2,RDEV:1], which the JSON test expects in the first
// obstacle.
const std::vector<std::vector<std::string>> kSampleObstacles = {
    {"RTC情報：26/12/22 13:05:12",
     "  !! 障害[JCB:0x00400000]:ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ:D-SPC障害:(DRV)ﾌﾚｰﾑﾀｲﾑｱｳﾄ（ED_TOV 2s)[CDEV:2,RDEV:1](00)"},
    {"RTC情報：26/12/22 13:05:12", "  !! 障害[JCB:0x00400040]:MPU検出ｴﾗｰ:ｷｬｯｼｭ障害:ECC訂正ｴﾗｰ(MPU)(00)"},
};

namespace {

using namespace triage;

// The entries of a power-on lie from first_ms up to, but not including, first_ms + span_ms: 1000
// to 4999 for the short one.
struct CycleShape {
  std::uint32_t power_on;
  std::uint32_t first_ms;
  std::uint32_t span_ms;
};

// Three power-ons of very different length: the timeline must show the short one readably.
constexpr CycleShape kCycles[] = {{2, 3600000, 100000}, {3, 1000, 4000}, {4, 2000, 1800000}};
// The order counts: feed_trace draws the frequent kinds from the first three places and the rare
// ones, which carry text lines, from the last two.
const char* const kKinds[] = {"HCMDTRC", "MODUTRC", "JOBTRC", "ERRTRC", "OBSTRC"};

// Busy and quiet stretches, and an incident: most error and obstacle entries fall into a few
// per cent of each power-on, as they do when a part fails.
std::uint32_t entry_time(const CycleShape& cycle, bool incident, gen::Random& random) {
  // For the span of 4000 ms the busy stretch starts at 1600 and is 401 wide, the incident starts
  // at 2480 and is 161 wide. The + 1 keeps a very short span from giving a width of zero.
  const std::uint32_t busy_from = cycle.span_ms / 5 * 2, busy_span = cycle.span_ms / 10 + 1;
  const std::uint32_t incident_from = cycle.span_ms / 100 * 62, incident_span = cycle.span_ms / 25 + 1;
  // About 15 in 100 incident entries fall through to the draws for ordinary entries, so some
  // errors also lie outside the incident.
  if (incident && random.below(100) < 85) return cycle.first_ms + incident_from + random.below(incident_span);
  if (random.below(100) < 40) return cycle.first_ms + busy_from + random.below(busy_span);
  return cycle.first_ms + random.below(cycle.span_ms);
}

void feed_trace(TraceCollector& collector, std::size_t entries) {
  gen::Random random(5);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < entries; ++i) {
    // Of every ten entries, those whose index ends in 0, 2, 3, 6 or 9 go to the first power-on, 1
    // to the short second one, and 4, 5, 7 and 8 to the third. For example, i = 3 gives 21 % 10 =
    // 1, which is below 5.
    const CycleShape& cycle = kCycles[i * 7 % 10 < 5 ? 0 : (i % 10 < 2 ? 1 : 2)];
    const int controller = static_cast<int>(random.below(2));
    const char* kind = kKinds[random.below(100) < 93 ? random.below(3) : 3 + random.below(2)];
    const std::string_view kind_view(kind);
    // Cleared on each pass because the vector outlives it. Just ERRTRC and OBSTRC fill it, and the
    // call of entry_time takes a filled one as the sign of an incident.
    lines.clear();
    if (kind_view == "ERRTRC") lines.push_back(kSampleMessages[random.below(static_cast<std::uint32_t>(kSampleMessages.size()))]);
    if (kind_view == "OBSTRC") lines = kSampleObstacles[random.below(100) < 80 ? 0 : 1];
    TraceEntry entry;
    entry.file = controller == 0 ? "s1host.00" : "s1host.01";
    entry.controller = controller;
    entry.kind = kind;
    entry.power_on = cycle.power_on;
    entry.time_ms = entry_time(cycle, !lines.empty(), random);
    entry.lines = lines;
    collector.entry(entry);
  }
  collector.failure("s1ssb.01", "read error");
}

// The drives of each path's counter blocks, unit by unit.
constexpr int kPathDrives[2][5] = {{0, 2, 4, 6, 8}, {1, 3, 6, 7, 9}};

// One row gives the counts of the cell whose five place fields all match. A row that matches no
// cell is passed over silently, so its drive must be one that kPathDrives lists for the path.
struct StoryCount {
  int ctl, path, loop, unit, drive;  // unit -1: the controller's block
  std::uint32_t write, read, link;
};

// The back-end story of the generator's two-path sample.
constexpr StoryCount kLoopStory[] = {
    {0, 0, 1, 4, 2, 0, 2, 9}, {0, 0, 1, 4, 4, 0, 0, 3}, {0, 1, 0, -1, -1, 0, 0, 4}, {1, 0, 0, -1, -1, 5, 0, 0},
    {1, 0, 0, 3, 2, 0, 1, 0}, {1, 0, 1, 1, 4, 0, 3, 0}, {1, 0, 1, 6, 6, 0, 1, 0},  {1, 1, 0, 2, 1, 0, 0, 6},
    {1, 1, 0, 2, 3, 0, 0, 6}, {1, 1, 0, 2, 6, 0, 0, 6}, {1, 1, 0, 5, 1, 0, 0, 1},  {1, 1, 0, 5, 3, 0, 0, 12},
};

LoopDiagnosis two_path_diagnosis() {
  LoopDiagnosis diagnosis{"VRS0.DMP", "loopdiag", false, {}, {}};
  for (int ctl = 0; ctl < 2; ++ctl) {
    for (int path = 0; path < 2; ++path) {
      for (int loop = 0; loop < 2; ++loop) {
        // The drives unit by unit, then the controller's block, as the record holds them.
        for (int unit = 0; unit <= 10; ++unit) {
          // Unit 10 makes the one controller cell that follows the fifty drive cells. It gets -1
          // for unit and drive, and kPathDrives is not read for it.
          const bool controller = unit == 10;
          for (int d = 0; d < (controller ? 1 : 5); ++d) {
            LoopCell cell{ctl, path, loop, controller ? -1 : unit, controller ? -1 : kPathDrives[path][d]};
            for (const StoryCount& s : kLoopStory) {
              if (s.ctl == ctl && s.path == path && s.loop == loop && s.unit == cell.unit && s.drive == cell.drive) {
                cell.write = s.write;
                cell.read = s.read;
                cell.link = s.link;
              }
            }
            // A scattered pattern made from the drive's place d, not its number: on controller 0,
            // unit 3 with d = 4 gives 7 and so 2. Controller cells come to 10 or 11 and stay 0.
            cell.current_link = (unit + d + ctl) % 7 == 0 ? 2 : 0;
            diagnosis.cells.push_back(cell);
          }
        }
      }
    }
  }
  using P = LoopSuspect::Part;
  // Written by hand, not worked out from the cells: Unit-4/HDU-0 is a suspect though kLoopStory
  // has no row for it. The ranks run on from 1 to 11 across paths and loops.
  diagnosis.suspects = {
      {0, 0, 1, 1, P::enclosure, 4, 1, "Unit-4/ENC-1"},   {0, 0, 1, 2, P::drive, 4, 0, "Unit-4/HDU-0"},
      {0, 0, 1, 3, P::drive, 4, 2, "Unit-4/HDU-2"},       {0, 1, 0, 4, P::controller, -1, 0, "CTL-0"},
      {1, 0, 0, 5, P::drive, 0, 0, "Unit-0/HDU-0"},       {1, 0, 0, 6, P::drive, 255, 255, "Unit-255/HDU-255"},
      {1, 0, 0, 7, P::enclosure, 0, 0, "Unit-0/ENC-0"},   {1, 0, 0, 8, P::enclosure, 255, 0, "Unit-255/ENC-0"},
      {1, 1, 0, 9, P::enclosure, 5, 0, "Unit-5/ENC-0"},   {1, 1, 0, 10, P::enclosure, 2, 0, "Unit-2/ENC-0"},
      {1, 1, 0, 11, P::drive, 5, 1, "Unit-5/HDU-1"},
  };
  return diagnosis;
}

LoopDiagnosis one_path_diagnosis() {
  LoopDiagnosis diagnosis{"VRS", "loopdiag2", true, {}, {}};
  for (int ctl = 0; ctl < 2; ++ctl) {
    for (int loop = 0; loop < 2; ++loop) {
      for (int drive = 0; drive <= 12; ++drive) {
        // Drive 12 makes the controller cell, so each loop gets 13 cells and the diagnosis 52.
        LoopCell cell{ctl, 0, loop, drive < 12 ? 0 : -1, drive < 12 ? drive : -1};
        if (ctl == 0 && loop == 0 && (drive == 5 || drive == 8)) cell.link = drive == 5 ? 4 : 1;
        diagnosis.cells.push_back(cell);
      }
    }
  }
  using P = LoopSuspect::Part;
  diagnosis.suspects = {{0, 0, 0, 1, P::enclosure, 0, 0, "Unit-0/ENC-0"},
                        {0, 0, 0, 2, P::drive, 0, 3, "Unit-0/HDU-3"},
                        {0, 0, 0, 3, P::drive, 0, 5, "Unit-0/HDU-5"}};
  return diagnosis;
}

InputFile input(const char* path, InputKind kind, int controller, std::uint64_t size) {
  return {path, {kind, controller, "", Generation::current}, size};
}

}  // namespace

Report sample_report(std::size_t entries) {
  Report report;
  report.program_version = "0.1.0";
  report.dump_folder = "/data/case42";
  report.report_folder = "/data/case42-triage";
  report.inventory.inputs = {input("CACHE00.DMP", InputKind::web_dump, -1, 25165869),
                             input("VRS", InputKind::backend_error_area, -1, 303744),
                             input("VRS0.DMP", InputKind::backend_error_area, 0, 303744)};
  report.inventory.unrecognised = {{"notes.txt", "name not known", 41}};

  report.steps = {
      {1, "dumpcarve", {"-w"}, "01-dumpcarve", "steps/01-dumpcarve.txt", "CACHE00.DMP", StepResult::ok, "", 0, 0.4},
      {2, "autocarve", {}, "02-autocarve", "steps/02-autocarve.txt", "CACHE00.DMP", StepResult::failed,
       "CACHE00.DMP : read error", 255, 0.1},
      {3, "ringview", {"s1err.00", "s1host.00"}, "03-ringview", "steps/03-ringview.txt", "work/01-dumpcarve/",
       StepResult::ok, "", 0, 1.2},
  };

  TraceCollector collector("CACHE00.DMP");
  feed_trace(collector, entries);
  report.traces.push_back(collector.finish());
  report.traces.back().listings = {"trace.txt"};

  report.hardware_flags = {{"CACHE00.DMP", 0, FlagState::flagged, "work/01-dumpcarve/s1hard.00"},
                           {"CACHE00.DMP", 1, FlagState::clear, "work/01-dumpcarve/s1hard.01"}};
  report.loops = {two_path_diagnosis(), one_path_diagnosis()};
  report.autodump_files = {{"CACHE00.DMP", 0, "TRACE0.BIN", 1048580, "Complete"},
                           {"CACHE00.DMP", 0, "ERRLOG0.TXT", 2240, "Complete"},
                           {"CACHE00.DMP", 1, "CONFIG1.TXT", 76, "CONFIG1.TXT : CACHE00.DMP read error"}};
  report.findings = derive_findings(report);
  return report;
}

}  // namespace triage_test
