/*
 * Counts trace entries in a fixed number of time bins per lane and power-on cycle, then reduces
 * them to a timeline of limited width. A caller gets an index from lane and passes it to add and
 * mark, which both find their bin through bin_of. Counts and marks of a cycle share one bin grid,
 * so widen moves both together when a time falls outside it. finish only reads this state: it
 * renumbers the lanes, cuts unused bins off both ends and shares the columns out among the cycles.
 */
#include "triage/timeline.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace triage {

// The level is the index, so the names must stand in the order of the enumerators.
std::string_view mark_level_name(MarkLevel level) {
  static constexpr std::string_view names[] = {"information", "warning", "error", "obstacle"};
  return names[static_cast<std::size_t>(level)];
}

// Lanes are only appended, so an index handed out stays valid for later calls of add and mark.
std::size_t TimelineBinner::lane(int controller, std::string_view kind) {
  for (std::size_t i = 0; i < lanes_.size(); ++i) {
    if (lanes_[i].controller == controller && lanes_[i].kind == kind) return i;
  }
  lanes_.push_back({controller, std::string(kind)});
  return lanes_.size() - 1;
}

void TimelineBinner::widen(CycleBins& cycle, bool downwards) {
  // Bins begin at multiples of their width, so each old bin falls wholly into one new bin.
  // Upwards the start stays where it is (rounded down); downwards it moves down by about as
  // much as the bins covered, or to time 0.
  const std::uint64_t width = cycle.width * 2;
  std::uint64_t low = cycle.low / width * width;
  if (downwards) {
    const std::uint64_t reach = kCycleBins * cycle.width;
    // Rounding up keeps the last old bin inside the new range. With low 1001 and width 1, the new
    // low is 490 and 512 bins of 2 ms reach 1514, past the old end of 1513; rounding down to 488
    // would end at 1512 and put old bin 511 at index 512.
    low = cycle.low < reach ? 0 : (cycle.low - reach + width - 1) / width * width;
  }
  auto moved = [&](std::size_t i) { return static_cast<std::size_t>((cycle.low + i * cycle.width - low) / width); };
  for (std::vector<std::uint32_t>& lane : cycle.counts) {
    if (lane.empty()) continue;
    std::vector<std::uint32_t> wider(kCycleBins, 0);
    for (std::size_t i = 0; i < lane.size(); ++i) wider[moved(i)] += lane[i];
    lane = std::move(wider);
  }
  // The bin is part of the key, so the marks are rebuilt. Two old bins can meet in one new bin;
  // they arrive in ascending order, so the texts of the earlier bin are kept first.
  std::map<std::pair<std::size_t, std::size_t>, MarkBin> marks;
  for (auto& [key, bin] : cycle.marks) {
    MarkBin& into = marks[{key.first, moved(key.second)}];
    into.count += bin.count;
    into.level = std::max(into.level, bin.level);
    for (std::string& text : bin.texts) {
      if (into.texts.size() < kMarkTexts) into.texts.push_back(std::move(text));
    }
  }
  cycle.marks = std::move(marks);
  // Set only now, because moved reads the old low and width by reference.
  cycle.low = low;
  cycle.width = width;
}

// The first time seen becomes the start of bin 0 at 1 ms per bin. If that is 1000, the bins reach
// up to 1511; a time of 1600 then doubles the width to 2, the range ends before 2024, and the bin
// is (1600 - 1000) / 2 = 300. A bin index holds only until the next call, which may widen again.
std::size_t TimelineBinner::bin_of(CycleBins& cycle, std::uint64_t t) {
  if (!cycle.started) {
    cycle.started = true;
    cycle.low = t;
    cycle.width = 1;
    cycle.first = cycle.last = t;
  }
  cycle.first = std::min(cycle.first, t);
  cycle.last = std::max(cycle.last, t);
  while (t < cycle.low) widen(cycle, true);
  while (t >= cycle.low + kCycleBins * cycle.width) widen(cycle, false);
  return static_cast<std::size_t>((t - cycle.low) / cycle.width);
}

void TimelineBinner::add(std::size_t lane, std::uint32_t power_on, std::uint32_t time_ms) {
  CycleBins& cycle = cycles_[power_on];
  const std::size_t bin = bin_of(cycle, time_ms);
  if (cycle.counts.size() <= lane) cycle.counts.resize(lane + 1);
  // A lane gets its bins with its first entry in the cycle; until then its row stays empty, which
  // widen and finish allow for.
  if (cycle.counts[lane].empty()) cycle.counts[lane].assign(kCycleBins, 0);
  ++cycle.counts[lane][bin];
}

void TimelineBinner::mark(std::size_t lane, std::uint32_t power_on, std::uint32_t time_ms, MarkLevel level,
                          std::string_view text) {
  CycleBins& cycle = cycles_[power_on];
  // bin_of runs before the lookup, so a widening has already rebuilt the marks when the key is
  // searched.
  MarkBin& into = cycle.marks[{lane, bin_of(cycle, time_ms)}];
  ++into.count;
  into.level = std::max(into.level, level);
  if (into.texts.size() < kMarkTexts) into.texts.emplace_back(text);
}

namespace {

// The first and last bin that hold an entry or a mark; false when the cycle holds none.
template <typename Cycle>
bool used_bins(const Cycle& cycle, std::size_t& first, std::size_t& last) {
  // These start values leave first above last unless a bin is found, which is what the result
  // tests.
  first = kCycleBins;
  last = 0;
  for (const auto& lane : cycle.counts) {
    for (std::size_t i = 0; i < lane.size(); ++i) {
      if (lane[i] == 0) continue;
      first = std::min(first, i);
      last = std::max(last, i);
    }
  }
  for (const auto& [key, bin] : cycle.marks) {
    first = std::min(first, key.second);
    last = std::max(last, key.second);
  }
  return first <= last;
}

}  // namespace

Timeline TimelineBinner::finish(const std::vector<std::size_t>& lane_order) const {
  Timeline timeline;
  // The inverse of lane_order: from the index that add and mark were given to the lane's place in
  // the finished timeline.
  std::vector<std::size_t> position(lanes_.size(), 0);
  for (std::size_t i = 0; i < lane_order.size(); ++i) {
    timeline.lanes.push_back(lanes_[lane_order[i]]);
    position[lane_order[i]] = i;
  }

  struct Used {
    const CycleBins* bins;
    std::uint32_t power_on;
    std::size_t first;
    std::size_t last;
  };
  std::vector<Used> used;
  double total_span = 0;
  for (const auto& [power_on, cycle] : cycles_) {
    std::size_t first = 0, last = 0;
    if (!used_bins(cycle, first, last)) continue;
    used.push_back({&cycle, power_on, first, last});
    // The same root is taken again below for each share, so the shares add up to 1. Spans of
    // 3,600,000 and 60,000 ms give roots of about 1897 and 245, hence 425 and 55 of 480 columns.
    total_span += std::sqrt(static_cast<double>((last - first + 1) * cycle.width));
  }

  std::map<std::tuple<std::size_t, std::size_t, std::size_t>, TimelineMark> marks;  // by cycle, bin, lane
  for (const Used& u : used) {
    const CycleBins& cycle = *u.bins;
    const std::size_t bins = u.last - u.first + 1;
    // Shares grow with the square root of the time a cycle spans: an hour's cycle gets more
    // room than a minute's, but the minute stays readable beside it.
    const double share = std::sqrt(static_cast<double>(bins * cycle.width)) / total_span;
    const std::size_t columns =
        std::max<std::size_t>(kMinCycleColumns, static_cast<std::size_t>(std::lround(share * kTimelineColumns)));
    // Doubles until the bins, rounded up, fit the columns: 400 bins in 55 columns need a merge of
    // 8, which leaves 50.
    std::size_t merge = 1;
    while ((bins + merge - 1) / merge > columns) merge *= 2;
    const std::size_t merged = (bins + merge - 1) / merge;

    TimelineCycle out;
    out.power_on = u.power_on;
    out.start_ms = cycle.low + u.first * cycle.width;
    out.bin_ms = cycle.width * merge;
    out.columns = columns;
    out.first_ms = cycle.first;
    out.last_ms = cycle.last;
    // Every lane gets a row, even without entries in this cycle, because bins() takes the length
    // from the first one.
    out.density.assign(lanes_.size(), std::vector<std::uint32_t>(merged, 0));
    for (std::size_t lane = 0; lane < cycle.counts.size(); ++lane) {
      const auto& counts = cycle.counts[lane];
      for (std::size_t i = u.first; i < counts.size() && i <= u.last; ++i) {
        out.density[position[lane]][(i - u.first) / merge] += counts[i];
      }
    }
    for (const auto& lane : out.density) {
      for (std::uint32_t n : lane) timeline.max_density = std::max(timeline.max_density, n);
    }
    const std::size_t index = timeline.cycles.size();
    for (const auto& [key, bin] : cycle.marks) {
      const std::size_t at = (key.second - u.first) / merge;
      // Bins merged into one column meet under the same key, and the key's order gives the
      // finished marks their order.
      TimelineMark& mark = marks[{index, at, position[key.first]}];
      mark.lane = position[key.first];
      mark.cycle = index;
      mark.bin = at;
      mark.count += bin.count;
      mark.level = std::max(mark.level, bin.level);
      for (const std::string& text : bin.texts) {
        if (mark.texts.size() < kMarkTexts) mark.texts.push_back(text);
      }
    }
    timeline.cycles.push_back(std::move(out));
  }
  for (auto& [key, mark] : marks) {
    timeline.max_mark = std::max(timeline.max_mark, mark.count);
    timeline.marks.push_back(std::move(mark));
  }
  return timeline;
}

}  // namespace triage
