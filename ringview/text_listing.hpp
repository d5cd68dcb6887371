// The listing as the engineer reads it: per-file messages, P/S ON START lines, and per entry a
// head line, the decoded body and a blank line.
#pragma once

#include "common/output.hpp"
#include "ringview/listing_sink.hpp"
#include "ringview/settings.hpp"

namespace ringview {

class TextListing final : public ListingSink {
 public:
  TextListing(common::Output& out, const Settings& settings);

  void input_failed(std::string_view name, InputFailure failure) override;
  void power_on_started(std::uint64_t power_on) override;
  void entry_listed(const ListedEntry& entry) override;
  void system_error() override;

 private:
  common::Output& out_;
  bool head_lines_;   // not with -t
  bool blank_lines_;  // neither with -c nor with -t
};

}  // namespace ringview
