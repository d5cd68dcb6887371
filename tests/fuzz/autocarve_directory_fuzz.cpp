// autocarve on damaged automatic-dump areas: two area dumps, the second alone, or a web dump.
#include "autocarve/run.hpp"
#include "common/output.hpp"
#include "tests/fuzz/fuzz_folder.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  switch (input.take() % 3) {
    case 0:
      input.write_files({"ctlfdump.00", "ctlfdump.01"});
      break;
    case 1:
      input.write_files({"ctlfdump.01"});
      break;
    default:
      input.write_files({"CACHE00.DMP"});
      break;
  }
  common::Output& console = fuzz::null_output();
  common::Streams io{stdin, console, console};
  autocarve::run({"autocarve"}, io, fuzz::prepared_folder());
  fuzz::clear_folder();
  return 0;
}
