#include "ringweave/run.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ringweave/input_pass.hpp"
#include "ringweave/json_listing.hpp"
#include "ringweave/merge_loop.hpp"
#include "ringweave/option_scan.hpp"
#include "ringweave/report_files.hpp"
#include "ringweave/run_settings.hpp"
#include "ringweave/suite_options.hpp"
#include "ringweave/text_listing.hpp"
#include "ringweave/usage.hpp"

namespace ringweave {

namespace {

constexpr int kNoArguments = 1;
constexpr int kReportNotWritten = 1;
// What ringweave ends with when its standard output cannot be written.
constexpr int kOutputNotWritten = 1;

// Every -o file the run started is put in place, whatever ended the run; one that could not
// be written whole makes the run a failure.
int finish(Console& console, common::Output& standard_output, ReportFiles& reports, int status) {
  console.set_report(standard_output);
  return reports.commit_all(console) ? status : kReportNotWritten;
}

// The listing, or its JSON Lines, on the report stream.
std::unique_ptr<ListingSink> make_sink(common::Output& report, const RunSettings& settings) {
  if (settings.json) return std::make_unique<JsonListing>(report);
  return std::make_unique<TextListing>(report, settings);
}

}  // namespace

int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder) {
  return run_into(args, io, folder, &make_sink);
}

int run_into(const common::Arguments& args, common::Streams& io, const common::Folder& folder,
             const SinkMaker& make_sink) {
  Console console(io.out, io.err);
  console.message(kBanner);
  common::Arguments suite_args = args;
  RunSettings settings;
  if (const std::optional<int> stop = take_suite_options(suite_args, settings, console)) return *stop;
  if (suite_args.size() < 2) {
    console.message(kUsage);
    return kNoArguments;
  }

  std::vector<std::string> words(suite_args.begin() + 1, suite_args.end());
  // JSON Lines are UTF-8 whatever the encoding: the writer converts each text it is given.
  if (settings.json) settings.encoding = common::Encoding::cp932;
  io.out.set_encoding(settings.encoding);
  ReportFiles reports;
  const std::optional<int> stop = scan_options(words, settings, console, folder, reports);
  if (common::Output* report = reports.current()) console.set_report(*report);
  if (stop) return finish(console, io.out, reports, *stop);

  std::unique_ptr<ListingSink> sink = make_sink(console.report(), settings);
  console.set_sink(sink.get());
  std::vector<EarlyTraceInput> inputs;
  const std::optional<int> mismatch = open_inputs(words, settings, folder, console, inputs);
  if (!mismatch) run_merge(inputs, settings, console, *sink);
  console.set_sink(nullptr);
  return finish(console, io.out, reports, mismatch.value_or(0));
}

const common::Program kProgram{"ringweave", &run, kHelp, kOutputNotWritten};

}  // namespace ringweave
