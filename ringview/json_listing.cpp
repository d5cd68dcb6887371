#include "ringview/json_listing.hpp"

#include <cstdint>

#include "common/utf8.hpp"
#include "ringview/trace_format.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {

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

std::string_view JsonListing::entry_head(const ListedEntry& entry) {
  // A few places from the hash on: a head found there, else the first free place takes it,
  // else the first place.
  const std::uint64_t hash = (reinterpret_cast<std::uintptr_t>(entry.file.data()) ^ entry.kind) * 0x9E3779B97F4A7C15ULL;
  EntryHead* place = nullptr;
  for (std::size_t probe = 0; probe < 8; ++probe) {
    EntryHead& head = heads_[((hash >> 56) + probe) & (heads_.size() - 1)];
    if (head.json.empty()) {
      place = &head;
      break;
    }
    if (head.kind == entry.kind && head.controller == entry.controller && head.file == entry.file) {
      return head.json;
    }
  }
  EntryHead& head = place != nullptr ? *place : heads_[(hash >> 56) & (heads_.size() - 1)];
  head.json.clear();
  {
    common::Output out(head.json);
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
  head.file = entry.file;
  head.controller = entry.controller;
  head.kind = entry.kind;
  return head.json;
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

void JsonListing::entry_listed(const ListedEntry& entry) {
  json_.begin_object_with(entry_head(entry));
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
  // In controller memory order, as the hex rows show them: the same memory gives the same
  // text whichever storage the dump came in.
  json_.key("raw");
  json_.hex_string(entry.bytes.sub(0, kMaxEntrySize));
  end();
}

void JsonListing::system_error() {
  begin("system_error");
  end();
}

}  // namespace ringview
