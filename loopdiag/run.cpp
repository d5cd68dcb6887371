/*
 * Carries a run from the command line to its exit status. Long options are taken out first and the
 * letter options parsed next, then the dump is found, read and put into normal byte order. Only
 * after that does a report run, picked from two tables by output type and level, or the JSON
 * document in their place.
 */
#include "loopdiag/run.hpp"

#include <iterator>

#include "loopdiag/input_file.hpp"
#include "loopdiag/reports.hpp"

namespace loopdiag {

namespace {

using Report = void (*)(RunContext&);

void print_isolation(RunContext& run) { isolate_failing_part(run); }
// print_weighting takes a const RunContext&, so its address does not fit the Report type; this
// wrapper does.
void print_weighting_tables(RunContext& run) { print_weighting(run); }
void print_nothing(RunContext&) {}

// What the analysis prints, by output level.
constexpr Report kAnalysisReports[] = {print_isolation, print_weighting_tables, print_nothing};

void analyse(RunContext& run) {
  // Must come before the report, which reads the scores it leaves in run.
  weigh_suspects(run);
  kAnalysisReports[run.settings.output_level](run);
}
void list_all(RunContext& run) { print_error_information(run, true); }
void list_current(RunContext& run) { print_error_information(run, false); }

// What the run prints, by output type.
constexpr Report kOutputTypes[] = {analyse, list_all, list_current};

// parse_options leaves both settings within 0 to 2.
static_assert(std::size(kAnalysisReports) == 3 && std::size(kOutputTypes) == 3);

constexpr std::string_view kJsonOption = "--json";
constexpr std::string_view kLongOptions[] = {kJsonOption};

}  // namespace

int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder, const Model& model) {
  // A copy, because the steps below change the list while args is const.
  common::Arguments words = args;
  // words[0] is read for the usage text, so the list must not be empty.
  if (words.empty()) words.emplace_back(model.program);
  const std::vector<common::LongOption> long_options = common::take_long_options(words, kLongOptions);
  for (const common::LongOption& option : long_options) {
    if (option.has_value) {
      common::file_message(io.err, kJsonOption, "takes no value.");
      print_usage(io.err, model, words[0]);
      return kUsageShown;
    }
  }

  ParsedOptions parsed = parse_options(words, model, io.err);
  if (parsed.usage_wanted) {
    print_usage(io.err, model, words[0]);
    return kUsageShown;
  }
  // --json is the only long option, so a non-empty list means it was given; a second option would
  // need a test by name.
  parsed.settings.json = !long_options.empty();
  io.err.flush();

  const std::optional<InputFile> input = find_input_file(folder, io.err);
  if (!input) return kNoData;

  RunContext context(model, parsed.settings, io.out);
  const bool read = read_error_area(input->file, context.settings.area_offset, model, context.area, io.err);
  // Closed before the result is tested, so the file is released on both paths.
  std::fclose(input->file);
  if (!read) return kNoData;

  // Must precede every report, since they all take their counts from this area.
  normalise_byte_order(context.area, input->name->word_reversed);
  if (context.settings.json) {
    weigh_suspects(context);
    print_json_document(context, *input->name);
  } else {
    kOutputTypes[context.settings.output_type](context);
  }
  return kReported;
}

}  // namespace loopdiag
