#include "packjoin/staging.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "common/ascii_case.hpp"
#include "packjoin/pass_over.hpp"

namespace packjoin {

namespace {

constexpr const char* kStagingStem = ".packjoin-";
constexpr std::size_t kStagingRandomChars = 10;
constexpr int kStagingAttempts = 100;

std::string random_staging_name(std::mt19937_64& random) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = kStagingStem;
  for (std::size_t i = 0; i < kStagingRandomChars; ++i) name += kChars[random() % (sizeof kChars - 1)];
  return name;
}

bool is_real_folder(const common::Folder& parent, const std::string& name) {
  struct stat info;
  return ::fstatat(parent.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// A folder the archiver made, opened to be emptied: the archive may have given it a mode that
// shuts out even its owner.
common::Folder open_staged_folder(const common::Folder& parent, const std::string& name) {
  if (::fchmodat(parent.fd(), name.c_str(), 0700, 0) != 0) {
    // Left as it is: when the folder cannot be opened either, the open below says so.
  }
  return parent.open_subfolder(name);
}

// Removes the folder `name` of parent with everything in it, never following a link. It walks
// down and back up by "..", two folders open at any depth: an archive can nest folders deeper
// than a process may hold descriptors.
void remove_tree(const common::Folder& parent, const std::string& name) {
  std::vector<std::string> below;  // the folders walked down into from `name`
  common::Folder here = open_staged_folder(parent, name);
  while (here.is_open()) {
    std::string down;
    for (const std::string& entry : here.entry_names()) {
      if (is_real_folder(here, entry)) {
        down = entry;
        break;
      }
      if (::unlinkat(here.fd(), entry.c_str(), 0) != 0) return;
    }
    if (!down.empty()) {
      here = open_staged_folder(here, down);
      below.push_back(down);
      continue;
    }
    if (below.empty()) break;
    here = here.open_folder("..");
    if (!here.is_open() || ::unlinkat(here.fd(), below.back().c_str(), AT_REMOVEDIR) != 0) return;
    below.pop_back();
  }
  ::unlinkat(parent.fd(), name.c_str(), AT_REMOVEDIR);
}

// Why the target refused a member, from the errno of the refusal.
Why refusal() {
  switch (errno) {
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
    case ENOTDIR:
    case ELOOP:
      return Why::in_the_way;
    default:
      return Why::not_placed;
  }
}

void leave_out(const MoveOut& job, const std::string& member, Why why) {
  pass_over(job.out, job.archive, member + " left out", why);
}

bool is_archive_of_run(const MoveOut& job, const std::string& name) {
  return job.archives != nullptr && std::any_of(job.archives->begin(), job.archives->end(), [&](const std::string& a) {
           return common::equal_ignoring_case(a, name);
         });
}

void move_folder(const common::Folder& from, const common::Folder& to, const std::string& path, const MoveOut& job);

void move_subfolder(const common::Folder& from, const common::Folder& to, const std::string& name,
                    const std::string& member, const MoveOut& job) {
  const common::Folder staged = open_staged_folder(from, name);
  const std::string place = to.find_case_insensitive(name);
  if (!to.exists(place)) ::mkdirat(to.fd(), place.c_str(), 0777);
  const common::Folder placed = to.open_subfolder(place);
  if (!placed.is_open()) {
    leave_out(job, member, refusal());
  } else if (!staged.is_open()) {
    leave_out(job, member, Why::not_placed);
  } else {
    move_folder(staged, placed, member + "/", job);
  }
}

void move_folder(const common::Folder& from, const common::Folder& to, const std::string& path, const MoveOut& job) {
  for (const std::string& name : from.entry_names()) {
    const std::string member = path + name;
    struct stat info;
    if (::fstatat(from.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      leave_out(job, member, Why::not_placed);
    } else if (S_ISDIR(info.st_mode)) {
      move_subfolder(from, to, name, member, job);
    } else if (!S_ISREG(info.st_mode)) {
      leave_out(job, member, Why::not_regular_file);
    } else if (info.st_nlink > 1) {
      leave_out(job, member, Why::hard_link);
    } else if (path.empty() && is_archive_of_run(job, name)) {
      leave_out(job, member, Why::archive_name);
    } else if (::renameat(from.fd(), name.c_str(), to.fd(), to.find_case_insensitive(name).c_str()) != 0) {
      leave_out(job, member, refusal());
    }
  }
}

}  // namespace

// The folder stays closed (an empty path opens nothing) until it is made.
StagingFolder::StagingFolder(const common::Folder& target) : target_(target), folder_(std::string()) {
  std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < kStagingAttempts; ++attempt) {
    std::string name = random_staging_name(random);
    if (::mkdirat(target.fd(), name.c_str(), 0700) == 0) {
      name_ = std::move(name);
      folder_ = target.open_subfolder(name_);
      return;
    }
    if (errno != EEXIST) return;
  }
}

StagingFolder::~StagingFolder() {
  if (!name_.empty()) remove_tree(target_, name_);
}

void move_out(const common::Folder& staging, const common::Folder& target, const MoveOut& job) {
  move_folder(staging, target, "", job);
}

}  // namespace packjoin
