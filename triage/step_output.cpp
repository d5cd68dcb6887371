/*
 * Catches what a step's program prints and decides whether the step failed. Standard output goes
 * straight to a file, while standard error gathers in a string that finish() writes out only if it
 * is not empty. run_step_program ties it together: build a StepOutput, check ready(), run the
 * program on its streams, then call finish(). Since several programs report trouble only in words,
 * finish() searches both outputs for the program's failure texts before it looks at the exit
 * status.
 */
#include "triage/step_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "common/utf8.hpp"
#include "triage/report_folder.hpp"
#include "triage/text_format.hpp"

namespace triage {

namespace {

// How each program tells that it failed. Some say so by their exit status; dumpcarve ends with
// 0 whatever happened and packjoin goes on past a failed unpack, so their words count as well:
// a line that holds one of these texts.
struct FailureSigns {
  // Compared as a whole name, which is why loopdiag and loopdiag2 have a row each.
  std::string_view program;
  bool status_tells;  // a status other than 0 is a failure (hardflag's 1 is its answer)
  // Matched anywhere in a line and case for case; with an empty list only the status can count.
  std::vector<std::string_view> texts;
};

// A text must be spelled exactly as the program prints it, odd spelling and trailing spaces
// included, or it will not match.
const std::vector<FailureSigns> kFailureSigns = {
    {"packjoin", true,
     {"LHA not found", "DIR not found", "cannot read ", "cannot open ", "cannot change directory", "cannot be put in place",
      "cannot be opened", "read error", "write error", "- Failure"}},
    {"dumpcarve", true,
     {"read error", "write error", "open error", "file create error", "ENTORY SIZE or ENTORY COUNT ERR",
      "DMP File not found", "File open error"}},
    {"autocarve", true, {"read error", "write error", "open error", "file create error", "file name error"}},
    {"ringview", true, {}},
    {"ringweave", true, {"File open error", "read error", "File name error", "Input file is trace information"}},
    {"hardflag", false, {}},
    {"loopdiag", true, {}},
    {"loopdiag2", true, {}},
};

// Returns null for a program without a row; then neither its words nor its status make the step
// fail.
const FailureSigns* signs_of(std::string_view program) {
  for (const FailureSigns& signs : kFailureSigns) {
    if (signs.program == program) return &signs;
  }
  return nullptr;
}

// The first line of the file that tells of a failure; files are read line by line.
std::string failure_in_file(std::string_view program, const std::string& path) {
  const FailureSigns* signs = signs_of(program);
  // A program without texts is spared the reading of its whole output.
  if (!signs || signs->texts.empty()) return "";
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::string found = failure_line(program, line);
    if (!found.empty()) return found;
  }
  return "";
}

int open_output(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

std::string failure_line(std::string_view program, std::string_view text) {
  const FailureSigns* signs = signs_of(program);
  if (!signs) return "";
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The carriage return of a CRLF ending goes first; otherwise the next test would take it for a
    // rewrite and leave an empty line. So "10%\r20%\rread error\r\n" becomes "read error".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A console line rewritten in place by carriage returns shows its last form.
    if (const std::size_t rewritten = line.rfind('\r'); rewritten != std::string_view::npos) {
      line.remove_prefix(rewritten + 1);
    }
    for (std::string_view sign : signs->texts) {
      // The earliest line wins, whatever the order of the texts in the table. The whole line is
      // returned, as it becomes the step's reason.
      if (line.find(sign) != std::string_view::npos) return common::repaired_utf8(std::string(line));
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return "";
}

// The last four characters of output_file must be its ".txt": "01-dumpcarve.txt" gives
// "01-dumpcarve.err.txt". Empty answers become one newline, so the buffer for fmemopen is not
// empty. Members are initialised in the header's order, which puts the descriptor and error_text_
// before the outputs built on them, and those before io_.
StepOutput::StepOutput(const StepCommand& command, std::string_view answers)
    : output_path_(command.output_file),
      error_path_(command.output_file.substr(0, command.output_file.size() - 4) + ".err.txt"),
      out_fd_(open_output(output_path_)),
      answer_text_(answers.empty() ? std::string("\n") : std::string(answers)),
      out_(out_fd_),
      err_(error_text_),
      io_{nullptr, out_, err_},
      folder_(command.folder) {
  // The stream reads answer_text_ in place, so that string must stay unchanged until the stream is
  // closed.
  answers_ = fmemopen(answer_text_.data(), answer_text_.size(), "r");
  io_.in = answers_;
  // Only the first trouble found is kept. The object is still complete, so the destructor releases
  // whatever did open.
  if (out_fd_ < 0) {
    why_ = "cannot write " + output_path_ + ": " + std::strerror(errno);
  } else if (!folder_.is_open()) {
    why_ = "cannot open " + command.folder;
  } else if (!answers_) {
    why_ = "cannot make the program's answers";
  }
}

StepOutput::~StepOutput() {
  // Flushed while the descriptor is still open; this also serves the paths that never reach
  // finish().
  out_.flush();
  if (out_fd_ >= 0) ::close(out_fd_);
  if (answers_) std::fclose(answers_);
}

StepOutcome StepOutput::finish(std::string_view program, int status) {
  StepOutcome outcome{status, ""};
  // Must come before the search below, which reads the output file back from disk.
  const bool written = out_.flush();
  err_.flush();
  if (!error_text_.empty()) {
    std::string error;
    // This failure stands only if none of the checks below finds one, since they overwrite it.
    if (!write_whole_file(error_path_, error_text_, error)) outcome.failure = error;
  }
  const FailureSigns* signs = signs_of(program);
  // The first match decides: lost output, then a line on standard error, then one on standard
  // output, then the status. A status of 1 gives "exit status 1" for ringview but no failure for
  // hardflag.
  if (!written) {
    outcome.failure = "cannot write " + output_path_;
  } else if (std::string line = failure_line(program, error_text_); !line.empty()) {
    outcome.failure = line;
  } else if (line = failure_in_file(program, output_path_); !line.empty()) {
    outcome.failure = line;
  } else if (signs && signs->status_tells && status != 0) {
    outcome.failure = "exit status " + std::to_string(status);
  }
  return outcome;
}

StepOutcome run_step_program(const common::Program& program, const StepCommand& command, std::string_view answers) {
  StepOutput output(command, answers);
  // The program is not run. The status is 0 here, so callers must judge by the failure text.
  if (!output.ready()) return {0, output.why()};
  const int status = common::run_program(program, command.words, output.io(), output.folder());
  return output.finish(command.words.front(), status);
}

}  // namespace triage
