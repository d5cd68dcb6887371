#include "ringview/run.hpp"

#include "ringview/merge.hpp"
#include "ringview/options.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

// Opens the files in command-line order; each that fails is reported and left out.
std::vector<TraceInput> open_inputs(common::Output& out, const std::vector<std::string_view>& files,
                                    Settings& settings) {
  std::vector<TraceInput> inputs;
  for (std::string_view name : files) {
    const int kind = kind_from_file_name(name);
    InputFailure failure = InputFailure::name;
    TraceInput input;
    if (kind >= 0) {
      failure = inputs.size() < kMaxInputs ? open_trace_input(name, kind, settings, input) : InputFailure::too_many;
    }
    if (failure == InputFailure::none) {
      inputs.push_back(std::move(input));
    } else {
      print_input_failure(out, name, failure);
    }
  }
  return inputs;
}

}  // namespace

int run(common::Output& out, std::string_view program, const std::vector<std::string_view>& args) {
  if (args.empty()) {
    print_usage(out, program);
    return kExitUsage;
  }
  Settings settings;
  std::vector<std::string_view> files;
  if (read_options(out, args, settings, files) != OptionsOutcome::go_on) return 0;
  std::vector<TraceInput> inputs = open_inputs(out, files, settings);
  if (inputs.empty()) return 0;
  return merge_inputs(out, settings, inputs);
}

}  // namespace ringview
