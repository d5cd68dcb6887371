#include "ringview/json_listing.hpp"

#include "common/utf8.hpp"
#include "ringview/trace_format.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {

void JsonListing::begin(std::string_view type) {
  json_.begin_object();
  json_.key("type");
  json_.string(type);
}

// A name is bytes as typed; JSON wants UTF-8.
void JsonListing::file_name(std::string_view name) {
  json_.key("file");
  if (common::is_utf8(name)) {
    json_.string(name);
  } else {
    json_.string(common::repaired_utf8(name));
  }
}

// In controller memory order, as the hex rows show them: the same memory gives the same text
// whichever storage the dump came in.
void JsonListing::raw_bytes(const common::StorageView& entry) { json_.hex_string(entry.sub(0, kMaxEntrySize)); }

void JsonListing::end() {
  json_.end_object();
  json_.end_line();
}

void JsonListing::input_failed(std::string_view name, InputFailure failure) {
  begin("failure");
  file_name(name);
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

void JsonListing::entry_listed(const ListedEntry& entry) {
  begin("entry");
  file_name(entry.file);
  json_.key("controller");
  if (entry.controller) {
    json_.number(*entry.controller);
  } else {
    json_.null();
  }
  json_.key("kind");
  json_.string(kind_name(entry.kind));
  json_.key("time_ms");
  json_.number(entry.time_ms);
  json_.key("total");
  json_.number(unsigned{entry.total_number});
  json_.key("power_on");
  json_.number(entry.power_on);
  json_.key("address");
  json_.number(entry.address);
  json_.key("lines");
  json_.cp932_lines(body_.text_of(entry));
  json_.key("raw");
  raw_bytes(entry.bytes);
  end();
}

void JsonListing::system_error() {
  begin("system_error");
  end();
}

}  // namespace ringview
