#include "ringweave/run.hpp"

#include <optional>
#include <string>
#include <vector>

#include "ringweave/input_pass.hpp"
#include "ringweave/merge_loop.hpp"
#include "ringweave/option_scan.hpp"
#include "ringweave/report_files.hpp"
#include "ringweave/run_settings.hpp"
#include "ringweave/suite_options.hpp"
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

}  // namespace

int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder) {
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
  io.out.set_encoding(settings.encoding);
  ReportFiles reports;
  const std::optional<int> stop = scan_options(words, settings, console, folder, reports);
  if (common::Output* report = reports.current()) console.set_report(*report);
  if (stop) return finish(console, io.out, reports, *stop);

  std::vector<EarlyTraceInput> inputs;
  if (const std::optional<int> mismatch = open_inputs(words, settings, folder, console, inputs)) {
    return finish(console, io.out, reports, *mismatch);
  }
  run_merge(inputs, settings, console);
  return finish(console, io.out, reports, 0);
}

const common::Program kProgram{"ringweave", &run, kHelp, kOutputNotWritten};

}  // namespace ringweave
