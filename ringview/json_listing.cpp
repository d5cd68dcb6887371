#include "ringview/json_listing.hpp"

#include "common/utf8.hpp"
#include "ringview/trace_format.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {

// Leaves the object open for the caller's fields; the type is the first key in every object.
void JsonListing::begin(std::string_view type) {
  json_.begin_object();
  json_.key("type");
  json_.string(type);
}

namespace {

// A name is bytes as typed; JSON wants UTF-8.
void file_name(common::JsonWriter& json, std::string_view name) {
  json.key("file");
  if (common::is_utf8(name)) {
    json.string(name);
  } else {
    json.string(common::repaired_utf8(name));
  }
}

}  // namespace

std::string_view JsonListing::opening_of(const ListedEntry& entry) {
  if (entry.input >= openings_.size()) openings_.resize(entry.input + 1);
  Opening& opening = openings_[entry.input];
  // A sink that serves one merge after another may find another file in the same place.
  if (!opening.json.empty() && opening.file == entry.file) return opening.json;
  opening.file = entry.file;
  opening.json.clear();
  {
    common::Output out(opening.json);
    common::JsonWriter json(out);
    json.begin_object();
    json.key("type");
    json.string("entry");
    file_name(json, entry.file);
    json.key("controller");
    if (entry.controller) {
      json.number(*entry.controller);
    } else {
      json.null();
    }
    json.key("kind");
    json.string(kind_name(entry.kind));
  }
  return opening.json;
}

void JsonListing::end() {
  json_.end_object();
  json_.end_line();
}

void JsonListing::input_failed(std::string_view name, InputFailure failure) {
  begin("failure");
  file_name(json_, name);
  json_.key("message");
  json_.string(failure_text(failure));
  end();
}

void JsonListing::power_on_started(std::uint64_t power_on) {
  begin("power_on");
  json_.key("power_on");
  json_.number(power_on);
  end();
}

namespace keys {
constexpr common::JsonKey kTimeMs{"time_ms"};
constexpr common::JsonKey kTotal{"total"};
constexpr common::JsonKey kPowerOn{"power_on"};
constexpr common::JsonKey kAddress{"address"};
constexpr common::JsonKey kLines{"lines"};
constexpr common::JsonKey kRaw{"raw"};
}  // namespace keys

void JsonListing::entry_listed(const ListedEntry& entry) {
  json_.begin_object_with(opening_of(entry));
  json_.members({{keys::kTimeMs, entry.time_ms},
                 {keys::kTotal, entry.total_number},
                 {keys::kPowerOn, entry.power_on},
                 {keys::kAddress, entry.address}});
  json_.key(keys::kLines);
  if (shows_hex_rows(entry.body, entry.bytes)) {
    json_.hex_dump_lines(entry.address, entry.bytes);  // its rows, without the detour of their text
  } else {
    json_.cp932_lines(body_.text_of(entry));
  }
  // In controller memory order, as the hex rows show them: the same memory gives the same
  // text whichever storage the dump came in.
  json_.key(keys::kRaw);
  json_.hex_string(entry.bytes.sub(0, kMaxEntrySize));
  end();
}

// The type is the only field. The merge makes this call last, just before it returns its exit
// status 13.
void JsonListing::system_error() {
  begin("system_error");
  end();
}

}  // namespace ringview
