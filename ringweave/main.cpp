// ringweave: merges the trace rings of the two earlier array generations into one listing in
// power-on and time order and decodes each entry.
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "common/file_io.hpp"
#include "common/output.hpp"
#include "ringweave/input_pass.hpp"
#include "ringweave/merge_loop.hpp"
#include "ringweave/option_scan.hpp"
#include "ringweave/run_settings.hpp"
#include "ringweave/usage.hpp"

namespace {

// The report may fail at its very end (a full disk): the engineer must hear of it.
int finish_report(ringweave::RunSettings& settings, ringweave::Console& console, int status) {
  const bool written = console.report().flush();
  bool closed = true;
  if (settings.report_file != nullptr) closed = common::close_written(settings.report_file);
  settings.report_file = nullptr;
  if (written && closed) return status;
  console.file_message(settings.report_name.empty() ? "standard output" : settings.report_name, "write error");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  common::Output standard_output(STDOUT_FILENO);
  common::Output errors(STDERR_FILENO);
  ringweave::Console console(standard_output, errors);
  console.message(ringweave::kBanner);
  if (argc < 2) {
    console.message(ringweave::kUsage);
    return 1;
  }

  std::vector<std::string> args(argv + 1, argv + argc);
  ringweave::RunSettings settings;
  std::unique_ptr<common::Output> report_file;
  const auto stop = ringweave::scan_options(args, settings, console);
  if (settings.report_file != nullptr) {
    report_file = std::make_unique<common::Output>(fileno(settings.report_file));
    console.set_report(*report_file);
  }
  if (stop) return finish_report(settings, console, *stop);

  std::vector<ringweave::EarlyTraceInput> inputs;
  if (const auto mismatch = ringweave::open_inputs(args, settings, console, inputs)) {
    return finish_report(settings, console, *mismatch);
  }
  ringweave::run_merge(inputs, settings, console);
  return finish_report(settings, console, 0);
}
