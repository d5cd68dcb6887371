// loopdiag and loopdiag2 on a damaged back-end error area, read from any of the three dump
// names at offset 0, with every report and isolation level and the JSON document.
#include <array>
#include <string>
#include <vector>

#include "common/program.hpp"
#include "loopdiag/model.hpp"
#include "loopdiag/run.hpp"
#include "tests/fuzz/fuzz_folder.hpp"

namespace {

constexpr std::array<const char*, 3> dump_names{"VRS0.DMP", "VRS1.DMP", "VRS"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  const std::uint8_t flags = input.take();
  const loopdiag::Model& model = (flags & 1) ? loopdiag::kOnePathModel : loopdiag::kTwoPathModel;
  fuzz::write_file(dump_names[(flags >> 1) % dump_names.size()], input.data(), input.size());

  // The top two bits: a CTL selector, or 3 for the JSON document of CTL 0.
  const int top = flags >> 6;
  common::Arguments words{"loopdiag", "-o0", "-c" + std::to_string((flags >> 3) % 3),
                          "-a" + std::to_string((flags >> 5) & 1), "-C" + std::to_string(top % 3)};
  if (top == 3) words.emplace_back("--json");
  common::Output& console = fuzz::null_output();
  common::Streams io{nullptr, console, console};
  loopdiag::run(words, io, fuzz::prepared_folder(), model);
  fuzz::clear_folder();
  return 0;
}
