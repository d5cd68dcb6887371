/*
 * Builds the bytes that the autocarve tests feed to the program and compare its results with.
 * area_image lays one area out in memory; directory_copy cuts its slice from such an image, while
 * write_web_dump takes images the caller has already made and only places them in a file. A failed
 * assertion in write_web_dump ends that function alone, so its caller carries on.
 */
#include "tests/autocarve/autodump_fixture.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "common/web_record.hpp"

namespace autocarve_test {

namespace {

// Counted from the end of the record body, not from the start of the file. The two places are
// 10485760 bytes apart, so a longer image for area 0 would be partly overwritten by area 1.
constexpr std::uint64_t kCacheAreaOffsets[2] = {13052160, 23537920};

void write_at(std::ofstream& file, std::uint64_t position, const gen::Bytes& data) {
  file.seekp(static_cast<std::streamoff>(position));
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

}  // namespace

std::string text(const gen::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
gen::Bytes bytes(const std::string& text) { return gen::Bytes(text.begin(), text.end()); }

gen::MemoryImage area_image(int controller, const gen::AutodumpContent& content, common::Storage storage) {
  gen::MemoryImage image(gen::autodump_data_offset, storage);
  gen::write_autodump(image, 0, gen::autodump_area_addresses[controller], content);
  return image;
}

void write_web_dump(const std::string& path, const std::string& prefix, const gen::MemoryImage* area0,
                    const gen::MemoryImage* area1) {
  // The length lookup below gets a bare pointer, so a prefix of another size has to stop here.
  ASSERT_EQ(prefix.size(), 5u);
  const gen::Bytes head = bytes(prefix);
  const std::size_t body_length = common::web_body_length_lenient(head.data());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  write_at(file, 0, head);
  // A length of 12 writes "CACHE00 0 00"; a length of 40 writes the 30 characters and then 10 more
  // zeros.
  write_at(file, head.size(), bytes(std::string("CACHE00 0 00000000000000000000").substr(0, body_length) +
                                    std::string(body_length > 30 ? body_length - 30 : 0, '0')));
  const gen::MemoryImage* areas[2] = {area0, area1};
  for (int k = 0; k < 2; ++k) {
    if (areas[k] != nullptr) write_at(file, head.size() + body_length + kCacheAreaOffsets[k], areas[k]->bytes());
  }
  ASSERT_TRUE(file.good()) << path;
}

std::string directory_copy(int controller, const gen::AutodumpContent& content) {
  const gen::MemoryImage image = area_image(controller, content, common::Storage::big_endian);
  return std::string(image.bytes().begin() + 32, image.bytes().begin() + 32 + 4064);
}

}  // namespace autocarve_test
