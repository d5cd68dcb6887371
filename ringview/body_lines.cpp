#include "ringview/body_lines.hpp"

#include "ringview/trace_format.hpp"

namespace ringview {
namespace {

// Room for any body at least four times over: the longest is the hex dump of the largest entry,
// rows of 67 characters for every 16 bytes, and no decoded text comes near it.
constexpr std::size_t kHexRowLength = 67;
constexpr std::size_t kLongestBody = (kMaxEntrySize / 16) * kHexRowLength;
constexpr std::size_t kCapacity = 1 << 16;
static_assert(kCapacity >= 4 * kLongestBody, "a body must never reach the file descriptor");

// The collecting output has no file to write to.
constexpr int kNoFile = -1;

}  // namespace

BodyLines::BodyLines() : text_(kNoFile, kCapacity) {}

std::string_view BodyLines::text_of(const ListedEntry& entry) {
  text_.discard_buffered();
  entry.print_body(text_);
  return text_.buffered();
}

const std::vector<std::string_view>& BodyLines::lines_of(const ListedEntry& entry) {
  std::string_view text = text_of(entry);
  lines_.clear();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines_.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines_;
}

}  // namespace ringview
