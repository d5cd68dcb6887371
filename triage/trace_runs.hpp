// A merge of more trace areas than ringview takes at once (64 files) runs in several runs; each
// run spools its listing, entry by entry with the key the merge ordered it by, and the spools
// of all runs are merged again by that key into the report's one trace.txt and trace.jsonl.
// ringview takes the entry that comes first among the heads of its rings, ties to the ring named
// first; merging the runs' listings by the same rule, ties to the earlier run, gives the entries
// in the order one merge of every ring would.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/output.hpp"
#include "ringview/json_listing.hpp"
#include "ringview/listing_sink.hpp"
#include "ringview/settings.hpp"
#include "ringview/text_listing.hpp"

namespace triage {

// One run's listing in UTF-8 and its JSON Lines, a record per event, in a file of the run's
// folder. A power-on start is kept as its count alone: the merge prints it where the whole
// listing's power-on count rises.
class RunSpool final : public ringview::ListingSink {
 public:
  RunSpool(const std::string& path, const ringview::Settings& settings);
  ~RunSpool() override;
  RunSpool(const RunSpool&) = delete;
  RunSpool& operator=(const RunSpool&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // Writes what is left; false when any write failed.
  bool close();

  void input_failed(std::string_view name, ringview::InputFailure failure) override;
  void power_on_started(std::uint64_t power_on) override;
  void entry_listed(const ringview::ListedEntry& entry) override;
  void system_error() override;

 private:
  void record(std::uint8_t type, std::uint64_t power_on);

  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::uint64_t key_ = 0;  // the key of the last entry: a failure keeps its place after it
  std::string text_, json_;
  common::Output text_out_{text_}, json_out_{json_};
  ringview::TextListing text_listing_;
  ringview::JsonListing json_listing_;
};

// Merges the spools, in the order of their runs, into the listing text (UTF-8) and json; the
// empty string, or what went wrong.
std::string merge_spools(const std::vector<std::string>& spools, const ringview::Settings& settings,
                         common::Output& text, common::Output& json);

}  // namespace triage
