#include "ringview/body_lines.hpp"

namespace ringview {

const std::vector<std::string_view>& BodyLines::lines_of(const ListedEntry& entry) {
  std::string_view text = text_of(entry);
  lines_.clear();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // "a\n\nb" gives "a", "" and "b": empty lines count, and the last needs no "\n".
    lines_.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines_;
}

}  // namespace ringview
