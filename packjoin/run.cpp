#include "packjoin/run.hpp"

#include <unistd.h>

#include "common/file_io.hpp"
#include "packjoin/archiver.hpp"
#include "packjoin/join.hpp"
#include "packjoin/listing.hpp"
#include "packjoin/names.hpp"
#include "packjoin/target_folder.hpp"

namespace packjoin {

namespace {

constexpr int kStopped = 1;

// Reads the archive listing into names. False after the stop message; the listing stays
// behind when the name limit stopped the run.
bool read_archive_listing(std::vector<std::string>& names, common::Output& out) {
  ListingReader listing(kArchiveListing);
  if (!listing.is_open()) {
    out.put("DIR not found\n");
    return false;
  }
  std::string name;
  for (;;) {
    if (names.size() == kMaxArchives) {
      out.printf("lha files over %d\n", static_cast<int>(kMaxArchives));
      return false;
    }
    if (!listing.next(name)) break;
    names.push_back(name);
  }
  listing.close();
  std::remove(kArchiveListing);
  return true;
}

bool list_archives(std::vector<std::string>& names, common::Output& out) {
  if (!write_listing(is_archive_name, kArchiveListing)) {
    out.put("DIR not found\n");
    return false;
  }
  if (!read_archive_listing(names, out)) return false;
  if (names.empty()) {
    out.put("No such lha files\n");
    return false;
  }
  return true;
}

bool unpack_all(const std::vector<std::string>& names, const std::string& target_path, common::Output& out) {
  for (const std::string& name : names) {
    out.flush();
    // The listing holds the name in lower case; the archiver needs it as it is on disk.
    if (!run_archiver(common::find_case_insensitive(name), target_path)) {
      out.put("LHA not found\n");
      return false;
    }
  }
  return true;
}

bool join_all(const std::vector<std::string>& names, common::Output& out) {
  std::string prefix;
  for (const std::string& name : names) {
    if (piece_prefix(name, prefix) && !join_pieces(prefix, out)) return false;
  }
  return true;
}

}  // namespace

int run(const std::vector<std::string>& args, std::FILE* answers, common::Output& out) {
  std::vector<std::string> names;
  if (!list_archives(names, out)) return kStopped;
  std::string target_path;
  if (!args.empty()) {
    if (!settle_target_folder(args[0], answers, out)) return kStopped;
    target_path = target_path_of(args[0]);
  }
  if (!unpack_all(names, target_path, out)) return kStopped;
  if (!target_path.empty() && ::chdir(target_path.c_str()) != 0) {
    out.printf("cannot change directory %s\n", target_path.c_str());
    return kStopped;
  }
  return join_all(names, out) ? 0 : kStopped;
}

}  // namespace packjoin
