#include "common/json_writer.hpp"

namespace common {

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_in_level_.empty()) {
    if (!first_in_level_.back()) out_.put(',');
    first_in_level_.back() = false;
  }
}

void JsonWriter::begin_object() {
  before_value();
  out_.put('{');
  first_in_level_.push_back(true);
}

void JsonWriter::end_object() {
  first_in_level_.pop_back();
  out_.put('}');
}

void JsonWriter::begin_array() {
  before_value();
  out_.put('[');
  first_in_level_.push_back(true);
}

void JsonWriter::end_array() {
  first_in_level_.pop_back();
  out_.put(']');
}

void JsonWriter::key(std::string_view name) {
  before_value();
  escaped(name);
  out_.put(':');
  after_key_ = true;
}

void JsonWriter::escaped(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_.put('"');
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out_.put(utf8.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': out_.put("\\\""); break;
      case '\\': out_.put("\\\\"); break;
      case '\n': out_.put("\\n"); break;
      case '\t': out_.put("\\t"); break;
      case '\r': out_.put("\\r"); break;
      default: {
        const char u[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out_.put(std::string_view(u, sizeof u));
      }
    }
  }
  out_.put(utf8.substr(run));
  out_.put('"');
}

void JsonWriter::string(std::string_view utf8) {
  before_value();
  escaped(utf8);
}

void JsonWriter::cp932_string(std::string_view bytes) {
  scratch_.clear();
  converter_.convert(bytes, scratch_);
  converter_.finish(scratch_);
  string(scratch_);
}

void JsonWriter::hex_string(const std::uint8_t* bytes, std::size_t size) {
  before_value();
  out_.put('"');
  for (std::size_t i = 0; i < size; ++i) out_.hex(bytes[i], 2);
  out_.put('"');
}

void JsonWriter::number(std::int64_t value) {
  before_value();
  out_.sdec(value);
}

void JsonWriter::number(std::uint64_t value) {
  before_value();
  out_.dec(value);
}

void JsonWriter::boolean(bool value) {
  before_value();
  out_.put(value ? "true" : "false");
}

void JsonWriter::null() {
  before_value();
  out_.put("null");
}

void JsonWriter::end_line() {
  out_.put('\n');
  first_in_level_.clear();
  after_key_ = false;
}

}  // namespace common
