// The listing as JSON Lines for the engineer's own tools: one object a line for every entry the
// text listing shows, for every power-on start, for every file that fails and for a system
// error (docs/json-ringview.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  // An entry's record up to its kind, the same for every entry of its input: written once,
  // then copied.
  std::string_view opening_of(const ListedEntry& entry);
  void end();

  struct Opening {
    std::string file;  // the input's name
    std::string json;  // the record up to its kind, without its closing brace
  };

  common::JsonWriter json_;
  BodyLines body_;
  std::vector<Opening> openings_;  // by input
};

}  // namespace ringview
