// The listing as JSON Lines for the engineer's own tools: one object a line for every entry the
// text listing shows, for every power-on start, for every file that fails and for a system
// error (docs/json-ringview.md).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/json_writer.hpp"
#include "common/output.hpp"
#include "ringview/body_lines.hpp"
#include "ringview/listing_sink.hpp"

namespace ringview {

class JsonListing final : public ListingSink {
 public:
  // out must print its bytes unconverted: the objects are UTF-8 already.
  explicit JsonListing(common::Output& out) : json_(out) {}

  void input_failed(std::string_view name, InputFailure failure) override;
  void power_on_started(std::uint64_t power_on) override;
  void entry_listed(const ListedEntry& entry) override;
  void system_error() override;

 private:
  void begin(std::string_view type);
  // An entry's record up to its kind, the same for every entry of its file and kind: written
  // once, then copied.
  std::string_view entry_head(const ListedEntry& entry);
  void end();

  struct EntryHead {
    std::string file;
    std::optional<unsigned> controller;
    std::size_t kind = 0;
    std::string json;
  };

  common::JsonWriter json_;
  BodyLines body_;
  std::array<EntryHead, 256> heads_;  // by a hash of where the entries' name lies and the kind
};

}  // namespace ringview
