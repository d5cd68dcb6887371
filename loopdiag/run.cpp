#include "loopdiag/run.hpp"

#include <unistd.h>

#include <iterator>

#include "common/output.hpp"
#include "loopdiag/input_file.hpp"
#include "loopdiag/reports.hpp"

namespace loopdiag {

namespace {

using Report = void (*)(RunContext&);

void print_isolation(RunContext& run) { isolate_failing_part(run); }
void print_weighting_tables(RunContext& run) { print_weighting(run); }
void print_nothing(RunContext&) {}

// What the analysis prints, by output level.
constexpr Report kAnalysisReports[] = {print_isolation, print_weighting_tables, print_nothing};

void analyse(RunContext& run) {
  weigh_suspects(run);
  kAnalysisReports[run.settings.output_level](run);
}
void list_all(RunContext& run) { print_error_information(run, true); }
void list_current(RunContext& run) { print_error_information(run, false); }

// What the run prints, by output type.
constexpr Report kOutputTypes[] = {analyse, list_all, list_current};

// parse_options leaves both settings within 0 to 2.
static_assert(std::size(kAnalysisReports) == 3 && std::size(kOutputTypes) == 3);

// The report leaves through standard output; a write that failed must not pass as a clean run.
int finish(common::Output& out, common::Output& err) {
  if (out.flush()) return kReported;
  err.put("standard output : write error\n");
  return kNoData;
}

}  // namespace

int run(int argc, const char* const* argv, const Model& model) {
  common::Output out(STDOUT_FILENO);
  common::Output err(STDERR_FILENO);
  const char* program_name = argc > 0 && argv[0] != nullptr ? argv[0] : "loopdiag";

  const ParsedOptions parsed = parse_options(argc, argv, model, err);
  if (parsed.usage_wanted) {
    print_usage(err, model, program_name);
    return kUsageShown;
  }
  err.flush();

  const std::optional<InputFile> input = find_input_file(err);
  if (!input) return kNoData;

  RunContext context(model, parsed.settings, out);
  const bool read = read_error_area(input->file, context.settings.area_offset, model, context.area, err);
  std::fclose(input->file);
  if (!read) return kNoData;

  normalise_byte_order(context.area, input->name->word_reversed);
  kOutputTypes[context.settings.output_type](context);
  return finish(out, err);
}

}  // namespace loopdiag
