#include "ringview/json_listing.hpp"

#include <cstdint>
#include <cstring>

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

JsonListing::NameWords::NameWords(std::string_view name) {
  if (name.size() < 8 || name.size() > 16) return;
  std::memcpy(&head, name.data(), 8);
  std::memcpy(&tail, name.data() + name.size() - 8, 8);
}

inline bool JsonListing::Opening::opens(const ListedEntry& entry, const NameWords& words) const {
  if (kind != entry.kind || controller != entry.controller || name_size != entry.file.size()) return false;
  if (name_size < 8 || name_size > 16) return file == entry.file;
  return ((name_words.head ^ words.head) | (name_words.tail ^ words.tail)) == 0;
}

std::string_view JsonListing::opening_of(const ListedEntry& entry) {
  Opening* const expected = last_ != nullptr ? last_->next : nullptr;
  Opening& opening =
      expected != nullptr && expected->opens(entry, NameWords(entry.file)) ? *expected : find_opening(entry);
  if (last_ != nullptr) last_->next = &opening;
  last_ = &opening;
  return opening.json;
}

void JsonListing::fetch_next_opening() const {
  if (last_ == nullptr || last_->next == nullptr) return;
  __builtin_prefetch(last_->next);
  __builtin_prefetch(last_->next->json.data());
}

JsonListing::Opening& JsonListing::find_opening(const ListedEntry& entry) {
  // A few places from the hash on: an opening found there, else the first free place takes
  // it, else the first place.
  const std::uint64_t hash = (reinterpret_cast<std::uintptr_t>(entry.file.data()) ^ entry.kind) * 0x9E3779B97F4A7C15ULL;
  const NameWords words(entry.file);
  Opening* place = nullptr;
  for (std::size_t probe = 0; probe < 8; ++probe) {
    Opening& opening = openings_[((hash >> 56) + probe) & (openings_.size() - 1)];
    if (opening.json.empty()) {
      place = &opening;
      break;
    }
    if (opening.opens(entry, words)) return opening;
  }
  Opening& opening = place != nullptr ? *place : openings_[(hash >> 56) & (openings_.size() - 1)];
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
  opening.name_words = words;
  opening.name_size = entry.file.size();
  opening.file = entry.file;
  opening.controller = entry.controller;
  opening.kind = entry.kind;
  return opening;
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
  fetch_next_opening();
}

void JsonListing::system_error() {
  begin("system_error");
  end();
}

}  // namespace ringview
