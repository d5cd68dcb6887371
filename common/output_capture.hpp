// What printers write to an Output, taken back as bytes: for a program that shows the same
// lines both as its listing and inside another form (the decoded lines of a JSON record), so
// that one printer serves both.
#pragma once

#include <string>
#include <string_view>

#include "common/output.hpp"

namespace common {

class OutputCapture {
 public:
  OutputCapture() = default;
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Where the printers write.
  Output& out() { return out_; }
  // Everything written to out() since the last take; the capture then starts afresh. The view
  // holds until the next take or the next write to out().
  std::string_view take() {
    // Most takes fit in the buffer: taken from there, they are never copied.
    if (collected_.empty() && out_.encoding() == Encoding::cp932) return out_.take_buffered();
    return take_collected();
  }

 private:
  std::string_view take_collected();

  std::string collected_;  // what out() has drained since the last take
  std::string taken_;      // what the last take gave
  Output out_{collected_};
};

}  // namespace common
