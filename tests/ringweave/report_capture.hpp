// Decoder tests: entries built field by field and what a decoder writes for them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/output.hpp"
#include "common/storage_view.hpp"
#include "ringweave/decoder.hpp"
#include "ringweave/early_decoders.hpp"
#include "tests/support/capture.hpp"
#include "tools/gen/bytes.hpp"

namespace ringweave_test {

using test_support::capture;

// First generation: little-endian files; second generation: big-endian files.
inline constexpr common::Storage kGenerations[] = {common::Storage::little_endian, common::Storage::big_endian};

inline common::Storage storage_of(bool second_generation) { return kGenerations[second_generation ? 1 : 0]; }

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
  return test_support::capture([&](common::Output& out) {
    const ringweave::DecodeContext context{out, hex_flag, second_generation};
    const common::StorageView view(entry.data(), entry.size(), storage_of(second_generation));
    ringweave::decode_entry(context, decoder, 0x00100000, view);
  });
}

}  // namespace ringweave_test
