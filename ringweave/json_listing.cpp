#include "ringweave/json_listing.hpp"

#include "ringweave/early_format.hpp"
#include "ringweave/trace_kinds.hpp"

namespace ringweave {

namespace {

// An entry's record up to its kind: its type, file and controller.
void entry_opening(common::JsonWriter& json, std::string_view file, std::optional<unsigned> controller) {
  json.begin_object();
  json.key("type");
  json.string("entry");
  json.key("file");
  json.cp932_string(file);
  json.key("controller");
  if (controller) {
    json.number(*controller);
  } else {
    json.null();
  }
}

}  // namespace

// What every entry of an input starts with is written once.
void JsonListing::inputs(std::span<const std::string> names) {
  openings_.clear();
  for (const std::string& name : names) {
    Opening& opening = openings_.emplace_back();
    opening.file = name;
    opening.controller = controller_from_file_name(name);
    common::Output out(opening.json);
    common::JsonWriter json(out);
    entry_opening(json, name, opening.controller);
  }
}

void JsonListing::power_on_start(std::uint8_t count) {
  json_.begin_object();
  json_.key("type");
  json_.string("power_on");
  json_.key("power_on_count");
  json_.number(unsigned{count});
  json_.end_object();
  json_.end_line();
}

common::Output& JsonListing::begin_entry(const MergedEntry&) { return body_.out(); }

namespace keys {
constexpr common::JsonKey kKind{"kind"};
constexpr common::JsonKey kTimeMs{"time_ms"};
constexpr common::JsonKey kTimeUs{"time_us"};
constexpr common::JsonKey kTotalNumber{"total_number"};
constexpr common::JsonKey kSequenceNumber{"sequence_number"};
constexpr common::JsonKey kPowerOnCount{"power_on_count"};
constexpr common::JsonKey kAddress{"address"};
constexpr common::JsonKey kLines{"lines"};
constexpr common::JsonKey kBytes{"bytes"};
}  // namespace keys

void JsonListing::end_entry(const MergedEntry& entry) {
  const std::string_view body = body_.take();
  const Opening* opening = entry.input < openings_.size() ? &openings_[entry.input] : nullptr;
  if (opening != nullptr && opening->file == entry.file) {
    json_.begin_object_with(opening->json);
  } else {
    entry_opening(json_, entry.file, opening != nullptr ? opening->controller : std::nullopt);
  }
  json_.key(keys::kKind);
  json_.string(kind_name(entry.kind));
  json_.members({{keys::kTimeMs, entry.time_ms}, {keys::kTimeUs, entry.time_us}});
  // The early entry head holds no total number (time_us has its place); the key stays so that
  // records of both trace analysers share their keys.
  json_.key(keys::kTotalNumber);
  json_.null();
  json_.members({{keys::kSequenceNumber, read_early_head(entry.bytes).sequence_number},
                 {keys::kPowerOnCount, entry.power_on_count},
                 {keys::kAddress, entry.address}});
  json_.key(keys::kLines);
  json_.cp932_lines(body);
  json_.key(keys::kBytes);
  json_.hex_string(entry.bytes.data(), entry.bytes.size());
  json_.end_object();
  json_.end_line();
}

void JsonListing::file_failure(std::string_view file, std::string_view text) {
  json_.begin_object();
  json_.key("type");
  json_.string("failure");
  json_.key("file");
  json_.cp932_string(file);
  json_.key("message");
  json_.string(text);
  json_.end_object();
  json_.end_line();
}

}  // namespace ringweave
