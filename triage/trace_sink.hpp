// The merged trace, one decoded entry at a time, as the analysers' JSON Lines give it: whatever
// reads a listing hands each entry to a sink and forgets it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace triage {

struct TraceEntry {
  std::string_view file;     // the trace file it came from
  int controller = -1;       // from the file's name, -1 when it names none
  std::string_view kind;     // the kind label, without trailing blanks: "HCMDTRC"
  std::uint32_t time_ms = 0;
  std::uint32_t power_on = 0;          // the count the listing shows for it
  std::span<const std::string> lines;  // the decoded body, UTF-8, one line each, no line ends
};

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void entry(const TraceEntry& entry) = 0;
  // A trace file the analyser dropped, with its message ("read error").
  virtual void failure(std::string_view file, std::string_view message) = 0;
};

}  // namespace triage
