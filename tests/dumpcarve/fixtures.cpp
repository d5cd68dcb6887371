/*
 * Builds the byte strings and expected output lines that the dumpcarve tests share. Small rings
 * are joined into trace and GIJI blocks, fd_blocks gives those blocks their file names, and
 * trace_lines and giji_lines list the messages for the same areas in the same order. The name
 * tables and the block builders must therefore change together.
 */
#include "tests/dumpcarve/fixtures.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace dumpcarve_test {

namespace {

// The order is that of the areas in trace_block: 18 rings, then the detach and hard areas. Index 5
// is s1ssb, the ring that trace_ring leaves empty.
const char* const trace_names[] = {"s1inter", "s1host",  "s1drv",   "s1module", "s1job",   "s1ssb",
                                   "s1err",   "s1fail",  "s1down",  "s1luc",    "s1link",  "s1fend",
                                   "s1onope", "s1bobs",  "s1blink", "s1bmodu",  "s1fcint", "s1fcmodu",
                                   "s1detach", "s1hard"};
const char* const giji_names[] = {"s1gijif", "s1premf", "s1easyf", "s1beasyf", "s1preof"};

template <std::size_t N>
std::string lines(const char* const (&names)[N], int block) {
  std::string out;
  for (const char* name : names) out += std::string(name) + ".0" + std::to_string(block) + " : Complete\n";
  return out;
}

}  // namespace

std::string le32(std::uint32_t v) {
  std::string out(4, '\0');
  // Lowest byte first: 0x98100000 becomes 00 00 10 98.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
  return out;
}

std::string ring(std::uint32_t count, std::uint32_t size, char fill) {
  // The count is widened before it is multiplied, so that the product is not cut to 32 bits.
  return le32(0x98100000) + le32(count) + le32(size) + le32(0) +
         std::string(static_cast<std::size_t>(count) * size, fill);
}

std::string trace_ring(std::size_t index, char tag) {
  return ring(index == 5 ? 0 : 2, 8, static_cast<char>(tag + index));
}

std::string trace_block(char tag) {
  std::string out;
  for (std::size_t i = 0; i < 18; ++i) out += trace_ring(i, tag);
  return out + std::string(56576, 'd') + std::string(10240, tag) + std::string(10240, 'r');
}

std::string giji_ring(std::size_t index, char tag) { return ring(3, 4, static_cast<char>(tag + index)); }

std::string giji_block(char tag) {
  std::string out;
  for (std::size_t i = 0; i < 5; ++i) out += giji_ring(i, tag);
  return out;
}

Files fd_blocks() {
  return {{"TRC00.DMP", trace_block('a')},
          {"TRC10.DMP", trace_block('A')},
          {"GIJI0000.DMP", giji_block('g')},
          {"GIJI1000.DMP", giji_block('G')}};
}

std::string message_record(const std::string& text) {
  std::string record = text;
  // Pads with spaces or cuts to exactly 80 bytes; the two swaps then reverse each group of four,
  // so "ONE " is stored as " ENO".
  record.resize(80, ' ');
  for (std::size_t at = 0; at < 80; at += 4) {
    std::swap(record[at], record[at + 3]);
    std::swap(record[at + 1], record[at + 2]);
  }
  return record;
}

std::string trace_lines(int block) { return lines(trace_names, block); }
std::string giji_lines(int block) { return lines(giji_names, block); }

std::string web_record_head(const std::string& name, std::uint64_t data_length) {
  char body[128];
  std::snprintf(body, sizeof body, "%s 20261222 0x%llx", name.c_str(), static_cast<unsigned long long>(data_length));
  char prefix[8];
  // The prefix counts the body alone: "INFO 20261222 0x3" has 17 bytes and gives "MM11 ". The name
  // must keep the body within 255 bytes, or a third digit would shift it.
  std::snprintf(prefix, sizeof prefix, "MM%02zx ", std::string(body).size());
  return std::string(prefix) + body;
}

void write_sparse(const test_support::TempDir& dir, const std::string& name, const std::string& head,
                  const std::vector<std::pair<std::uint64_t, std::string>>& pieces, std::uint64_t size_bytes) {
  const int fd = ::open(dir.file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // Sets the full length first, so the gaps between the pieces read as zeros without being
  // written. A failed assertion leaves just this function, not the calling test.
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size_bytes)), 0);
  ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  for (const auto& [at, bytes] : pieces) {
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)), static_cast<ssize_t>(bytes.size()));
  }
  ::close(fd);
}

}  // namespace dumpcarve_test
