#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/ring_reader.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// A file of `size` bytes whose byte i is i modulo 251, so that every piece read shows where
// it came from.
std::string numbered_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

std::unique_ptr<common::RingReader> reader_of(const test_support::TempDir& dir, const std::string& name,
                                              std::size_t largest_read) {
  std::FILE* file = std::fopen(dir.file(name).c_str(), "rb");
  if (file == nullptr) return nullptr;
  return common::RingReader::for_file(file, largest_read);
}

std::string piece(const std::uint8_t* bytes, std::size_t n) {
  return bytes == nullptr ? std::string("(none)") : std::string(reinterpret_cast<const char*>(bytes), n);
}

}  // namespace

// A ring walked entry by entry, longer than the reader's buffer, wrapping to its first slot
// twice: every entry arrives whole and in place, also across refills of the buffer.
TEST(RingReader, WalksARingLargerThanItsBufferAndWrapsToItsStart) {
  test_support::TempDir dir;
  constexpr std::size_t kHeader = 16, kEntry = 100, kEntries = 500;  // 50 016 bytes
  const std::string bytes = numbered_bytes(kHeader + kEntry * kEntries);
  dir.write("ring", bytes);
  const std::unique_ptr<common::RingReader> reader = reader_of(dir, "ring", kEntry);
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(piece(reader->read_at(0, kHeader), kHeader), bytes.substr(0, kHeader));
  std::size_t slot = 321;
  for (std::size_t step = 0; step < 2 * kEntries; ++step, slot = (slot + 1) % kEntries) {
    const std::size_t at = kHeader + slot * kEntry;
    ASSERT_EQ(piece(reader->read_at(at, kEntry), kEntry), bytes.substr(at, kEntry)) << "slot " << slot;
  }
}

// A file smaller than the largest read still gets a buffer that takes that read: what the file
// holds comes back, a read past its end gives nothing, and the reader goes on after it.
TEST(RingReader, ASmallFileIsReadWholeAndAReadPastItsEndGivesNothing) {
  test_support::TempDir dir;
  dir.write("ten", "0123456789");
  const std::unique_ptr<common::RingReader> reader = reader_of(dir, "ten", 256);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(piece(reader->read_at(0, 4), 4), "0123");
  EXPECT_EQ(piece(reader->read_at(4, 6), 6), "456789");
  EXPECT_EQ(reader->read_at(10, 1), nullptr);
  EXPECT_EQ(reader->read_at(2, 20), nullptr);
  EXPECT_EQ(piece(reader->read_at(2, 3), 3), "234");
  EXPECT_EQ(reader->read_at(std::uint64_t{1} << 62, 1), nullptr);
  EXPECT_EQ(piece(reader->read_at(8, 2), 2), "89");
}

// More than the buffer holds is refused, never read past the buffer.
TEST(RingReader, RefusesAReadLargerThanItsBuffer) {
  test_support::TempDir dir;
  dir.write("big", numbered_bytes(1 << 16));
  const std::unique_ptr<common::RingReader> reader = reader_of(dir, "big", 64);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->read_at(0, (1 << 16) - 1), nullptr);
  EXPECT_EQ(piece(reader->read_at(300, 2), 2), numbered_bytes(302).substr(300));
}

// holds() tells a read that only steps on in the buffer: after such a read, the bytes the
// read before gave are still in place, which the merge counts on when it loads an input's
// next entry before listing the one it took. A jump, a wrap or the buffer's end is not held.
TEST(RingReader, HoldsOnlyTheNextBytesAlreadyInTheBufferAndKeepsTheLastReadThroughThem) {
  test_support::TempDir dir;
  constexpr std::size_t kHeader = 16, kEntry = 100, kEntries = 500;
  const std::string bytes = numbered_bytes(kHeader + kEntry * kEntries);
  dir.write("ring", bytes);
  const std::unique_ptr<common::RingReader> reader = reader_of(dir, "ring", kEntry);
  ASSERT_NE(reader, nullptr);
  EXPECT_FALSE(reader->holds(kHeader, kEntry));  // nothing read yet
  const std::uint8_t* last = reader->read_at(kHeader, kEntry);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(reader->holds(kHeader + kEntry, kEntry));
  EXPECT_FALSE(reader->holds(kHeader, kEntry));                // back to the start
  EXPECT_FALSE(reader->holds(kHeader + 2 * kEntry, kEntry));   // a jump
  std::size_t held = 0, refills = 0;
  for (std::size_t slot = 1; slot < kEntries; ++slot) {
    const std::size_t at = kHeader + slot * kEntry;
    const bool holds = reader->holds(at, kEntry);
    const std::uint8_t* got = reader->read_at(at, kEntry);
    ASSERT_EQ(piece(got, kEntry), bytes.substr(at, kEntry)) << "slot " << slot;
    if (holds) {
      ++held;
      ASSERT_EQ(piece(last, kEntry), bytes.substr(at - kEntry, kEntry)) << "slot " << slot;
    } else {
      ++refills;
    }
    last = got;
  }
  // 50 016 bytes through a buffer of a few tens of KiB: a few refills, every other step held.
  EXPECT_GT(refills, 0u);
  EXPECT_LT(refills, 10u);
  EXPECT_EQ(held + refills, kEntries - 1);
  EXPECT_FALSE(reader->holds(kHeader + kEntries * kEntry, kEntry));  // past the end of the file
}
