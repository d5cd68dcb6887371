// The sink that turns a merged trace into a TraceStream of the report: entries and power-on
// cycles per lane, error messages by code, obstacle entries by detector, failed part and
// detail, and the binned timeline. It keeps counts, never entries.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "triage/report_model.hpp"
#include "triage/timeline.hpp"
#include "triage/trace_sink.hpp"

namespace triage {

class TraceCollector : public TraceSink {
 public:
  explicit TraceCollector(std::string source) : source_(std::move(source)) {}

  void entry(const TraceEntry& entry) override;
  void failure(std::string_view file, std::string_view message) override;

  TraceStream finish() const;

 private:
  struct LaneCounts {
    int controller;
    std::string kind;
    std::uint64_t entries = 0;
    std::map<std::uint32_t, CycleSpan> cycles;
    std::size_t timeline_lane = 0;
  };
  struct ObstacleCounts {
    ObstacleGroup group;
    std::map<std::string, std::uint64_t> drives;
    std::set<int> controllers;
  };

  void count_message(const TraceEntry& entry, std::size_t lane);
  void count_obstacle(const TraceEntry& entry, std::size_t lane);

  std::string source_;
  std::uint64_t entries_ = 0;
  std::map<std::pair<int, std::string>, LaneCounts> lanes_;
  std::unordered_map<std::string, MessageCount> messages_;
  std::map<std::tuple<std::string, std::string, std::string>, ObstacleCounts> obstacles_;
  std::uint64_t obstacle_entries_ = 0;
  std::vector<std::string> failures_;
  TimelineBinner timeline_;
};

// The order in which lanes of one controller stand: the current generation's kinds as its
// analyser numbers them, then the early generations', then any other by name.
std::size_t kind_rank(std::string_view kind);

}  // namespace triage
