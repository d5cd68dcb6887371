// loopdiag and loopdiag2 on a damaged back-end error area, read from any of the three dump
// names at offset 0, with every report and isolation level.
#include <array>
#include <string>
#include <vector>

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

  const std::vector<std::string> words{
      "loopdiag", "-o0", "-c" + std::to_string((flags >> 3) % 3), "-a" + std::to_string((flags >> 5) & 1),
      "-C" + std::to_string((flags >> 6) % 3)};
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  loopdiag::run(static_cast<int>(words.size()), argv.data(), model);
  fuzz::clear_folder();
  return 0;
}
