// The timeline picture. Every power-on cycle is a panel whose width follows its share of the
// timeline's columns; in it each lane shows its binned entry density as shaded runs (bins of
// one shade drawn as one rectangle, so a busy trace stays a few hundred elements a lane) and
// its error and obstacle bins as coloured marks with the decoded texts as tooltip.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "triage/svg_pictures.hpp"
#include "triage/text_format.hpp"

namespace triage {

namespace {

constexpr double kLabelWidth = 150;   // lane labels, left of the plot
constexpr double kPlotLeft = 160;
constexpr double kPlotRight = kViewWidth - 16;
constexpr double kPanelGap = 6;
constexpr double kHeaderHeight = 30;  // cycle names above the lanes
constexpr double kLaneHeight = 18;
// Five units less than kLaneHeight, so that neighbouring lanes stay apart.
constexpr double kBarHeight = 13;
constexpr double kAxisHeight = 24;   // times below the lanes
constexpr double kLegendHeight = 30;
constexpr double kFont = 12;
constexpr double kSmallFont = 11;
constexpr int kShades = 8;

const char* const kDensityColour = "#2b6cb0";

// Information leaves the switch by break and shares the grey return with any value outside the
// enumerators, so the function returns a colour on every path.
const char* level_colour(MarkLevel level) {
  switch (level) {
    case MarkLevel::obstacle: return "#c53030";
    case MarkLevel::error: return "#dd6b20";
    case MarkLevel::warning: return "#d69e2e";
    case MarkLevel::information: break;
  }
  return "#718096";
}

const char* level_title(MarkLevel level) {
  switch (level) {
    case MarkLevel::obstacle: return "obstacle";
    case MarkLevel::error: return "hardware error message";
    case MarkLevel::warning: return "warning message";
    case MarkLevel::information: break;
  }
  return "information message";
}

// The shade of a bin: 1 (a few entries) to kShades (the fullest bin of the trace), by the square
// root of its share, which keeps busy and quiet stretches apart; 0 for an empty bin.
int shade(std::uint32_t count, std::uint32_t max) {
  // An empty bin gets no shade, and a maximum of zero must not reach the division.
  if (count == 0 || max == 0) return 0;
  const double level = std::sqrt(static_cast<double>(count) / static_cast<double>(max));
  // Rounding up gives even a single entry a shade. With a maximum of 100, a count of 1 has the
  // root 0.1, so 0.8 becomes shade 1, and a count of 25 has the root 0.5 and becomes shade 4.
  return std::clamp(static_cast<int>(std::ceil(level * kShades)), 1, kShades);
}

std::string opacity(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Shade 1 becomes 0.23 and shade 8 becomes 1.00, so the faintest bin still shows against the
// background.
std::string shade_opacity(int level) { return opacity(0.12 + 0.88 * level / kShades); }

// A mark of many entries stands out from a mark of one.
std::string mark_opacity(std::uint32_t count, std::uint32_t max) {
  // Raising max to at least 1 avoids a division by zero. A count of 4 under a maximum of 100 gives
  // 0.35 + 0.65 * 0.2 = 0.48, and the fullest mark gives 1.00.
  return opacity(0.35 + 0.65 * std::sqrt(static_cast<double>(count) / static_cast<double>(std::max<std::uint32_t>(max, 1))));
}

struct Panel {
  double left;
  double width;
};

// Panels side by side; with very many cycles the gaps between them shrink to leave the panels
// at least four fifths of the plot.
std::vector<Panel> panels(const Timeline& timeline) {
  std::size_t columns = 0;
  for (const TimelineCycle& cycle : timeline.cycles) columns += cycle.columns;
  const double plot = kPlotRight - kPlotLeft;
  // Needs at least one cycle: the size is unsigned, so subtracting from zero would wrap to a huge
  // number of gaps. svg() returns before the call when there are no cycles.
  const double gaps = static_cast<double>(timeline.cycles.size() - 1);
  // The plot is 1024 units wide. With 11 cycles the ten gaps keep their 6 units. With 101 cycles
  // each gap shrinks to 2.048, so all of them together take 204.8 units, one fifth of the plot.
  const double gap = gaps == 0 ? 0 : std::min(kPanelGap, plot / 5 / gaps);
  const double room = plot - gap * gaps;
  std::vector<Panel> out;
  double left = kPlotLeft;
  for (const TimelineCycle& cycle : timeline.cycles) {
    // Two cycles of 30 and 10 columns share the 1018 units left beside one gap as 763.5 and 254.5.
    const double width = room * static_cast<double>(cycle.columns) / static_cast<double>(columns);
    out.push_back({left, width});
    left += width + gap;
  }
  return out;
}

// Builds one picture by appending elements to out_. The geometry in panels_ and axis_top_ is set
// first by svg(), and the drawing methods read it through bin_left() and time_x(). Use an object
// for one svg() call, since out_ is not cleared between calls.
class TimelinePicture {
 public:
  explicit TimelinePicture(const TraceStream& stream) : stream_(stream), timeline_(stream.timeline) {}

  std::string svg() {
    if (timeline_.cycles.empty() || timeline_.lanes.empty()) return "";
    panels_ = panels(timeline_);
    const double lanes_height = kLaneHeight * static_cast<double>(timeline_.lanes.size());
    axis_top_ = kHeaderHeight + lanes_height;
    const double height = axis_top_ + kAxisHeight + kLegendHeight;
    out_ += "<svg class=\"timeline\" viewBox=\"0 0 " + coordinate(kViewWidth) + " " + coordinate(height) +
            "\" role=\"img\" aria-label=\"" + html_escaped("timeline of " + stream_.source) + "\">\n";
    // SVG paints later elements over earlier ones, so this order matters: the lane stripes lie
    // under the density runs, and the marks come after every panel so that no run covers them.
    lane_labels();
    for (std::size_t c = 0; c < timeline_.cycles.size(); ++c) cycle_panel(c);
    marks();
    legend(axis_top_ + kAxisHeight);
    out_ += "</svg>\n";
    return out_;
  }

 private:
  double lane_top(std::size_t lane) const { return kHeaderHeight + kLaneHeight * static_cast<double>(lane); }

  void lane_labels() {
    for (std::size_t i = 0; i < timeline_.lanes.size(); ++i) {
      const Lane& lane = timeline_.lanes[i];
      const std::string label = controller_label(lane.controller) + " " + lane.kind;
      const double y = lane_top(i) + kBarHeight - 2;
      out_ += "<text class=\"lane-label\" x=\"" + coordinate(kLabelWidth) + "\" y=\"" + coordinate(y) +
              "\" text-anchor=\"end\" font-size=\"" + coordinate(kFont) + "\">" +
              html_escaped(fitted_text(label, kLabelWidth - 8, kFont)) + "</text>\n";
      // Every second lane gets a pale stripe across the whole plot to guide the eye. It starts two
      // units above the lane's bars and is as high as the lane.
      if (i % 2 == 1) {
        out_ += "<rect x=\"" + coordinate(kPlotLeft) + "\" y=\"" + coordinate(lane_top(i) - 2) + "\" width=\"" +
                coordinate(kPlotRight - kPlotLeft) + "\" height=\"" + coordinate(kLaneHeight) +
                "\" fill=\"#f4f6f8\"/>\n";
      }
    }
  }

  void cycle_panel(std::size_t c) {
    const TimelineCycle& cycle = timeline_.cycles[c];
    const Panel& panel = panels_[c];
    const std::string name = "P/S ON " + std::to_string(cycle.power_on);
    out_ += "<g class=\"cycle\" data-power-on=\"" + std::to_string(cycle.power_on) + "\">\n";
    out_ += "<title>" + html_escaped(name + ": " + clock_text(cycle.first_ms) + " to " + clock_text(cycle.last_ms)) +
            "</title>\n";
    out_ += "<rect x=\"" + coordinate(panel.left) + "\" y=\"" + coordinate(kHeaderHeight - 4) + "\" width=\"" +
            coordinate(panel.width) + "\" height=\"" + coordinate(axis_top_ - kHeaderHeight + 4) +
            "\" fill=\"none\" stroke=\"#cbd5e0\"/>\n";
    // The cycle's name, or its number alone in a narrow panel.
    const std::string number = std::to_string(cycle.power_on);
    // The estimated text width plus a margin decides. "P/S ON 5" is estimated at 57.6 units and
    // needs a panel of 65.6, while "5" alone needs 12.16. In a still narrower panel the label
    // stays empty and no text is written, but the group's title still names the cycle.
    const std::string label = text_width(name, kFont) + 8 <= panel.width     ? name
                              : text_width(number, kFont) + 4 <= panel.width ? number
                                                                             : "";
    if (!label.empty()) {
      out_ += "<text class=\"cycle-label\" x=\"" + coordinate(panel.left + panel.width / 2) + "\" y=\"" +
              coordinate(kHeaderHeight - 10) + "\" text-anchor=\"middle\" font-size=\"" + coordinate(kFont) +
              "\" font-weight=\"bold\">" + label + "</text>\n";
    }
    for (std::size_t lane = 0; lane < timeline_.lanes.size(); ++lane) density_runs(c, lane);
    axis(c);
    out_ += "</g>\n";
  }

  // The left edge of a bin. Passing the number of bins gives the panel's right edge, which callers
  // use as the end of the last bin.
  double bin_left(std::size_t c, std::size_t bin) const {
    const Panel& panel = panels_[c];
    return panel.left + panel.width * static_cast<double>(bin) / static_cast<double>(timeline_.cycles[c].bins());
  }

  // Consecutive bins of one shade as one rectangle, carrying the entries it stands for.
  void density_runs(std::size_t c, std::size_t lane) {
    // The density vectors are indexed by lane, in the order of timeline_.lanes.
    const std::vector<std::uint32_t>& bins = timeline_.cycles[c].density[lane];
    std::size_t i = 0;
    while (i < bins.size()) {
      // Shades are measured against the maximum of the whole trace, so they compare across lanes
      // and cycles. A run joins bins by shade, not by count: under a maximum of 100, bins of 20
      // and 25 both have shade 4 and become one rectangle of 45 entries.
      const int level = shade(bins[i], timeline_.max_density);
      std::size_t end = i + 1;
      // The sum is 64 bits wide because a long run of 32-bit counts could overflow 32 bits.
      std::uint64_t entries = bins[i];
      while (end < bins.size() && shade(bins[end], timeline_.max_density) == level) entries += bins[end++];
      // A run of empty bins draws nothing, but it is still stepped over as a whole.
      if (level > 0) {
        // The rectangle reaches to the left edge of the bin after the run, so adjoining runs meet.
        // Its width is at least 0.6 units, which keeps a single bin in a crowded panel from
        // vanishing.
        const double x = bin_left(c, i);
        out_ += "<rect class=\"density\" data-lane=\"" + std::to_string(lane) + "\" data-cycle=\"" +
                std::to_string(c) + "\" data-entries=\"" + std::to_string(entries) + "\" x=\"" + coordinate(x) +
                "\" y=\"" + coordinate(lane_top(lane)) + "\" width=\"" +
                coordinate(std::max(0.6, bin_left(c, end) - x)) + "\" height=\"" + coordinate(kBarHeight) +
                "\" fill=\"" + kDensityColour + "\" fill-opacity=\"" + shade_opacity(level) + "\"/>\n";
      }
      i = end;
    }
  }

  // Places a time on the same scale as bin_left(), since the span covers all bins in full. In a
  // cycle of 10 bins of 1000 ms, a time 2500 ms after start_ms lies a quarter into the panel. ms
  // must not be before start_ms, as the subtraction is unsigned.
  double time_x(std::size_t c, std::uint64_t ms) const {
    const TimelineCycle& cycle = timeline_.cycles[c];
    const double span = static_cast<double>(cycle.bins() * cycle.bin_ms);
    return panels_[c].left + panels_[c].width * static_cast<double>(ms - cycle.start_ms) / span;
  }

  // The times of the cycle's first and last entry under them, where there is room for them.
  void axis(std::size_t c) {
    const TimelineCycle& cycle = timeline_.cycles[c];
    const Panel& panel = panels_[c];
    const std::string first = clock_text(cycle.first_ms);
    const std::string last = clock_text(cycle.last_ms);
    const double y = axis_top_ + 15;
    const double first_x = std::max(panel.left, time_x(c, cycle.first_ms));
    const double last_x = std::min(panel.left + panel.width, time_x(c, cycle.last_ms));
    // Without room for the first time neither is written.
    if (first_x + text_width(first, kSmallFont) > panel.left + panel.width) return;
    out_ += "<text class=\"axis-label\" x=\"" + coordinate(first_x) + "\" y=\"" + coordinate(y) +
            "\" font-size=\"" + coordinate(kSmallFont) + "\" fill=\"#4a5568\">" + first + "</text>\n";
    // The last time ends at last_x, so its own width is taken off to find where it begins, and 12
    // units must stay free between the two. A cycle whose first and last times are equal shows
    // that time once.
    if (cycle.last_ms != cycle.first_ms &&
        first_x + text_width(first, kSmallFont) + 12 <= last_x - text_width(last, kSmallFont)) {
      out_ += "<text class=\"axis-label\" x=\"" + coordinate(last_x) + "\" y=\"" + coordinate(y) +
              "\" text-anchor=\"end\" font-size=\"" + coordinate(kSmallFont) + "\" fill=\"#4a5568\">" + last +
              "</text>\n";
    }
  }

  void marks() {
    for (const TimelineMark& mark : timeline_.marks) {
      const TimelineCycle& cycle = timeline_.cycles[mark.cycle];
      const Lane& lane = timeline_.lanes[mark.lane];
      const double x = bin_left(mark.cycle, mark.bin);
      // At least two units wide, so a mark can be seen and pointed at even where bins are
      // narrower.
      const double width = std::max(2.0, bin_left(mark.cycle, mark.bin + 1) - x);
      // The start of the bin's time window: with start_ms 5000 and bin_ms 1000, bin 3 covers 8000
      // to 9000.
      const std::uint64_t from = cycle.start_ms + mark.bin * cycle.bin_ms;
      std::string title = controller_label(lane.controller) + " " + lane.kind + ", P/S ON " +
                          std::to_string(cycle.power_on) + ", " + clock_text(from) + " to " +
                          clock_text(from + cycle.bin_ms) + ": " + std::to_string(mark.count) +
                          (mark.count == 1 ? " entry" : " entries") + " (" + level_title(mark.level) + ")";
      for (const std::string& text : mark.texts) title += "\n" + text;
      // A mark may carry fewer texts than it has entries. The dots tell the reader that the list
      // is incomplete, as with 3 texts for 5 entries.
      if (mark.count > mark.texts.size()) title += "\n...";
      // The title is escaped once, as a whole, so the pieces above must go in raw. The rectangle
      // starts one unit above the density bar and is two units higher, so it shows past the bar at
      // top and bottom.
      out_ += "<g class=\"mark\" data-lane=\"" + std::to_string(mark.lane) + "\" data-power-on=\"" +
              std::to_string(cycle.power_on) + "\" data-start-ms=\"" + std::to_string(from) + "\" data-count=\"" +
              std::to_string(mark.count) + "\" data-level=\"" + std::string(mark_level_name(mark.level)) + "\"><title>" +
              html_escaped(title) + "</title><rect x=\"" + coordinate(x) + "\" y=\"" +
              coordinate(lane_top(mark.lane) - 1) + "\" width=\"" + coordinate(width) + "\" height=\"" +
              coordinate(kBarHeight + 2) + "\" fill=\"" + level_colour(mark.level) + "\" fill-opacity=\"" +
              mark_opacity(mark.count, timeline_.max_mark) + "\"/></g>\n";
    }
  }

  void legend(double top) {
    struct Key {
      const char* colour;
      const char* text;
      const char* opacity;
    };
    // The level colours come from level_colour(), so the legend follows a change made there. The
    // opacities are fixed samples, while the drawn ones vary with the counts.
    const Key keys[] = {{kDensityColour, "entries (darker: more)", "0.6"},
                        {level_colour(MarkLevel::obstacle), "obstacle", "1"},
                        {level_colour(MarkLevel::error), "hardware error message", "1"},
                        {level_colour(MarkLevel::warning), "warning message", "1"},
                        {level_colour(MarkLevel::information), "information message", "1"}};
    double x = kPlotLeft;
    const double y = top + 12;
    for (const Key& key : keys) {
      out_ += "<rect x=\"" + coordinate(x) + "\" y=\"" + coordinate(y - 10) + "\" width=\"12\" height=\"12\" fill=\"" +
              key.colour + "\" fill-opacity=\"" + key.opacity + "\"/>\n";
      out_ += "<text class=\"legend\" x=\"" + coordinate(x + 17) + "\" y=\"" + coordinate(y) + "\" font-size=\"" +
              coordinate(kSmallFont) + "\">" + key.text + "</text>\n";
      // Steps past the swatch, the estimated text and a gap of 24. Because the estimate errs wide,
      // the next swatch does not run into this text.
      x += 17 + text_width(key.text, kSmallFont) + 24;
    }
  }

  // Both members are references into the caller's trace, which must outlive this object.
  const TraceStream& stream_;
  const Timeline& timeline_;
  std::vector<Panel> panels_;
  double axis_top_ = 0;
  std::string out_;
};

}  // namespace

std::string timeline_svg(const TraceStream& stream) { return TimelinePicture(stream).svg(); }

}  // namespace triage
