/*
 * Walks a file record by record, seeking past the data instead of reading it. WebRecordChain::next
 * reads the prefix at position_, parses the body behind it and moves position_ past the data;
 * stop_ latches the first reason to end. A record whose data cannot be followed is still handed
 * out, and only the following call returns false. The reads move the position of the caller's
 * FILE, and nothing here closes it.
 */
#include "common/web_record.hpp"

#include <sys/stat.h>

#include <limits>

namespace common {

namespace {

// A size that cannot be had counts as 0, and next then hands out at most one record, since its
// data already lies past that size.
std::uint64_t size_of(std::FILE* file) {
  struct stat info;
  if (::fstat(::fileno(file), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

bool seek_to(std::FILE* file, std::uint64_t position) {
  if (position > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

// Reads up to n bytes at position; returns how many arrived.
std::size_t read_at(std::FILE* file, std::uint64_t position, std::uint8_t* buffer, std::size_t n) {
  // A failed seek looks like a read of no bytes, which read_prefix reports as end_of_file.
  if (!seek_to(file, position)) return 0;
  std::size_t done = 0;
  while (done < n) {
    const std::size_t got = std::fread(buffer + done, 1, n - done, file);
    if (got == 0) break;
    done += got;
  }
  return done;
}

// A hexadecimal number over the whole of text; nothing when empty, not hexadecimal or too
// large for 64 bits.
std::optional<std::uint64_t> parse_hex(const std::uint8_t* text, std::size_t n) {
  if (n == 0) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int digit = hex_digit_value(text[i]);
    // The test runs before the shift, so no set bit is lost: sixteen F digits pass, a seventeenth
    // is refused, and leading zeros are harmless.
    if (digit < 0 || value > (std::numeric_limits<std::uint64_t>::max() >> 4)) return std::nullopt;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return value;
}

}  // namespace

int hex_digit_value(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::size_t> web_body_length(const std::uint8_t* prefix) {
  if (prefix[0] != 'M' || prefix[1] != 'M') return std::nullopt;
  const int high = hex_digit_value(prefix[2]);
  const int low = hex_digit_value(prefix[3]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::size_t>(high * 16 + low);
}

std::size_t web_body_length_lenient(const std::uint8_t* prefix) {
  const int high = hex_digit_value(prefix[2]);
  if (high < 0) return 0;
  const int low = hex_digit_value(prefix[3]);
  if (low < 0) return static_cast<std::size_t>(high);
  return static_cast<std::size_t>(high * 16 + low);
}

WebRecord parse_web_body(const std::uint8_t* body, std::size_t length) {
  WebRecord record;
  std::size_t first_space = 0;
  while (first_space < length && body[first_space] != ' ') ++first_space;
  record.name.assign(reinterpret_cast<const char*>(body), first_space);
  if (first_space == length) return record;

  std::size_t second_space = first_space + 1;
  while (second_space < length && body[second_space] != ' ') ++second_space;
  // Two characters after the second space are not examined; the length runs to the end.
  const std::size_t digits_at = second_space + 3;
  if (second_space == length || digits_at >= length) return record;
  // In the body "AB C 001F" the second space is at 4, so digits_at is 7 and "1F" gives 31.
  record.data_length = parse_hex(body + digits_at, length - digits_at);
  return record;
}

bool web_name_matches(std::string_view record_name, std::string_view wanted) {
  // The direction matters: the record name "CACHE00" does not match a wanted "CACHE".
  return record_name.size() <= wanted.size() && wanted.substr(0, record_name.size()) == record_name;
}

WebRecordChain::WebRecordChain(std::FILE* file) : file_(file), file_size_(size_of(file)) {}

bool WebRecordChain::end(WebChainStop why) {
  stop_ = why;
  return false;
}

// The chain of a dump that does not begin with a record starts at the first "MM" near the top.
bool WebRecordChain::find_record_start() {
  std::uint8_t head[web_start_search_size];
  const std::size_t count = read_at(file_, 0, head, sizeof head);
  for (std::size_t q = 0; q + 1 < count; ++q) {
    if (head[q] == 'M' && head[q + 1] == 'M') {
      position_ = q;
      return true;
    }
  }
  return false;
}

bool WebRecordChain::read_prefix(std::uint8_t (&prefix)[web_prefix_size]) {
  const std::size_t got = read_at(file_, position_, prefix, web_prefix_size);
  if (got == 0) return end(WebChainStop::end_of_file);
  if (got >= 2 && prefix[0] == 'M' && prefix[1] == 'M') {
    return got == web_prefix_size || end(WebChainStop::cut_short);
  }
  // Only the first record may be searched for; after it, stray bytes end the chain, even a single
  // one.
  if (any_record_) return end(WebChainStop::not_a_record);
  if (!find_record_start()) return end(WebChainStop::no_record_start);
  // prefix still holds the file's first bytes, so it is read again at the position just found.
  if (read_at(file_, position_, prefix, web_prefix_size) != web_prefix_size) {
    return end(WebChainStop::cut_short);
  }
  return true;
}

bool WebRecordChain::next(WebRecord& record) {
  if (stop_ != WebChainStop::reading) return false;
  std::uint8_t prefix[web_prefix_size];
  if (!read_prefix(prefix)) return false;
  const std::optional<std::size_t> length = web_body_length(prefix);
  if (!length) return end(WebChainStop::bad_prefix);
  if (*length == 0) return end(WebChainStop::zero_length);

  std::uint8_t body[web_max_body_length];
  const std::uint64_t body_at = position_ + web_prefix_size;
  if (read_at(file_, body_at, body, *length) != *length) return end(WebChainStop::cut_short);
  record = parse_web_body(body, *length);
  record.data_position = body_at + *length;
  any_record_ = true;

  // The next prefix follows the data; a chain that cannot be followed ends at the next call.
  if (!record.data_length) {
    stop_ = WebChainStop::no_data_length;
  } else if (record.data_position > file_size_ || *record.data_length > file_size_ - record.data_position) {
    // Testing the position first keeps the subtraction from wrapping. In a 100-byte file with data
    // at 40, a length of 60 is followed and a length of 61 stops here.
    stop_ = WebChainStop::data_past_end;
  } else {
    // Each step moves at least 6 bytes on, the prefix plus a nonempty body, so the walk ends even
    // when the data lengths are 0.
    position_ = record.data_position + *record.data_length;
  }
  return true;
}

WebSearchResult find_web_record(std::FILE* file, std::string_view wanted) {
  WebSearchResult result;
  WebRecordChain chain(file);
  WebRecord record;
  while (chain.next(record)) {
    // The match kept may be the record the chain stopped at, so its data_length can be absent or
    // run past the end of the file.
    if (web_name_matches(record.name, wanted)) result.record = record;
  }
  result.stop = chain.stop();
  return result;
}

std::optional<std::uint64_t> web_first_data_start(std::FILE* file) {
  std::uint8_t prefix[web_prefix_size];
  if (read_at(file, 0, prefix, web_prefix_size) != web_prefix_size) return std::nullopt;
  // The "MM" is not checked and no later start is searched for: a first prefix with the digits
  // "1A" gives 5 + 26 = 31.
  return web_prefix_size + web_body_length_lenient(prefix);
}

}  // namespace common
