// Starting the LHA archiver on one archive.
#pragma once

#include <signal.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/folder.hpp"
#include "common/program.hpp"

namespace packjoin {

// The archiver program, looked up on the search path.
inline constexpr const char* kArchiverProgram = "lhasa";

// One run of the archiver.
struct ArchiverJob {
  int archive_fd;               // the archive, open for reading
  const common::Folder& where;  // the archiver's working folder
  std::string into;             // the folder it unpacks into, a name in `where`
  std::string shown_as;         // what its progress lines show for "into/"
};

enum class ArchiverEnd { finished, stopped_by_signal, not_started };

// Runs the archiver on the job and waits for it. It is started directly, its arguments passed
// as a list so that no character of a name means anything to a shell, in the job's working
// folder (set in the child), with the signal mask child_signals. What it prints reaches io.out
// and io.err with "into/" shown as shown_as. Its exit status is not looked at: it prints its
// own complaints.
ArchiverEnd run_archiver(const ArchiverJob& job, common::Streams& io, const sigset_t& child_signals);

// Passes text on to out with every `from` replaced by `to`, one piece at a time. Only whole
// lines (ended by a carriage return or a line feed) leave each piece, so that neither `from`
// nor a double-byte character is ever split between two flushes.
class LineRewriter {
 public:
  LineRewriter(std::string from, std::string to, common::Output& out)
      : from_(std::move(from)), to_(std::move(to)), out_(out) {}
  void feed(std::string_view piece);
  // Passes on what is left at the end of the text.
  void finish();

 private:
  void pass_on(std::string_view text);
  std::string from_;
  std::string to_;
  common::Output& out_;
  std::string pending_;
};

}  // namespace packjoin
