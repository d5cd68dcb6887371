// The listing as JSON Lines for the engineer's own tools: one object a line for each entry the
// listing shows (its decoded lines taken from the same decoder the listing uses), for each
// power-on start and for each input skipped or dropped. The form is described in
// docs/json-ringweave.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/json_writer.hpp"
#include "common/output_capture.hpp"
#include "ringweave/listing_sink.hpp"

namespace ringweave {

class JsonListing final : public ListingSink {
 public:
  // out must pass bytes through as they are: the records are UTF-8 already.
  explicit JsonListing(common::Output& out) : json_(out) {}

  void inputs(std::span<const std::string> names) override;
  void power_on_start(std::uint8_t count) override;
  common::Output& begin_entry(const MergedEntry& entry) override;
  void end_entry(const MergedEntry& entry) override;
  void file_failure(std::string_view file, std::string_view text) override;
  void end() override {}

 private:
  struct Opening {
    std::string file;
    std::optional<unsigned> controller;
    std::string json;  // the record up to its kind, without its closing brace
  };

  common::JsonWriter json_;
  common::OutputCapture body_;
  std::vector<Opening> openings_;  // by input
};

}  // namespace ringweave
