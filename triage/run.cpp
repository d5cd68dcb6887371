/*
 * Takes a triage from its command-line words to three written files and an exit status. The order
 * of calls is fixed: options, inventory of the dump, report folder, steps, findings, writing. Each
 * stage fills a part of one Report that the next ones read. The refusals that end with
 * kUsageStatus all come before the first step runs.
 */
#include "triage/run.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/utf8.hpp"
#include "triage/findings.hpp"
#include "triage/inventory.hpp"
#include "triage/options.hpp"
#include "triage/progress_bar.hpp"
#include "triage/report_folder.hpp"
#include "triage/report_writers.hpp"
#include "triage/step_runner.hpp"
#include "triage/text_format.hpp"

namespace triage {

namespace {

constexpr int kUsageStatus = 3;
constexpr int kReportUnwritten = 2;

void message(common::Output& err, const std::string& text) { err.put("dumptriage : " + text + "\n"); }

// The report folder, when it exists inside the dump folder, is no part of the dump.
std::vector<SkippedFolder> report_folder_to_skip(const std::string& report_folder) {
  // The folder is told by device and inode, not by its path, so a relative path or a symbolic link
  // to it is recognised too. Without this, the copies under an earlier report's work/ would be
  // counted as inputs. A folder that does not exist yet needs no skipping.
  struct stat status {};
  if (stat(report_folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return {};
  return {{status.st_dev, status.st_ino}};
}

// The step, its program and options; the files it was given are the subject's (the summary
// has the whole command line).
std::string progress_label(const StepRecord& step) {
  // Only words that begin with "-" are kept, so a value given as a word of its own is left out of
  // the label along with the file names.
  std::vector<std::string> words = {step.program};
  for (const std::string& word : step.arguments) {
    if (word.starts_with("-")) words.push_back(word);
  }
  return step_number(step.number) + " " + shell_words(words) + " on " + step.subject;
}

std::string progress_line(const StepRecord& step) {
  std::string line = progress_label(step) + ": " + std::string(step_result_name(step.result));
  if (!step.reason.empty()) line += ", " + step.reason;
  return line + " (" + seconds_text(step.seconds) + ")";
}

bool write_report(const Report& report, const std::string& folder, std::string& error) {
  // && stops at the first file that cannot be written, so error holds that file's reason. Files
  // written before it stay in the folder.
  return write_whole_file(folder + "/summary.txt", summary_text(report), error) &&
         write_whole_file(folder + "/triage.json", triage_json(report), error) &&
         write_whole_file(folder + "/report.html", report_html(report), error);
}

}  // namespace

int run(const std::vector<std::string>& words, common::Output& err) {
  std::string error;
  const std::optional<Options> options = parse_options(words, error);
  if (!options) {
    message(err, error);
    err.put("Try 'dumptriage --help'.\n");
    return kUsageStatus;
  }

  std::error_code failure;
  const std::string current = std::filesystem::current_path(failure).string();
  const std::string report_folder =
      options->report_folder ? *options->report_folder : default_report_folder(options->dump_folder, current);

  Report report;
  report.program_version = std::string(common::suite_version());
  report.dump_folder = std::filesystem::weakly_canonical(options->dump_folder, failure).string();
  // Taken before the report folder is prepared, so a folder made by this run is not there to be
  // listed.
  if (!take_inventory(options->dump_folder, report_folder_to_skip(report_folder), report.inventory, error)) {
    message(err, common::repaired_utf8(error));
    return kUsageStatus;
  }
  // Refused before anything is created: a mistaken dump folder leaves no report folder behind.
  if (report.inventory.inputs.empty()) {
    message(err, common::repaired_utf8(options->dump_folder) + " : no dump file recognised (" +
                     std::to_string(report.inventory.unrecognised.size()) + " other files)");
    return kUsageStatus;
  }
  if (!prepare_report_folder(report_folder, options->dump_folder, options->force, error)) {
    message(err, common::repaired_utf8(error));
    return kUsageStatus;
  }
  // Resolved after the folder has been prepared, because the steps need an absolute path.
  report.report_folder = std::filesystem::weakly_canonical(report_folder, failure).string();

  // The bar only where someone watches: standard error a terminal, and not with -q.
  ProgressBar bar(STDERR_FILENO);
  const bool show_bar = !options->quiet && isatty(STDERR_FILENO);
  StepProgress progress;
  // started stays empty without a bar; the road tests it before each call.
  if (show_bar) progress.started = [&](const StepRecord& step) { bar.start(progress_label(step)); };
  // Set even with -q. The bar is stopped before the line is put, so that the line is not written
  // while the bar still runs.
  progress.ended = [&](const StepRecord& step) {
    bar.stop();
    if (options->quiet) return;
    err.put(progress_line(step) + "\n");
    err.flush();
  };
  // The road keeps a reference to the RoadSettings temporary, which lives until this call returns.
  run_road(options->dump_folder, report.inventory, report.report_folder, RoadSettings{options->one_path}, report,
           progress);
  // Findings are drawn from what the steps added to the report, so this stands after the road and
  // before the writers.
  report.findings = derive_findings(report);

  if (!write_report(report, report.report_folder, error)) {
    message(err, common::repaired_utf8(error));
    return kReportUnwritten;
  }
  if (!options->quiet) err.put("report: " + common::repaired_utf8(report_folder) + "/summary.txt, report.html, triage.json\n");
  return report_exit_status(report);
}

namespace {

int run_entry(const common::Arguments& args, common::Streams& io, const common::Folder&) {
  // Drops the program name, so args must hold at least one word. The folder handed in is not used:
  // relative paths go by the process's current directory.
  return run(std::vector<std::string>(args.begin() + 1, args.end()), io.err);
}

}  // namespace

const common::Program kProgram{"dumptriage", run_entry, kUsage, 3};

}  // namespace triage
