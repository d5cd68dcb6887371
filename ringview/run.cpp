#include "ringview/run.hpp"

#include <span>

#include "ringview/merge.hpp"
#include "ringview/options.hpp"
#include "ringview/text_listing.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

constexpr std::string_view kHelp =
    "Usage : ringview [-ctse] [-pn] trc_dmp_files\n"
    "  -c  : Hex code output mode(default:japanese output)\n"
    "  -t  : Time header not output mode\n"
    "  -s  : Sort by Total Number only mode\n"
    "  -e  : Big-endian storage from the start\n"
    "  -pn : Only the traces of power-on count n (n, n1-n2, n1-, -n2; -p- every count as 255)\n"
    "  --help    : This text\n"
    "  --version : The program's name and the suite's version\n";

// Opens the files in command-line order; each that fails is reported and left out.
std::vector<TraceInput> open_inputs(const std::vector<std::string>& files, Settings& settings,
                                    const common::Folder& folder, ListingSink& sink) {
  std::vector<TraceInput> inputs;
  for (const std::string& name : files) {
    const int kind = kind_from_file_name(name);
    std::optional<InputFailure> failure = InputFailure::name;
    TraceInput input;
    if (kind >= 0) {
      failure = inputs.size() < kMaxInputs ? open_trace_input(folder, name, kind, settings, input)
                                           : InputFailure::too_many;
    }
    if (failure) {
      sink.input_failed(name, *failure);
    } else {
      inputs.push_back(std::move(input));
    }
  }
  return inputs;
}

}  // namespace

const common::Program kProgram{"ringview", &run, kHelp, kExitOutputFailed};

int list_files(const std::vector<std::string>& files, Settings& settings, const common::Folder& folder,
               ListingSink& sink) {
  std::vector<TraceInput> inputs = open_inputs(files, settings, folder, sink);
  if (inputs.empty()) return 0;
  return merge_inputs(sink, settings, inputs);
}

int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder) {
  const std::string program = args.empty() ? std::string(kProgram.name) : args.front();
  const std::span<const std::string> words = args.empty() ? std::span<const std::string>() : std::span(args).subspan(1);
  if (words.empty()) {
    print_usage(io.out, program);
    return kExitUsage;
  }
  Settings settings;
  std::vector<std::string> files;
  if (read_options(io.out, words, settings, files) != OptionsOutcome::go_on) return 0;
  TextListing listing(io.out, settings);
  return list_files(files, settings, folder, listing);
}

}  // namespace ringview
