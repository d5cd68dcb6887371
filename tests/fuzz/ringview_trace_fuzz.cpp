// ringview on one or two damaged trace dump files of any kind, with or without the hex code
// mode, big-endian storage, the order by total number and JSON Lines: every decoder sees the
// entries.
#include <string>
#include <string_view>
#include <vector>

#include "common/output.hpp"
#include "common/program.hpp"
#include "ringview/run.hpp"
#include "ringview/trace_kinds.hpp"
#include "tests/fuzz/fuzz_folder.hpp"

namespace {

std::string trace_file_name(std::uint8_t kind_byte, int block) {
  const auto& prefixes = ringview::trace_kinds[kind_byte % ringview::kTraceKinds].prefixes;
  return std::string(prefixes[0]) + (block == 0 ? ".00" : ".01");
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
  std::string options = "-";
  if (flags & 1) options += 'c';
  if (flags & 2) options += 'e';
  if (flags & 4) options += 's';
  if (flags & 8) options += 't';
  std::vector<std::string> names{trace_file_name(first_kind, 0)};
  if (flags & 0x10) {
    // Two rings to merge: the second kind and where the bytes split follow.
    const std::uint8_t second_kind = input.take();
    const std::size_t split = input.size() * input.take() / 256;
    const fuzz::InputBytes first = input.split(split);
    fuzz::write_file(names[0], first.data(), first.size());
    names.push_back(trace_file_name(second_kind, 1));
  }
  fuzz::write_file(names.back(), input.data(), input.size());

  common::Arguments args{"ringview"};
  if (options.size() > 1) args.push_back(options);
  if (flags & 0x20) args.push_back("-p1-3");
  // One input in eight also asks for the JSON Lines, whose sink takes the decoded lines and the
  // raw bytes of every entry: a JSON run costs about three listing runs, and the decoders and
  // the merge are the same in both forms. The kind bytes from 192 up still name every kind.
  if ((flags & 0x40) && first_kind >= 192) args.push_back("--json");
  for (const std::string& name : names) args.push_back(name);
  common::Output& console = fuzz::null_output();
  common::Streams io{stdin, console, console};
  common::run_program(ringview::kProgram, args, io, fuzz::prepared_folder());
  fuzz::clear_folder();
  return 0;
}
