#include "packjoin/unpack.hpp"

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>

#include "packjoin/archiver.hpp"
#include "packjoin/pass_over.hpp"
#include "packjoin/staging.hpp"

namespace packjoin {

namespace {

// While an archive is unpacked, the signals that end a run (Ctrl-C, a closed standard output,
// kill) wait, so that its staging folder is always removed; they take effect as soon as it is.
// The archiver itself runs with the signals as they were.
class DeferredStops {
 public:
  DeferredStops() {
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM}) sigaddset(&stops, signal);
    ::pthread_sigmask(SIG_BLOCK, &stops, &previous_);
  }
  ~DeferredStops() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  DeferredStops(const DeferredStops&) = delete;
  DeferredStops& operator=(const DeferredStops&) = delete;
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

bool same_folder(const common::Folder& a, const common::Folder& b) {
  struct stat info_a, info_b;
  return ::fstat(a.fd(), &info_a) == 0 && ::fstat(b.fd(), &info_b) == 0 && info_a.st_dev == info_b.st_dev &&
         info_a.st_ino == info_b.st_ino;
}

// The archive entry `name` through a staging folder into the target.
ArchiverEnd unpack_one(const UnpackJob& job, const std::string& name, const std::vector<std::string>* archives,
                       common::Streams& io) {
  bool not_regular = false;
  std::FILE* archive = job.working.open_input(name, &not_regular);
  if (archive == nullptr) {
    pass_over(io.out, name, "not unpacked", not_regular ? Why::not_regular_file : Why::unreadable);
    return ArchiverEnd::finished;
  }
  const DeferredStops stops;
  ArchiverEnd end = ArchiverEnd::finished;
  {
    const StagingFolder staging(job.target);
    if (!staging.is_open()) {
      pass_over(io.out, name, "not unpacked", Why::no_staging);
    } else {
      end = run_archiver({::fileno(archive), job.target, staging.name(), job.shown_prefix}, io, stops.previous());
      if (end == ArchiverEnd::finished) move_out(staging.folder(), job.target, {name, archives, io.out});
      if (end == ArchiverEnd::stopped_by_signal) pass_over(io.out, name, "not unpacked", Why::archiver_stopped);
    }
  }
  std::fclose(archive);
  io.out.flush();
  return end;
}

}  // namespace

bool unpack_all(const UnpackJob& job, const std::vector<ListedName>& archives, common::Streams& io) {
  // Unpacked into their own folder, members must not replace the archives still to come.
  const bool guard_archives = same_folder(job.working, job.target);
  std::vector<std::string> archive_names;
  if (guard_archives) {
    for (const ListedName& archive : archives) {
      archive_names.push_back(archive.entry);
      archive_names.insert(archive_names.end(), archive.case_twins.begin(), archive.case_twins.end());
    }
  }
  for (const ListedName& archive : archives) {
    // Everything printed so far comes before the archiver's lines.
    io.out.flush();
    if (unpack_one(job, archive.entry, guard_archives ? &archive_names : nullptr, io) == ArchiverEnd::not_started) {
      io.out.put("LHA not found\n");
      return false;
    }
    for (const std::string& twin : archive.case_twins) pass_over_case_twin(io.out, twin, "not unpacked", archive.entry);
  }
  return true;
}

}  // namespace packjoin
