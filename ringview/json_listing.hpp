// The listing as JSON Lines for the engineer's own tools: one object a line for every entry the
// text listing shows, for every power-on start, for every file that fails and for a system
// error (docs/json-ringview.md).
#pragma once

#include <array>
#include <cstdint>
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
  std::string_view opening_of(const ListedEntry& entry);
  void end();

  // The first and last eight bytes of a name of 8 to 16 bytes, as most names are: what an
  // opening is found by.
  struct NameWords {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    explicit NameWords(std::string_view name);
  };

  // What an opening is for packed into the cache line that holds its text's place: looking for
  // the opening of every entry, the table stays mostly out of the nearest cache.
  struct alignas(64) Opening {
    NameWords name_words{{}};
    std::size_t name_size = 0;
    std::size_t kind = 0;
    std::optional<unsigned> controller;
    std::string json;  // empty while the place is free
    std::string file;  // the whole name, for names of other sizes
    Opening* next = nullptr;  // the opening that followed it last time

    [[gnu::always_inline]] bool opens(const ListedEntry& entry, const NameWords& words) const;
  };

  Opening& find_opening(const ListedEntry& entry);
  // The rings' entries come in turns, so the opening that followed this one last time is
  // likely to come next: fetched into the cache while the merge finds the next entry, and
  // looked at before any other.
  void fetch_next_opening() const;

  common::JsonWriter json_;
  BodyLines body_;
  std::array<Opening, 256> openings_;  // by a hash of where the entries' name lies and the kind
  Opening* last_ = nullptr;            // the opening of the last entry
};

}  // namespace ringview
