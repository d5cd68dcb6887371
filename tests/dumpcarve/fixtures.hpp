// Small dump images for the splitter's tests: blocks of tiny rings, message dumps and sparse
// web dumps whose blocks lie at the controller's real offsets.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/cli_row.hpp"
#include "tests/support/temp_dir.hpp"

namespace dumpcarve_test {

using Files = test_support::Files;

inline constexpr std::size_t trace_block_size = 1534288;
inline constexpr std::size_t giji_block_size = 256688;

std::string le32(std::uint32_t v);

// A ring area: header (address, count, size, spare) and count x size bytes of fill.
std::string ring(std::uint32_t count, std::uint32_t size, char fill);

// The areas of a trace block as the fixture writes them: ring i holds 2 entries of 8 bytes
// filled with 'a' + i, except s1ssb (ring 6), which is empty.
std::string trace_ring(std::size_t index, char tag);
std::string trace_block(char tag);  // rings, detach area, hard area, both register areas
std::string giji_ring(std::size_t index, char tag);
std::string giji_block(char tag);

// The four FD block files of source digit 0, blocks tagged so that block 1 differs.
Files fd_blocks();

// One 80-byte message record as it lies word-swapped in a dump.
std::string message_record(const std::string& text);

// "name : Complete\n" for every area file of a table and block, in table order.
std::string trace_lines(int block);
std::string giji_lines(int block);

// A web record whose body names it and gives data_length.
std::string web_record_head(const std::string& name, std::uint64_t data_length);

// Writes a sparse web dump: head, then each piece at its file offset, the file size_bytes long.
void write_sparse(const test_support::TempDir& dir, const std::string& name, const std::string& head,
                  const std::vector<std::pair<std::uint64_t, std::string>>& pieces, std::uint64_t size_bytes);

}  // namespace dumpcarve_test
