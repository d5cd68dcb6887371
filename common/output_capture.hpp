// What printers write to an Output, taken back as bytes: for a program that shows the same
// lines both as its listing and inside another form (the decoded lines of a JSON record), so
// that one printer serves both. The bytes pass through a pipe, which holds 1 MiB between two
// takes (far more than the lines of one trace entry); what goes beyond is lost, and the capture
// then stays empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/output.hpp"

namespace common {

class OutputCapture {
 public:
  OutputCapture();
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Where the printers write.
  Output& out() { return *out_; }
  // Everything written to out() since the last take; the capture then starts afresh. The view
  // holds until the next take.
  std::string_view take();

 private:
  int fds_[2];  // a pipe: what out() writes is read back from its other end
  std::unique_ptr<Output> out_;
  std::string taken_;  // the buffer that take() reads into
};

}  // namespace common
