// dumpcarve on damaged dump images: web dumps, FD block and message dumps, and automatic
// trace dumps, each mode with the option that chooses it.
#include <string>
#include <vector>

#include "common/output.hpp"
#include "dumpcarve/run.hpp"
#include "tests/fuzz/fuzz_folder.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  const std::uint8_t mode = input.take();
  std::vector<std::string> args;
  switch (mode % 4) {
    case 0:
      args = {"-w"};
      input.write_files({(mode & 4) ? "CACHE01.DMP" : "CACHE00.DMP"});
      break;
    case 1:
      args = {"-f"};
      input.write_files({"TRC00.DMP", "TRC10.DMP", "GIJI0000.DMP", "GIJI1000.DMP", "MSG0000.dmp", "MSG1000.dmp",
                         "LCD000.dmp"});
      break;
    case 2:
      args = {"-z"};
      input.write_files({"TRAC0.DMP", "TRAC1.DMP"});
      break;
    default:
      // Options one after the other, as the engineer may chain them.
      args = {"-f", "-w", "-z", "-W"};
      input.write_files({"TRC01.DMP", "CACHE01.DMP"});
      break;
  }
  args.insert(args.begin(), "dumpcarve");
  common::Output& console = fuzz::null_output();
  common::Streams io{stdin, console, console};
  dumpcarve::run(args, io, fuzz::prepared_folder());
  fuzz::clear_folder();
  return 0;
}
