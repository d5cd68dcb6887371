/*
 * Writes each event of the merge as one JSON object on a line of its own. An entry takes two
 * calls: begin_entry lends the capture's output to the decoder, and end_entry takes the captured
 * text, splits it into lines and writes it with the entry's fields and raw bytes. The controllers
 * found from the input names are kept by input index, so inputs has to run before the entries that
 * look them up.
 */
#include "ringweave/json_listing.hpp"

#include "ringweave/early_format.hpp"
#include "ringweave/trace_kinds.hpp"

namespace ringweave {

namespace {

// The decoder's lines, each without its line end.
void put_lines(common::JsonWriter& json, std::string_view text) {
  // "a\nb\n" gives two strings and no empty third, "a\n\nb" keeps the empty line in the middle,
  // and an empty text gives an empty array.
  json.begin_array();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    json.cp932_string(text.substr(0, end));
    // Without this exit a last line lacking its line end would loop for ever, since npos + 1 wraps
    // to 0 and nothing would be removed.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  json.end_array();
}

}  // namespace

void JsonListing::inputs(std::span<const std::string> names) {
  // Every name adds a place, also one that yields no controller, so that an entry's input number
  // stays a valid index.
  controllers_.clear();
  for (const std::string& name : names) controllers_.push_back(controller_from_file_name(name));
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

void JsonListing::end_entry(const MergedEntry& entry) {
  // The body is held as a view, so nothing may be written to body_ before put_lines has read it.
  const std::string_view body = body_.take();
  json_.begin_object();
  json_.key("type");
  json_.string("entry");
  json_.key("file");
  json_.cp932_string(entry.file);
  json_.key("controller");
  // An index past the stored names and a name without a controller both give null, and the key is
  // written either way.
  if (entry.input < controllers_.size() && controllers_[entry.input]) {
    json_.number(*controllers_[entry.input]);
  } else {
    json_.null();
  }
  json_.key("kind");
  json_.string(kind_name(entry.kind));
  json_.key("time_ms");
  json_.number(std::uint64_t{entry.time_ms});
  json_.key("time_us");
  json_.number(unsigned{entry.time_us});
  // The early entry head holds no total number (time_us has its place); the key stays so that
  // records of both trace analysers share their keys.
  json_.key("total_number");
  json_.null();
  json_.key("sequence_number");
  json_.number(unsigned{read_early_head(entry.bytes).sequence_number});
  json_.key("power_on_count");
  json_.number(unsigned{entry.power_on_count});
  json_.key("address");
  json_.number(std::uint64_t{entry.address});
  json_.key("lines");
  put_lines(json_, body);
  json_.key("bytes");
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
