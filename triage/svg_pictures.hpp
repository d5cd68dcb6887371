// The pictures of report.html, each one inline SVG element that scales with the page: a
// viewBox kViewWidth units wide, text sizes in the same units.
#pragma once

#include <string>
#include <string_view>

#include "triage/report_model.hpp"

namespace triage {

inline constexpr double kViewWidth = 1200;

// The merged trace across its power-on cycles: a lane per controller and kind, entry density as
// shaded bins, error and obstacle entries as marks whose tooltip is their decoded text.
std::string timeline_svg(const TraceStream& stream);

// The most frequent error messages of a trace as bars.
std::string message_chart_svg(const TraceStream& stream);

// The loop error counters by controller, path, loop, unit and drive, suspects outlined.
std::string loop_heatmap_svg(const LoopDiagnosis& diagnosis);

// How wide a text is drawn at the font size, in the same units: an estimate that errs wide, so
// that labels placed by it never overlap.
double text_width(std::string_view text, double font_size);

// The text cut to at most width units at the font size, with "…" where it was cut.
std::string fitted_text(std::string_view text, double width, double font_size);

// A coordinate with at most one decimal, as the pictures write them.
std::string coordinate(double value);

}  // namespace triage
