// The lines a decoder prints for one entry, collected in memory: how a sink other than the
// text listing (the JSON Lines, a consumer linking this library) gets the very text that the
// listing shows, from the same decoder.
#pragma once

#include <string_view>
#include <vector>

#include "common/output_capture.hpp"
#include "ringview/listing_sink.hpp"

namespace ringview {

class BodyLines {
 public:
  // The entry's body as the listing prints it, every line ended by "\n", in code page 932 as
  // the decoders write it; valid until the next call.
  std::string_view text_of(const ListedEntry& entry) {
    entry.print_body(text_.out());
    return text_.take();
  }
  // The same line by line, without the line ends.
  const std::vector<std::string_view>& lines_of(const ListedEntry& entry);

 private:
  common::OutputCapture text_;
  std::vector<std::string_view> lines_;
};

}  // namespace ringview
