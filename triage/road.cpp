#include "triage/road.hpp"

#include <algorithm>
#include <map>

namespace triage {

namespace {

// ringview merges at most 64 trace files and ringweave 32.
constexpr std::size_t kRingviewInputs = 64;
constexpr std::size_t kRingweaveInputs = 32;

std::string folder_of(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// What a step works on, as the report names it: the dump folder's own paths, a step's output
// under the step's folder.
std::string subject_path(const Available& file, const std::string& path) {
  return file.origin.empty() ? path : "work/" + file.origin + "/" + path;
}

using Wanted = bool (*)(const InputFile& file);

// One plan per file that is wanted.
std::vector<StepPlan> each_alone(const std::vector<Available>& pool, Wanted wanted) {
  std::vector<StepPlan> plans;
  for (const Available& file : pool) {
    if (wanted(file.file)) plans.push_back({{&file}, {}, subject_path(file, file.file.path)});
  }
  return plans;
}

// One plan per folder that holds wanted files, with all of them, at most `limit` to a plan;
// with names_inputs the plan's arguments name them.
std::vector<StepPlan> by_folder(const std::vector<Available>& pool, Wanted wanted, bool names_inputs = false,
                                std::size_t limit = SIZE_MAX) {
  std::map<std::pair<std::string, std::string>, std::vector<const Available*>> folders;
  std::vector<std::pair<std::string, std::string>> order;
  for (const Available& file : pool) {
    if (!wanted(file.file)) continue;
    const std::pair key{file.origin, folder_of(file.file.path)};
    if (!folders.contains(key)) order.push_back(key);
    folders[key].push_back(&file);
  }
  std::vector<StepPlan> plans;
  for (const auto& key : order) {
    const std::vector<const Available*>& files = folders[key];
    const std::string subject = key.second.empty() && key.first.empty() ? "dump folder" : subject_path(*files.front(), key.second);
    for (std::size_t from = 0; from < files.size(); from += limit) {
      StepPlan plan{{}, {}, subject};
      for (std::size_t i = from; i < files.size() && i < from + limit; ++i) {
        plan.inputs.push_back(files[i]);
        if (names_inputs) plan.extra_arguments.push_back(base_name(files[i]->file.path));
      }
      plans.push_back(std::move(plan));
    }
  }
  return plans;
}

bool is(const InputFile& file, InputKind kind) { return file.what.kind == kind; }

std::vector<StepPlan> archives(const std::vector<Available>& pool, const RoadSettings&) {
  return by_folder(pool, [](const InputFile& f) { return is(f, InputKind::lha_archive); });
}

std::vector<StepPlan> web_dumps(const std::vector<Available>& pool, const RoadSettings&) {
  return each_alone(pool, [](const InputFile& f) { return is(f, InputKind::web_dump); });
}

std::vector<StepPlan> fd_dumps(const std::vector<Available>& pool, const RoadSettings&) {
  return by_folder(pool, [](const InputFile& f) {
    return is(f, InputKind::fd_trace_block) || is(f, InputKind::fd_giji_block) || is(f, InputKind::fd_message_dump);
  });
}

// Each automatic trace dump alone, so that both dumps' trace areas are cut.
std::vector<StepPlan> automatic_trace_dumps(const std::vector<Available>& pool, const RoadSettings&) {
  return each_alone(pool, [](const InputFile& f) { return is(f, InputKind::auto_trace_dump); });
}

std::vector<StepPlan> automatic_dump_areas(const std::vector<Available>& pool, const RoadSettings& settings) {
  std::vector<StepPlan> plans = web_dumps(pool, settings);
  std::vector<StepPlan> areas = by_folder(pool, [](const InputFile& f) { return is(f, InputKind::area_dump); });
  plans.insert(plans.end(), std::make_move_iterator(areas.begin()), std::make_move_iterator(areas.end()));
  return plans;
}

// Every current-generation trace area of the folder, of every dump and both controllers, in
// one merge. The areas an earlier step cut are read where they lie; the dump folder's own are
// copied under their paths, so that same-named areas of two subfolders stay apart. Past the
// 64 files ringview merges at once, whole dumps go into the fewest runs in their order (a dump
// of more areas fills runs of its own), and the runs' entries still make one trace.
std::vector<StepPlan> current_traces(const std::vector<Available>& pool, const RoadSettings&) {
  const std::vector<StepPlan> dumps =
      by_folder(pool, [](const InputFile& f) { return is(f, InputKind::trace_area); }, false, kRingviewInputs);
  std::vector<StepPlan> runs;
  for (const StepPlan& dump : dumps) {
    if (runs.empty() || runs.back().extra_arguments.size() + dump.inputs.size() > kRingviewInputs) {
      runs.push_back({{}, {}, "", true, true});
    }
    StepPlan& run = runs.back();
    run.subject += (run.subject.empty() ? "" : ", ") + dump.subject;
    for (const Available* file : dump.inputs) {
      if (file->origin.empty()) {
        run.inputs.push_back(file);
        run.extra_arguments.push_back(file->file.path);
      } else {
        run.extra_arguments.push_back("../" + file->origin + "/" + file->file.path);
      }
    }
  }
  return runs;
}

// An early ring whose header cannot be read goes with the first generation, as the merger
// without its second-generation option reads it, and fails there.
std::vector<StepPlan> first_generation_traces(const std::vector<Available>& pool, const RoadSettings&) {
  return by_folder(
      pool, [](const InputFile& f) { return is(f, InputKind::early_trace) && f.what.generation != Generation::second; },
      true, kRingweaveInputs);
}

std::vector<StepPlan> second_generation_traces(const std::vector<Available>& pool, const RoadSettings&) {
  return by_folder(
      pool, [](const InputFile& f) { return is(f, InputKind::early_trace) && f.what.generation == Generation::second; },
      true, kRingweaveInputs);
}

// Every folder of trace areas or hardware-status files, with its hardware-status files alone:
// a dump whose trace areas came without them has its flag reported as missing, not as clear.
std::vector<StepPlan> hardware_status(const std::vector<Available>& pool, const RoadSettings&) {
  std::vector<StepPlan> plans = by_folder(
      pool, [](const InputFile& f) { return is(f, InputKind::hardware_status) || is(f, InputKind::trace_area); });
  for (StepPlan& plan : plans) {
    std::erase_if(plan.inputs, [](const Available* file) { return !is(file->file, InputKind::hardware_status); });
  }
  return plans;
}

std::vector<StepPlan> error_areas(const std::vector<Available>& pool) {
  return each_alone(pool, [](const InputFile& f) { return is(f, InputKind::backend_error_area); });
}

std::vector<StepPlan> two_path_error_areas(const std::vector<Available>& pool, const RoadSettings& settings) {
  return settings.one_path ? std::vector<StepPlan>{} : error_areas(pool);
}

std::vector<StepPlan> one_path_error_areas(const std::vector<Available>& pool, const RoadSettings& settings) {
  return settings.one_path ? error_areas(pool) : std::vector<StepPlan>{};
}

}  // namespace

std::string base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string copy_name(const StepPlan& plan, const Available& input) {
  return plan.keeps_paths ? input.file.path : base_name(input.file.path);
}

const std::vector<RoadRow>& road_rows() {
  static const std::vector<RoadRow> rows = {
      {"packjoin", &archives, {}},
      {"dumpcarve", &web_dumps, {"-w"}},
      {"dumpcarve", &fd_dumps, {"-f"}},
      {"dumpcarve", &automatic_trace_dumps, {"-z"}},
      {"autocarve", &automatic_dump_areas, {}},
      {"ringview", &current_traces, {}},
      {"ringweave", &first_generation_traces, {}},
      {"ringweave", &second_generation_traces, {"-qz220"}},
      {"hardflag", &hardware_status, {}},
      {"loopdiag", &two_path_error_areas, {}},
      {"loopdiag2", &one_path_error_areas, {}},
  };
  return rows;
}

}  // namespace triage
