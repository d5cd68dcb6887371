// Decoder tests: what a decoder writes to its report stream, and entries built field by field.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "common/output.hpp"
#include "common/storage_view.hpp"
#include "ringweave/decoder.hpp"
#include "ringweave/early_decoders.hpp"
#include "tools/gen/bytes.hpp"

namespace ringweave_test {

// What body writes to an Output, read back from an unnamed temporary file.
inline std::string capture(const std::function<void(common::Output&)>& body) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return "<no temporary file>";
  {
    common::Output out(fileno(file));
    body(out);
  }
  std::rewind(file);
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
  std::fclose(file);
  return text;
}

inline common::Storage storage_of(bool second_generation) {
  return second_generation ? common::Storage::big_endian : common::Storage::little_endian;
}

using EntryFields = std::function<void(gen::MemoryImage&)>;

// An entry of `size` bytes in the generation's byte order. The head carries values of its own
// (sequence 0x1234, time, letter), so a field read from the wrong offset shows.
inline gen::Bytes make_entry(bool second_generation, std::size_t size, char letter, const EntryFields& fields) {
  gen::MemoryImage image(size, storage_of(second_generation));
  image.half(0, 0x1234);
  image.word(4, 0x0A0B0C0D);
  image.half(8, 0x0E0F);
  image.byte(10, static_cast<std::uint8_t>(letter));
  image.byte(11, 1);
  if (fields) fields(image);
  gen::Bytes bytes = image.bytes();
  bytes.resize(size);
  return bytes;
}

// The output for the entry at address label 0x00100000, dispatched as the merge dispatches it.
inline std::string decode(ringweave::Decoder decoder, bool second_generation, const gen::Bytes& entry,
                          bool hex_flag = false) {
  return capture([&](common::Output& out) {
    const ringweave::DecodeContext context{out, hex_flag, second_generation};
    ringweave::decode_entry(context, decoder, 0x00100000, common::StorageView(entry.data(), entry.size(), storage_of(second_generation)));
  });
}

}  // namespace ringweave_test
