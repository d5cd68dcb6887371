// autocarve on damaged automatic-dump areas: two area dumps, the second alone, or a web dump
// whose cache image holds both controllers' areas at their places.
#include <algorithm>
#include <vector>

#include "autocarve/memory_map.hpp"
#include "autocarve/run.hpp"
#include "common/output.hpp"
#include "common/web_record.hpp"
#include "tests/fuzz/fuzz_folder.hpp"

namespace {

// Entries past the first three of a directory are cut off: each makes one more file like the
// ones before, which costs a file's creation and adds no new path through the program.
constexpr std::size_t kEntriesKept = 3;
// An area padded with zeros to hold its whole directory copy, so that DMPCNTk.DAT can be made.
constexpr std::size_t kPaddedArea = autocarve::kDirectoryOffset + autocarve::kDirectoryCopySize;

// The area's bytes with the directory ended after kEntriesKept entries. In a web dump, whose
// cache image runs to megabytes, the entries kept are also cut to less than 256 bytes each (the
// length word is stored least significant byte first), so that no input copies megabytes.
fuzz::InputBytes capped_area(fuzz::InputBytes area, bool web) {
  static std::vector<std::uint8_t> copy;
  copy.assign(area.data(), area.data() + area.size());
  const auto clear = [](std::size_t from, std::size_t count) {
    if (from < copy.size()) std::fill_n(copy.begin() + from, std::min(count, copy.size() - from), 0);
  };
  const auto entry = [](std::size_t j) { return autocarve::kDirectoryOffset + j * autocarve::kDirectoryEntrySize; };
  clear(entry(kEntriesKept), 4);
  for (std::size_t j = 0; web && j < kEntriesKept; ++j) clear(entry(j) + 5, 3);
  return fuzz::InputBytes(copy.data(), copy.size());
}

// One area dump a name; the length of each but the last from take_length(), as write_files.
void write_area_dumps(fuzz::InputBytes& input, std::initializer_list<const char*> names, bool padded) {
  std::size_t left = names.size();
  for (const char* name : names) {
    const fuzz::InputBytes area = capped_area(input.split(--left != 0 ? input.take_length() : input.size()), false);
    fuzz::write_file(name, area.data(), area.size());
    if (padded) fuzz::extend_file(name, kPaddedArea);
  }
}

// A web dump: its first bytes (as many as one control byte says), then each controller's area
// (the first one's length from take_length()) where the cache image that those bytes open holds it.
void write_web_dump(fuzz::InputBytes& input) {
  const fuzz::InputBytes head = input.split(input.take());
  fuzz::write_file("CACHE00.DMP", head.data(), head.size());
  if (head.size() < common::web_prefix_size) return;
  const std::uint64_t image = common::web_prefix_size + common::web_body_length_lenient(head.data());
  const std::size_t first_length = input.take_length();
  for (int controller = 0; controller < autocarve::kControllers; ++controller) {
    const fuzz::InputBytes area = capped_area(input.split(controller == 0 ? first_length : input.size()), true);
    const std::uint64_t at = image + (autocarve::kAreaAddress[controller] - autocarve::kCacheAddress);
    if (area.size() != 0) fuzz::write_at("CACHE00.DMP", at, area.data(), area.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  const std::uint8_t mode = input.take();
  const bool padded = (mode & 0x80) != 0;
  switch (mode % 3) {
    case 0:
      write_area_dumps(input, {"ctlfdump.00", "ctlfdump.01"}, padded);
      break;
    case 1:
      write_area_dumps(input, {"ctlfdump.01"}, padded);
      break;
    default:
      write_web_dump(input);
      break;
  }
  common::Output& console = fuzz::null_output();
  common::Streams io{stdin, console, console};
  autocarve::run({"autocarve"}, io, fuzz::prepared_folder());
  fuzz::clear_folder();
  return 0;
}
