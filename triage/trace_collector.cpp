#include "triage/trace_collector.hpp"

#include <algorithm>

#include "ringview/trace_kinds.hpp"
#include "ringweave/trace_kinds.hpp"
#include "triage/text_format.hpp"
#include "triage/trace_lines.hpp"

namespace triage {

namespace {

// Keeps the list ascending and free of duplicates: upper_bound gives the place where a new number
// belongs.
void add_controller(std::vector<int>& controllers, int controller) {
  if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end()) {
    controllers.insert(std::upper_bound(controllers.begin(), controllers.end(), controller), controller);
  }
}

// Never gives obstacle, the level that count_obstacle sets itself.
MarkLevel mark_level(MessageClass message) {
  switch (message) {
    case MessageClass::error: return MarkLevel::error;
    case MessageClass::warning: return MarkLevel::warning;
    case MessageClass::information: break;
  }
  return MarkLevel::information;
}

// The decoded text a mark's tooltip shows: the body's lines, one after the other.
std::string joined(std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    std::string_view trimmed = line;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    text += trimmed;
  }
  return text;
}

// The runs of one merge come one after the other, each in time order: the first and last
// entries of a message or failure are the earliest and latest, whichever run they came in.
bool earlier(const TracePoint& a, const TracePoint& b) {
  return a.power_on != b.power_on ? a.power_on < b.power_on : a.time_ms < b.time_ms;
}

}  // namespace

// The rank is the position in ringview's table, or that table's size plus the position in
// ringweave's. A label found in both ranks by the first. Unknown kinds share one rank past the
// end, so a caller needs the name to order them.
std::size_t kind_rank(std::string_view kind) {
  for (std::size_t i = 0; i < ringview::trace_kinds.size(); ++i) {
    if (without_trailing_blanks(ringview::trace_kinds[i].label) == kind) return i;
  }
  for (std::size_t i = 0; i < ringweave::trace_kinds.size(); ++i) {
    if (without_trailing_blanks(ringweave::trace_kinds[i].label) == kind) return ringview::trace_kinds.size() + i;
  }
  return ringview::trace_kinds.size() + ringweave::trace_kinds.size();
}

void TraceCollector::entry(const TraceEntry& entry) {
  ++entries_;
  auto [found, added] = lanes_.try_emplace({entry.controller, std::string(entry.kind)});
  LaneCounts& lane = found->second;
  if (added) {
    lane.controller = entry.controller;
    lane.kind = entry.kind;
    // The timeline numbers lanes on its own, so its index is kept here and the search for it is
    // made once per lane.
    lane.timeline_lane = timeline_.lane(entry.controller, entry.kind);
  }
  ++lane.entries;
  auto [cycle, first_in_cycle] = lane.cycles.try_emplace(entry.power_on);
  CycleSpan& span = cycle->second;
  if (first_in_cycle) {
    span.power_on = entry.power_on;
    // Both ends start at the first entry's time; from a default of 0 the minimum could never rise
    // to the true first time.
    span.first_ms = span.last_ms = entry.time_ms;
  }
  ++span.entries;
  span.first_ms = std::min(span.first_ms, entry.time_ms);
  span.last_ms = std::max(span.last_ms, entry.time_ms);
  timeline_.add(lane.timeline_lane, entry.power_on, entry.time_ms);
  // The comparison is exact, so the kind must come without trailing blanks.
  if (entry.kind == "ERRTRC") count_message(entry, lane.timeline_lane);
  if (entry.kind == "OBSTRC") count_obstacle(entry, lane.timeline_lane);
}

void TraceCollector::count_message(const TraceEntry& entry, std::size_t lane) {
  const std::optional<Message> message = read_message(entry.lines);
  if (!message) return;
  const TracePoint at{entry.power_on, entry.time_ms};
  auto [found, added] = messages_.try_emplace(message->code);
  MessageCount& count = found->second;
  if (added || earlier(at, count.first)) {
    count.code = message->code;
    count.text = message->text;
    count.first = at;
  }
  ++count.count;
  if (added || !earlier(at, count.last)) count.last = at;
  add_controller(count.controllers, entry.controller);
  timeline_.mark(lane, entry.power_on, entry.time_ms, mark_level(message_class(message->code)), message->text);
}

void TraceCollector::count_obstacle(const TraceEntry& entry, std::size_t lane) {
  const std::optional<Obstacle> obstacle = read_obstacle(entry.lines);
  if (!obstacle) return;
  ++obstacle_entries_;
  const TracePoint at{entry.power_on, entry.time_ms};
  auto [found, added] = obstacles_.try_emplace({obstacle->detector, obstacle->failed_part, obstacle->detail});
  ObstacleCounts& counts = found->second;
  if (added) {
    counts.group.detector = obstacle->detector;
    counts.group.failed_part = obstacle->failed_part;
    counts.group.detail = obstacle->detail;
  }
  if (added || earlier(at, counts.group.first)) counts.group.first = at;
  ++counts.group.count;
  if (added || !earlier(at, counts.group.last)) counts.group.last = at;
  counts.controllers.insert(entry.controller);
  for (const std::string& drive : obstacle->drives) ++counts.drives[drive];
  timeline_.mark(lane, entry.power_on, entry.time_ms, MarkLevel::obstacle, joined(entry.lines));
}

void TraceCollector::failure(std::string_view file, std::string_view message) {
  failures_.push_back(std::string(file) + " : " + std::string(message));
}

TraceStream TraceCollector::finish() const {
  TraceStream stream;
  stream.source = source_;
  stream.entries = entries_;
  stream.obstacle_entries = obstacle_entries_;
  stream.failures = failures_;

  std::vector<const LaneCounts*> lanes;
  for (const auto& [key, lane] : lanes_) lanes.push_back(&lane);
  // The name comes last in the comparison to order the kinds that kind_rank puts on one rank.
  std::sort(lanes.begin(), lanes.end(), [](const LaneCounts* a, const LaneCounts* b) {
    return std::tuple(a->controller, kind_rank(a->kind), a->kind) < std::tuple(b->controller, kind_rank(b->kind), b->kind);
  });
  std::vector<std::size_t> lane_order;
  for (const LaneCounts* lane : lanes) {
    LaneStatistics statistics{lane->controller, lane->kind, lane->entries, {}};
    for (const auto& [power_on, span] : lane->cycles) statistics.cycles.push_back(span);
    stream.lanes.push_back(std::move(statistics));
    // Filled in step with stream.lanes, so that lane i of the timeline is lane i of the
    // statistics.
    lane_order.push_back(lane->timeline_lane);
  }
  stream.timeline = timeline_.finish(lane_order);

  for (const auto& [code, count] : messages_) stream.messages.push_back(count);
  // The map is unordered, so equal counts are settled by code; that makes the order the same on
  // every run.
  std::sort(stream.messages.begin(), stream.messages.end(), [](const MessageCount& a, const MessageCount& b) {
    return a.count != b.count ? a.count > b.count : a.code < b.code;
  });

  for (const auto& [key, counts] : obstacles_) {
    ObstacleGroup group = counts.group;
    group.controllers.assign(counts.controllers.begin(), counts.controllers.end());
    for (const auto& [drive, n] : counts.drives) group.drives.push_back({drive, n});
    // The drives come out of the map sorted by name, and the stable sort keeps that order among
    // equal counts.
    std::stable_sort(group.drives.begin(), group.drives.end(),
                     [](const DriveCount& a, const DriveCount& b) { return a.count > b.count; });
    stream.obstacles.push_back(std::move(group));
  }
  // Groups with equal counts likewise stay in the order of their key: detector, failed part,
  // detail.
  std::stable_sort(stream.obstacles.begin(), stream.obstacles.end(),
                   [](const ObstacleGroup& a, const ObstacleGroup& b) { return a.count > b.count; });
  return stream;
}

}  // namespace triage
