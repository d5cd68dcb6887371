// The listing as the engineer reads it: the input names, a line for each power-on, a head line,
// the decoded body and a blank line for each entry, and the end line.
#pragma once

#include "ringweave/listing_sink.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

class TextListing final : public ListingSink {
 public:
  TextListing(common::Output& out, const RunSettings& settings) : out_(out), settings_(settings) {}

  void inputs(std::span<const std::string> names) override;
  void power_on_start(std::uint8_t count) override;
  common::Output& begin_entry(const MergedEntry& entry) override;
  void end_entry(const MergedEntry& entry) override;
  // The message on standard error is all the engineer needs.
  void file_failure(std::string_view, std::string_view) override {}
  void end() override;

 private:
  common::Output& out_;
  const RunSettings& settings_;
};

}  // namespace ringweave
