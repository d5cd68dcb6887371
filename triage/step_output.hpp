// Where a step's program prints: its standard output into REPORT/steps/NN-program.txt byte for
// byte, its standard error into NN-program.err.txt beside it (kept only when it printed
// something), and the failures it tells of in those words rather than by its exit status.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/folder.hpp"
#include "common/output.hpp"
#include "common/program.hpp"
#include "triage/step_runner.hpp"

namespace triage {

class StepOutput {
 public:
  // answers: what the program reads for its questions ("" for none).
  explicit StepOutput(const StepCommand& command, std::string_view answers = "");
  StepOutput(const StepOutput&) = delete;
  StepOutput& operator=(const StepOutput&) = delete;
  ~StepOutput();

  common::Streams& io() { return io_; }
  const common::Folder& folder() const { return folder_; }
  // False when the step's folder or output file could not be opened; why() says which.
  bool ready() const { return why_.empty(); }
  const std::string& why() const { return why_; }

  // Flushes both streams and writes the error file; returns the outcome of a run that ended
  // with status, failed when the status is one of failure or a line printed holds one of the
  // program's failure texts.
  StepOutcome finish(std::string_view program, int status);

 private:
  std::string output_path_;
  std::string error_path_;
  int out_fd_ = -1;
  std::string error_text_;
  std::FILE* answers_ = nullptr;
  std::string answer_text_;
  common::Output out_;
  common::Output err_;
  common::Streams io_;
  common::Folder folder_;
  std::string why_;
};

// Runs program in the step's folder on words, as the step records them.
StepOutcome run_step_program(const common::Program& program, const StepCommand& command,
                             std::string_view answers = "");

// The first line of text that tells of a failure of program, "" when none does.
std::string failure_line(std::string_view program, std::string_view text);

}  // namespace triage
