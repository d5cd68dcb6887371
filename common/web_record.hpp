// The record chain of a web dump file.
//
// A web dump taken over the array's management interface is a chain of records. Each record is
// a 5-byte prefix ("M", "M", two hexadecimal digits giving the body length L, one byte not
// examined), an L-byte text body (the record name up to the first space, a second field up to
// the second space, two characters not examined, then the data length D in hexadecimal up to
// the end of the body) and D bytes of data. The next prefix follows the data directly. The
// chain starts at the file's first byte, or at the first "MM" among its first 255 bytes.
//
// The reader never trusts a length: a body is at most 255 bytes, a data length is parsed
// without overflow, and a chain whose data length is missing or runs past the end of the file
// ends there, so a damaged dump can neither loop nor send the reader outside the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace common {

inline constexpr std::size_t web_prefix_size = 5;
// The first "MM" is looked for among the file's first bytes, up to this many.
inline constexpr std::size_t web_start_search_size = 255;
// Two hexadecimal digits give a body length of at most 0xFF bytes.
inline constexpr std::size_t web_max_body_length = 0xFF;

struct WebRecord {
  std::string name;                          // body bytes before the first space
  std::uint64_t data_position = 0;           // file offset of the first data byte
  std::optional<std::uint64_t> data_length;  // absent when the body carries no usable length
};

// Why a chain ended.
enum class WebChainStop {
  reading,          // not ended yet
  end_of_file,      // no byte left where the next prefix should begin
  zero_length,      // a prefix with body length 0
  not_a_record,     // bytes that are not a prefix after at least one record
  no_record_start,  // the file neither begins with "MM" nor has one among its first 255 bytes
  bad_prefix,       // the two length characters are not hexadecimal digits
  cut_short,        // the file ends inside a prefix or a body
  no_data_length,   // the previous record's body gave no data length to follow
  data_past_end,    // the previous record's data run past the end of the file
};

// Reads the records of a web dump one after the other, from the start of the file.
class WebRecordChain {
 public:
  explicit WebRecordChain(std::FILE* file);

  // Reads the next record; false when the chain has ended, stop() then says why.
  bool next(WebRecord& record);
  WebChainStop stop() const { return stop_; }

 private:
  bool read_prefix(std::uint8_t (&prefix)[web_prefix_size]);
  bool find_record_start();
  bool end(WebChainStop why);

  std::FILE* file_;
  std::uint64_t file_size_ = 0;
  std::uint64_t position_ = 0;  // where the next prefix begins
  bool any_record_ = false;
  WebChainStop stop_ = WebChainStop::reading;
};

// Value of a hexadecimal digit, or -1 for any other character.
int hex_digit_value(std::uint8_t c);

// The body length of a prefix when it begins with "MM" and two hexadecimal digits.
std::optional<std::size_t> web_body_length(const std::uint8_t* prefix);

// Body length read the forgiving way, for finding the first record's data: both digits when
// both are hexadecimal, the first alone when only it is, 0 when the first is not.
std::size_t web_body_length_lenient(const std::uint8_t* prefix);

// The record name and data length of an L-byte body; the name runs to the body's end when it
// has no space.
WebRecord parse_web_body(const std::uint8_t* body, std::size_t length);

// A record name matches a wanted name when it agrees over its own length: "CACHE" and the
// empty name both match "CACHE00".
bool web_name_matches(std::string_view record_name, std::string_view wanted);

struct WebSearchResult {
  std::optional<WebRecord> record;  // the last record whose name matched
  WebChainStop stop = WebChainStop::reading;
};

// Walks the whole chain and keeps the last record whose name matches wanted.
WebSearchResult find_web_record(std::FILE* file, std::string_view wanted);

// File offset of the first record's data (5 + L, L read the forgiving way from the file's
// first prefix), or nothing when the file is shorter than a prefix.
std::optional<std::uint64_t> web_first_data_start(std::FILE* file);

}  // namespace common
