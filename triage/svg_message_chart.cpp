// The bar chart of the most frequent error messages: one bar a code, its text on the left, its
// count at the bar's end, coloured by the message's class.
#include <algorithm>

#include "triage/svg_pictures.hpp"
#include "triage/text_format.hpp"
#include "triage/trace_lines.hpp"

namespace triage {

namespace {

constexpr std::size_t kBars = 12;
constexpr double kLabelRight = 520;
constexpr double kBarLeft = 530;
// The 70 units right of the longest bar hold its count, which is drawn past the bar's end.
constexpr double kBarRight = kViewWidth - 70;
constexpr double kRow = 22;
constexpr double kBar = 15;
constexpr double kTop = 8;
constexpr double kFont = 12;

const char* class_colour(MessageClass c) {
  switch (c) {
    case MessageClass::error: return "#dd6b20";
    case MessageClass::warning: return "#d69e2e";
    case MessageClass::information: break;
  }
  return "#718096";
}

}  // namespace

// A trace without messages gives an empty string instead of an empty picture, so front() below has
// an element to read.
std::string message_chart_svg(const TraceStream& stream) {
  if (stream.messages.empty()) return "";
  const std::size_t bars = std::min(kBars, stream.messages.size());
  // The first message sets the scale, and the loop takes the first kBars messages as they come.
  // Both rely on stream.messages being ordered by falling count: a larger count further down would
  // draw a bar past kBarRight.
  const double max = static_cast<double>(stream.messages.front().count);
  const double height = kTop * 2 + kRow * static_cast<double>(bars);
  std::string out = "<svg class=\"messages\" viewBox=\"0 0 " + coordinate(kViewWidth) + " " + coordinate(height) +
                    "\" role=\"img\" aria-label=\"" + html_escaped("most frequent error messages of " + stream.source) +
                    "\">\n";
  for (std::size_t i = 0; i < bars; ++i) {
    const MessageCount& message = stream.messages[i];
    const double y = kTop + kRow * static_cast<double>(i);
    // The full width is 600 units, so a count of 50 under a maximum of 200 gives 150. The floor of
    // one unit keeps a rare message visible beside a very frequent one.
    const double width = std::max(1.0, (kBarRight - kBarLeft) * static_cast<double>(message.count) / max);
    const std::string text = closed_up(message.text);
    out += "<g class=\"bar\" data-code=\"" + html_escaped(message.code) + "\" data-count=\"" +
           std::to_string(message.count) + "\"><title>" +
           html_escaped(text + ": " + std::to_string(message.count) + " entries") + "</title>";
    // y is the text's baseline, 12 units below the bar's top, which sets the label level with its
    // bar.
    out += "<text x=\"" + coordinate(kLabelRight) + "\" y=\"" + coordinate(y + kBar - 3) +
           "\" text-anchor=\"end\" font-size=\"" + coordinate(kFont) + "\">" +
           html_escaped(fitted_text(text, kLabelRight - 8, kFont)) + "</text>";
    out += "<rect x=\"" + coordinate(kBarLeft) + "\" y=\"" + coordinate(y) + "\" width=\"" + coordinate(width) +
           "\" height=\"" + coordinate(kBar) + "\" fill=\"" + class_colour(message_class(message.code)) + "\"/>";
    out += "<text x=\"" + coordinate(kBarLeft + width + 6) + "\" y=\"" + coordinate(y + kBar - 3) +
           "\" font-size=\"" + coordinate(kFont) + "\">" + std::to_string(message.count) + "</text></g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace triage
