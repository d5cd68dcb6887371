// The record chain of a damaged web dump: every record, the search for the cache record and
// the start of the first record's data.
#include <cstdio>

#include "common/web_record.hpp"

#include "tests/fuzz/fuzz_folder.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reader takes the file's size from the file system, so the bytes go to a real file.
  fuzz::write_file("CACHE00.DMP", data, size);
  std::FILE* file = std::fopen("CACHE00.DMP", "rb");
  if (file == nullptr) __builtin_trap();
  common::WebRecordChain chain(file);
  common::WebRecord record;
  std::size_t records = 0;
  while (chain.next(record)) {
    // A record's data lies inside the file, so the chain can hold no more records than bytes.
    if (record.data_position > size || ++records > size) __builtin_trap();
  }
  (void)common::find_web_record(file, "CACHE00");
  (void)common::web_first_data_start(file);
  std::fclose(file);
  return 0;
}
