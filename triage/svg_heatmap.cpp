// The loop heatmap: a panel per back-end path, a row per controller and loop, a cell per drive
// in the order the counters stand (grouped by unit) and one for the controller, shaded by the
// evacuation counters' sum. The parts the isolation names are outlined: a drive's cell, an
// enclosure's unit group in its row, the controller's cell.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "triage/svg_pictures.hpp"
#include "triage/text_format.hpp"

namespace triage {

namespace {

// Row labels end here, right-aligned, which leaves 10 units before the first cell at kLeft.
constexpr double kRowLabel = 130;
constexpr double kLeft = 140;
constexpr double kRight = kViewWidth - 12;
// Set between two units, so that the dashed outline of one enclosure does not run into the next.
constexpr double kGroupGap = 5;
constexpr double kCtlGap = 14;
// Keeps a path with few drives from stretching its cells over the whole width.
constexpr double kMaxCell = 44;
constexpr double kRowHeight = 22;
// Three less than kRowHeight; the outlines around suspects use that space between the rows.
constexpr double kCellHeight = 19;
constexpr double kPanelTitle = 22;
constexpr double kUnitRow = 16;
constexpr double kDriveRow = 15;
constexpr double kPanelGap = 18;
constexpr double kLegendHeight = 30;
constexpr double kFont = 12;
constexpr double kSmallFont = 10;

// White for no error, then light to dark red on a logarithmic scale up to the largest sum.
std::string cell_colour(std::uint32_t value, std::uint32_t max) {
  // Zero has a grey of its own outside the scale, so a single error already stands out from none.
  if (value == 0) return "#f1f3f5";
  // With a largest sum of 99, a sum of 9 gives ln 10 / ln 100, about 0.5: halfway to the darkest
  // red, where a linear scale would give 0.09. A largest sum of 1 goes straight to the darkest.
  const double t = max <= 1 ? 1.0 : std::log1p(value) / std::log1p(max);
  const auto mix = [&](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
  // Room for "#", six hexadecimal digits and the closing null. The value must not exceed max, or a
  // colour part could leave its two digits.
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", mix(0xfe, 0x9b), mix(0xe0, 0x1c), mix(0xb6, 0x1c));
  return colour;
}

// Dark text on the light cells, white on the dark ones.
const char* text_colour(std::uint32_t value, std::uint32_t max) {
  // Follows the same scale as cell_colour, so the two must change together. With a largest sum of
  // 99, a sum of 11 (0.54) still gets dark text and 12 (0.56) gets white.
  if (value == 0 || max <= 1) return value == 0 ? "#718096" : "#ffffff";
  return std::log1p(value) / std::log1p(max) > 0.55 ? "#ffffff" : "#1a202c";
}

using Drive = std::pair<int, int>;  // unit, drive

// One line of a panel. The path is not in it, because rows are kept per path.
struct Row {
  int ctl;
  int loop;
};

// The constructor sorts the cells into lookup tables, and svg() then draws from these alone, apart
// from the suspects. It is meant for one call, which hands back the finished picture.
class Heatmap {
 public:
  explicit Heatmap(const LoopDiagnosis& diagnosis) : diagnosis_(diagnosis) {
    for (const LoopCell& cell : diagnosis.cells) {
      max_ = std::max(max_, cell.total());
      // Stores a pointer into the diagnosis, whose cells must therefore stay where they are. If
      // two cells share a key, the later one is drawn.
      cells_[{cell.ctl, cell.path, cell.loop, cell.unit, cell.drive}] = &cell;
      std::vector<Drive>& drives = drives_[cell.path];
      // A negative unit marks the controller's cell, which gets no drive column. Drives are added
      // in order of first appearance, each once however many rows have it; the unit headings rely
      // on the drives of one unit standing together.
      if (cell.unit >= 0 && std::find(drives.begin(), drives.end(), Drive{cell.unit, cell.drive}) == drives.end()) {
        drives.push_back({cell.unit, cell.drive});
      }
      std::vector<Row>& rows = rows_[cell.path];
      // Rows too keep the order in which their first cell appears.
      if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return r.ctl == cell.ctl && r.loop == cell.loop; })) {
        rows.push_back({cell.ctl, cell.loop});
      }
    }
  }

  std::string svg() {
    // Without cells there is no picture at all, not an empty frame.
    if (drives_.empty()) return "";
    double height = 0;
    // The height is summed up first because the viewBox stands in the opening tag, ahead of the
    // panels.
    for (const auto& [path, rows] : rows_) {
      height += kPanelTitle + kUnitRow + kDriveRow + kRowHeight * static_cast<double>(rows.size()) + kPanelGap;
    }
    height += kLegendHeight;
    out_ = "<svg class=\"heatmap\" viewBox=\"0 0 " + coordinate(kViewWidth) + " " + coordinate(height) +
           "\" role=\"img\" aria-label=\"" + html_escaped("loop error counters of " + diagnosis_.file) + "\">\n";
    double top = 0;
    // Each panel returns its lower edge, from which the next one starts.
    for (const auto& [path, rows] : rows_) top = panel(path, rows, top) + kPanelGap;
    legend(top);
    out_ += "</svg>\n";
    return out_;
  }

 private:
  // Horizontal places shared by the headings and all rows of a panel, so that the columns line up.
  struct Layout {
    double cell;
    std::vector<double> x;  // left edge of each drive column
    double ctl_x;
  };

  Layout layout(const std::vector<Drive>& drives) const {
    // Counts runs of equal units: units 0, 0, 1, 1 make two groups and so one gap.
    std::size_t groups = 0;
    for (std::size_t i = 0; i < drives.size(); ++i) {
      if (i == 0 || drives[i].first != drives[i - 1].first) ++groups;
    }
    const double room = kRight - kLeft - kCtlGap - kGroupGap * static_cast<double>(groups - 1);
    Layout l;
    // The extra one is the controller's column. With a room of 600, 15 drives give 600 / 16 =
    // 37.5, rounded down to 37; 10 drives would give 54 and are held at 44.
    l.cell = std::min(kMaxCell, std::floor(room / static_cast<double>(drives.size() + 1)));
    double x = kLeft;
    for (std::size_t i = 0; i < drives.size(); ++i) {
      // With cells of 37 and two drives per unit, the columns start at 140, 177 and then 219, the
      // last one including the gap of 5.
      if (i > 0 && drives[i].first != drives[i - 1].first) x += kGroupGap;
      l.x.push_back(x);
      x += l.cell;
    }
    l.ctl_x = x + kCtlGap;
    return l;
  }

  // For the controller the unit and number are ignored, as there is one per row. For a drive,
  // number is the drive; for an enclosure, the caller passes the loop.
  bool is_suspect(int ctl, int path, int loop, LoopSuspect::Part part, int unit, int number) const {
    return std::any_of(diagnosis_.suspects.begin(), diagnosis_.suspects.end(), [&](const LoopSuspect& s) {
      return s.ctl == ctl && s.path == path && s.loop == loop && s.part == part &&
             (part == LoopSuspect::Part::controller || (s.unit == unit && s.number == number));
    });
  }

  // Lines for the cell's tooltip. A drive's cell also lists a suspect enclosure around it,
  // although only a suspect drive gets the solid outline. Each line begins with a line break, so
  // the result can be appended as it is, empty or not.
  std::string suspects_named(int ctl, int path, int loop, int unit, int drive) const {
    std::string text;
    for (const LoopSuspect& s : diagnosis_.suspects) {
      if (s.ctl != ctl || s.path != path || s.loop != loop) continue;
      const bool here = unit < 0 ? s.part == LoopSuspect::Part::controller
                                 : (s.unit == unit && (s.part == LoopSuspect::Part::enclosure ||
                                                      (s.part == LoopSuspect::Part::drive && s.number == drive)));
      if (here) text += "\nsuspect: Error #" + std::to_string(s.rank) + "." + s.text;
    }
    return text;
  }

  // Draws the title, the two heading lines and the rows, from top downwards, and returns the y
  // below the last row.
  double panel(int path, const std::vector<Row>& rows, double top) {
    // The path is always present, as the constructor fills drives_ and rows_ for the same paths.
    const std::vector<Drive>& drives = drives_[path];
    const Layout l = layout(drives);
    out_ += "<text class=\"panel-title\" x=\"" + coordinate(kLeft) + "\" y=\"" + coordinate(top + 15) +
            "\" font-size=\"" + coordinate(kFont) + "\" font-weight=\"bold\">PATH" + std::to_string(path) + "</text>\n";
    const double unit_y = top + kPanelTitle + 11;
    const double drive_y = unit_y + kDriveRow;
    for (std::size_t i = 0; i < drives.size(); ++i) {
      const bool first_of_unit = i == 0 || drives[i].first != drives[i - 1].first;
      if (first_of_unit) {
        // Runs to one past the last drive of this unit, so that the heading can be centred over
        // the whole group.
        std::size_t end = i;
        while (end < drives.size() && drives[end].first == drives[i].first) ++end;
        const double width = l.x[end - 1] + l.cell - l.x[i];
        // The full "Unit 3" is used only if it fits with 4 to spare; over a narrow group just "3"
        // is written.
        const std::string label = text_width("Unit " + std::to_string(drives[i].first), kSmallFont) + 4 <= width
                                      ? "Unit " + std::to_string(drives[i].first)
                                      : std::to_string(drives[i].first);
        out_ += "<text class=\"unit-label\" x=\"" + coordinate(l.x[i] + width / 2) + "\" y=\"" + coordinate(unit_y) +
                "\" text-anchor=\"middle\" font-size=\"" + coordinate(kSmallFont) + "\" font-weight=\"bold\">" +
                label + "</text>\n";
      }
      out_ += "<text class=\"drive-label\" x=\"" + coordinate(l.x[i] + l.cell / 2) + "\" y=\"" + coordinate(drive_y) +
              "\" text-anchor=\"middle\" font-size=\"" + coordinate(kSmallFont) + "\" fill=\"#4a5568\">" +
              std::to_string(drives[i].second) + "</text>\n";
    }
    out_ += "<text class=\"drive-label\" x=\"" + coordinate(l.ctl_x + l.cell / 2) + "\" y=\"" + coordinate(drive_y) +
            "\" text-anchor=\"middle\" font-size=\"" + coordinate(kSmallFont) + "\" font-weight=\"bold\">CTL</text>\n";
    double y = drive_y + 6;
    for (const Row& row : rows) {
      row_cells(path, row, l, drives, y);
      y += kRowHeight;
    }
    return y;
  }

  void row_cells(int path, const Row& row, const Layout& l, const std::vector<Drive>& drives, double y) {
    const std::string name = "CTL" + std::to_string(row.ctl) + " LOOP" + std::to_string(row.loop);
    out_ += "<text class=\"row-label\" x=\"" + coordinate(kRowLabel) + "\" y=\"" + coordinate(y + kCellHeight - 5) +
            "\" text-anchor=\"end\" font-size=\"" + coordinate(kFont) + "\">" + name + "</text>\n";
    for (std::size_t i = 0; i < drives.size(); ++i) {
      cell(path, row, drives[i].first, drives[i].second, l.x[i], y, l.cell);
    }
    // Minus one for unit and drive is the key under which the controller's cell is stored.
    cell(path, row, -1, -1, l.ctl_x, y, l.cell);
    // An enclosure the isolation names: its unit's group of cells in this row.
    for (std::size_t i = 0; i < drives.size(); ++i) {
      // Goes on only at the first drive of each unit, so a group is outlined once and not once per
      // drive.
      if (i > 0 && drives[i].first == drives[i - 1].first) continue;
      const int unit = drives[i].first;
      // An enclosure suspect has to match the unit and, in its number, the loop of this row.
      if (!is_suspect(row.ctl, path, row.loop, LoopSuspect::Part::enclosure, unit, row.loop)) continue;
      std::size_t end = i;
      while (end < drives.size() && drives[end].first == unit) ++end;
      // Reaches 2 units beyond the group on the left and 1 on the right, clear of the cells and
      // within the gap between units.
      out_ += "<rect class=\"suspect-enclosure\" data-ctl=\"" + std::to_string(row.ctl) + "\" data-path=\"" +
              std::to_string(path) + "\" data-loop=\"" + std::to_string(row.loop) + "\" data-unit=\"" +
              std::to_string(unit) + "\" x=\"" + coordinate(l.x[i] - 2) + "\" y=\"" + coordinate(y - 2) +
              "\" width=\"" + coordinate(l.x[end - 1] + l.cell - l.x[i] + 3) + "\" height=\"" +
              coordinate(kCellHeight + 3) +
              "\" fill=\"none\" stroke=\"#1a202c\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/>\n";
    }
  }

  void cell(int path, const Row& row, int unit, int drive, double x, double y, double size) {
    const auto found = cells_.find({row.ctl, path, row.loop, unit, drive});
    // Not every row has every drive. A missing cell stays blank, which differs from the grey of a
    // cell that counted no errors.
    if (found == cells_.end()) return;
    const LoopCell& c = *found->second;
    const bool suspect = unit < 0 ? is_suspect(row.ctl, path, row.loop, LoopSuspect::Part::controller, -1, -1)
                                  : is_suspect(row.ctl, path, row.loop, LoopSuspect::Part::drive, unit, drive);
    // The title element is what a browser shows on hovering. It gives the current counters as
    // well, which play no part in the shading.
    const std::string title = combination_text(row.ctl, path, row.loop) + " " + cell_counters_text(c) +
                              " (evacuation)\ncurrent: write " + std::to_string(c.current_write) + ", read " +
                              std::to_string(c.current_read) + ", link " + std::to_string(c.current_link) +
                              suspects_named(row.ctl, path, row.loop, unit, drive);
    // The controller's cell carries -1 as data-unit and data-drive.
    out_ += "<g class=\"cell\" data-ctl=\"" + std::to_string(row.ctl) + "\" data-path=\"" + std::to_string(path) +
            "\" data-loop=\"" + std::to_string(row.loop) + "\" data-unit=\"" + std::to_string(unit) + "\" data-drive=\"" +
            std::to_string(drive) + "\" data-total=\"" + std::to_string(c.total()) + "\" data-suspect=\"" +
            (suspect ? "1" : "0") + "\"><title>" + html_escaped(title) + "</title>";
    // One unit is left free on each side, so neighbouring cells stand 2 apart.
    out_ += "<rect x=\"" + coordinate(x + 1) + "\" y=\"" + coordinate(y) + "\" width=\"" + coordinate(size - 2) +
            "\" height=\"" + coordinate(kCellHeight) + "\" fill=\"" + cell_colour(c.total(), max_) + "\"/>";
    // Drawn around the cell, not on it, so that it shows on the darkest cell as on the palest.
    if (suspect) {
      out_ += "<rect x=\"" + coordinate(x - 0.5) + "\" y=\"" + coordinate(y - 1.5) + "\" width=\"" +
              coordinate(size + 1) + "\" height=\"" + coordinate(kCellHeight + 3) +
              "\" fill=\"none\" stroke=\"#1a202c\" stroke-width=\"2.5\"/>";
    }
    const std::string value = std::to_string(c.total());
    // A zero is not written, nor is a number too wide for the cell; data-total holds the sum in
    // both cases.
    if (c.total() > 0 && text_width(value, kSmallFont) + 3 <= size) {
      out_ += "<text x=\"" + coordinate(x + size / 2) + "\" y=\"" + coordinate(y + kCellHeight - 5) +
              "\" text-anchor=\"middle\" font-size=\"" + coordinate(kSmallFont) + "\" fill=\"" +
              text_colour(c.total(), max_) + "\">" + value + "</text>";
    }
    out_ += "</g>\n";
  }

  void legend(double top) {
    const double y = top + 14;
    double x = kLeft;
    // The lower limits 2 and 3 keep the four steps distinct and rising when there are few errors.
    // A largest sum of 100 gives 0, 1, 25 and 100; one of 5 gives 0, 1, 2 and 5.
    const std::uint32_t steps[] = {0, 1, std::max<std::uint32_t>(2, max_ / 4), std::max<std::uint32_t>(3, max_)};
    out_ += "<text class=\"legend\" x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" font-size=\"" +
            coordinate(kSmallFont) + "\">errors (write + read + link, evacuation counters):</text>\n";
    // SVG does not flow text, so the place of each next item is worked out from the measured width
    // of the one before.
    x += text_width("errors (write + read + link, evacuation counters):", kSmallFont) + 10;
    for (std::uint32_t value : steps) {
      out_ += "<rect x=\"" + coordinate(x) + "\" y=\"" + coordinate(y - 10) + "\" width=\"14\" height=\"13\" fill=\"" +
              cell_colour(value, std::max<std::uint32_t>(max_, 3)) + "\"/>";
      out_ += "<text class=\"legend\" x=\"" + coordinate(x + 18) + "\" y=\"" + coordinate(y) + "\" font-size=\"" +
              coordinate(kSmallFont) + "\">" + std::to_string(value) + "</text>\n";
      // 18 is the label's offset from its swatch, and 14 the space before the next swatch.
      x += 18 + text_width(std::to_string(value), kSmallFont) + 14;
    }
    // The two samples repeat the strokes used in the panels, solid for a drive or controller and
    // dashed for an enclosure; a change there belongs here too.
    out_ += "<rect x=\"" + coordinate(x + 10) + "\" y=\"" + coordinate(y - 10) +
            "\" width=\"14\" height=\"13\" fill=\"none\" stroke=\"#1a202c\" stroke-width=\"2.5\"/>";
    out_ += "<text class=\"legend\" x=\"" + coordinate(x + 30) + "\" y=\"" + coordinate(y) + "\" font-size=\"" +
            coordinate(kSmallFont) + "\">suspect drive or controller</text>\n";
    x += 30 + text_width("suspect drive or controller", kSmallFont) + 20;
    out_ += "<rect x=\"" + coordinate(x) + "\" y=\"" + coordinate(y - 10) +
            "\" width=\"24\" height=\"13\" fill=\"none\" stroke=\"#1a202c\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/>";
    out_ += "<text class=\"legend\" x=\"" + coordinate(x + 30) + "\" y=\"" + coordinate(y) + "\" font-size=\"" +
            coordinate(kSmallFont) + "\">suspect enclosure</text>\n";
  }

  const LoopDiagnosis& diagnosis_;
  // The largest sum over all paths, so equal colours mean equal sums in every panel.
  std::uint32_t max_ = 0;
  // Keyed by controller, path, loop, unit and drive, in that order.
  std::map<std::tuple<int, int, int, int, int>, const LoopCell*> cells_;
  std::map<int, std::vector<Drive>> drives_;
  // Being a map, it yields the panels in ascending order of path.
  std::map<int, std::vector<Row>> rows_;
  std::string out_;
};

}  // namespace

std::string loop_heatmap_svg(const LoopDiagnosis& diagnosis) { return Heatmap(diagnosis).svg(); }

}  // namespace triage
