// The controllers' message areas and the listing files written from them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dumpcarve {

inline constexpr std::size_t message_record_size = 80;

struct MessageFile {
  std::string_view output;
  std::string_view fd_first;   // FD dump file tried first
  std::string_view fd_second;  // and the one tried when the first does not open
  std::string_view fd_label;   // how messages name the FD input
  std::uint64_t fd_start;
  std::uint64_t web_start;     // counted from the first data byte of the web dump's first record
  std::size_t max_records;
};

std::span<const MessageFile> message_file_table();

}  // namespace dumpcarve
