// ringweave on one or two damaged early trace files of either generation, decoded or as hex
// dumps, as a listing or as JSON Lines: the input pass, the merge and every decoder see the
// entries.
#include <string>
#include <vector>

#include "common/output.hpp"
#include "common/program.hpp"
#include "ringweave/run.hpp"
#include "ringweave/trace_kinds.hpp"
#include "tests/fuzz/fuzz_folder.hpp"

namespace {

// A name of the chosen kind; kinds leave some prefix slots empty, the last one never.
std::string early_file_name(std::uint8_t kind_byte, std::uint8_t slot_byte, int ctl) {
  const auto& prefixes = ringweave::trace_kinds[kind_byte % ringweave::kTraceKinds].prefixes;
  std::string_view prefix = prefixes[slot_byte % prefixes.size()];
  if (prefix.empty()) prefix = prefixes.back();
  return std::string(prefix) + (ctl == 0 ? ".00" : ".01");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes input(data, size);
  const std::uint8_t first_kind = input.take();
  const std::uint8_t flags = input.take();
  std::vector<std::string> args;
  if (flags & 1) args.push_back("-c");
  if (flags & 2) args.push_back("-qz220");
  if (flags & 4) args.push_back("-t");
  if (flags & 8) args.push_back("-p-");
  std::vector<std::string> names{early_file_name(first_kind, flags >> 5, 0)};
  if (flags & 0x10) {
    const std::uint8_t second_kind = input.take();
    const std::size_t split = input.size() * input.take() / 256;
    const fuzz::InputBytes first = input.split(split);
    fuzz::write_file(names[0], first.data(), first.size());
    names.push_back(early_file_name(second_kind, flags >> 5, 1));
  }
  fuzz::write_file(names.back(), input.data(), input.size());
  args.insert(args.end(), names.begin(), names.end());

  // One input in eight also asks for the JSON Lines, whose sink takes the decoded lines; the
  // decoders and the merge are the same in both forms, so the listing keeps most of the runs.
  if (first_kind >= 224) args.push_back("--json");

  common::Output& console = fuzz::null_output();
  common::Streams io{nullptr, console, console};
  args.insert(args.begin(), "ringweave");
  ringweave::run(args, io, fuzz::prepared_folder());
  fuzz::clear_folder();
  return 0;
}
