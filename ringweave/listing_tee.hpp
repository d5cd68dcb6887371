// One merge into several sinks: each event handed to every sink in turn. An entry's body is
// decoded once into the tee and then written to each sink between its begin_entry and
// end_entry, so every sink sees the entry as if the decoder had written to it alone.
#pragma once

#include <vector>

#include "common/output_capture.hpp"
#include "ringweave/listing_sink.hpp"

namespace ringweave {

class ListingTee final : public ListingSink {
 public:
  explicit ListingTee(std::vector<ListingSink*> sinks) : sinks_(std::move(sinks)) {}

  void inputs(std::span<const std::string> names) override;
  void power_on_start(std::uint8_t count) override;
  common::Output& begin_entry(const MergedEntry& entry) override;
  void end_entry(const MergedEntry& entry) override;
  void file_failure(std::string_view file, std::string_view text) override;
  void end() override;

 private:
  std::vector<ListingSink*> sinks_;
  common::OutputCapture body_;
};

}  // namespace ringweave
