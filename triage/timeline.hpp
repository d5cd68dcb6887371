// The timeline of a merged trace: one lane per controller and trace kind, time across the
// power-on cycles, the entry density counted in bins as the entries arrive, and marks where
// error and obstacle entries fall. A million entries cost no more memory than a hundred: each
// cycle keeps a fixed number of bins per lane and doubles their width when an entry falls
// outside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace triage {

// Bins per lane and cycle while entries arrive.
inline constexpr std::size_t kCycleBins = 512;
// Columns of the finished timeline across all cycles: bins are merged down to about this many.
inline constexpr std::size_t kTimelineColumns = 480;
// The fewest columns a cycle gets, however short it was.
inline constexpr std::size_t kMinCycleColumns = 8;
// Decoded texts a mark keeps for its tooltip.
inline constexpr std::size_t kMarkTexts = 3;

// What a mark stands for, from the least to the most severe.
enum class MarkLevel : std::uint8_t { information, warning, error, obstacle };

// "information", "warning", "error", "obstacle".
std::string_view mark_level_name(MarkLevel level);

struct Lane {
  int controller = -1;
  std::string kind;
};

struct TimelineCycle {
  std::uint32_t power_on = 0;
  std::uint64_t start_ms = 0;  // where the first bin begins
  std::uint64_t bin_ms = 1;    // width of each bin
  std::size_t columns = 0;     // the cycle's share of the timeline's columns
  std::uint64_t first_ms = 0;  // the earliest and latest entry of the cycle
  std::uint64_t last_ms = 0;
  std::vector<std::vector<std::uint32_t>> density;  // [lane][bin], every lane the same length
  std::size_t bins() const { return density.empty() ? 0 : density.front().size(); }
};

// Error or obstacle entries of one lane that fell into one bin.
struct TimelineMark {
  std::size_t lane = 0;
  std::size_t cycle = 0;  // index into the cycles
  std::size_t bin = 0;
  std::uint32_t count = 0;
  MarkLevel level = MarkLevel::information;  // the most severe entry's
  std::vector<std::string> texts;            // the first kMarkTexts entries' decoded texts
};

struct Timeline {
  std::vector<Lane> lanes;
  std::vector<TimelineCycle> cycles;  // in power-on order
  std::vector<TimelineMark> marks;    // by cycle, bin, lane
  std::uint32_t max_density = 0;      // the fullest bin of any lane
  std::uint32_t max_mark = 0;         // the most entries of any mark
};

class TimelineBinner {
 public:
  // The lane's index; a lane seen for the first time is added.
  std::size_t lane(int controller, std::string_view kind);
  void add(std::size_t lane, std::uint32_t power_on, std::uint32_t time_ms);
  void mark(std::size_t lane, std::uint32_t power_on, std::uint32_t time_ms, MarkLevel level, std::string_view text);

  // The timeline with lanes in the order given (a permutation of the lane indices), each cycle
  // cut to the bins it used and merged down to its share of kTimelineColumns, which grows with
  // the square root of the time the cycle spans.
  Timeline finish(const std::vector<std::size_t>& lane_order) const;

 private:
  struct MarkBin {
    std::uint32_t count = 0;
    MarkLevel level = MarkLevel::information;
    std::vector<std::string> texts;
  };
  struct CycleBins {
    std::uint64_t low = 0;    // time where bin 0 begins, a multiple of width
    std::uint64_t width = 1;  // ms per bin, a power of two
    bool started = false;
    std::uint64_t first = 0;  // the earliest and latest time seen
    std::uint64_t last = 0;
    std::vector<std::vector<std::uint32_t>> counts;     // [lane][bin], lanes added as they come
    std::map<std::pair<std::size_t, std::size_t>, MarkBin> marks;  // by (lane, bin)
  };

  // The bin of time t in the cycle, widening the bins until they cover t.
  std::size_t bin_of(CycleBins& cycle, std::uint64_t t);
  static void widen(CycleBins& cycle, bool downwards);

  std::vector<Lane> lanes_;
  std::map<std::uint32_t, CycleBins> cycles_;
};

}  // namespace triage
