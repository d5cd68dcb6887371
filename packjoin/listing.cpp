#include "packjoin/listing.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "common/file_io.hpp"
#include "packjoin/names.hpp"

namespace packjoin {

bool ListingLines::next(std::string& name) {
  if (rest_.empty()) return false;
  const std::size_t end = rest_.find('\n');
  name.assign(rest_.substr(0, end));
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  return true;
}

namespace {

// Following a link, as the listing commands did: a link to a folder is a folder.
bool is_folder(const common::Folder& folder, const std::string& name) {
  struct stat info;
  return ::fstatat(folder.fd(), name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode);
}

bool by_line(const ListedName& a, const ListedName& b) { return a.line < b.line; }

std::vector<ListedName> listed_entries(const common::Folder& folder, const std::vector<std::string>& entries,
                                       const NameFilter& takes) {
  std::vector<ListedName> taken;
  for (const std::string& name : entries) {
    if (name.find_first_of("\r\n") != std::string::npos || !takes(name) || is_folder(folder, name)) continue;
    taken.push_back({lower_ascii(name), name, {}});
  }
  // Stable: of the entries of one lower-case name, the first in name order comes first.
  std::stable_sort(taken.begin(), taken.end(), by_line);
  std::vector<ListedName> listed;
  for (ListedName& entry : taken) {
    // Sorting put equal lines side by side, so a look at the last one kept is enough: A.DMP and
    // a.dmp give the line a.dmp with entry A.DMP and twin a.dmp.
    if (!listed.empty() && listed.back().line == entry.line) {
      listed.back().case_twins.push_back(std::move(entry.entry));
    } else {
      listed.push_back(std::move(entry));
    }
  }
  return listed;
}

}  // namespace

Listing::Listing(const common::Folder& folder, const char* file_name, const NameFilter& takes)
    : folder_(folder), entries_(folder.entry_names()) {
  placed_ = entry_named(file_name);
  if (placed_.empty()) placed_ = file_name;
  names_ = listed_entries(folder, entries_, takes);
  for (const ListedName& name : names_) {
    text_ += name.line;
    text_ += '\n';
  }
  common::KnownEntries scanned = scanned_entries();
  common::OutputFile file = folder.create_output(placed_, common::OutputRole::derived, &scanned);
  written_ = file.is_open() && common::write_exact(file.file(), text_.data(), text_.size()) && file.commit();
  if (written_) lines_ = ListingLines(text_);
}

Listing::~Listing() {
  if (written_ && !kept_) ::unlinkat(folder_.fd(), placed_.c_str(), 0);
}

const ListedName* Listing::find(std::string_view line) const {
  // The binary search relies on names_ being sorted by line, without duplicates, as listed_entries
  // leaves it.
  const auto found = std::lower_bound(names_.begin(), names_.end(), line,
                                      [](const ListedName& name, std::string_view l) { return name.line < l; });
  return found != names_.end() && found->line == line ? &*found : nullptr;
}

std::string Listing::entry_named(std::string_view name) const {
  // An exact spelling wins even when another letter case of it sorts earlier.
  if (std::binary_search(entries_.begin(), entries_.end(), name)) return std::string(name);
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [name](const std::string& entry) { return equal_ignoring_case(entry, name); });
  return found == entries_.end() ? std::string() : *found;
}

}  // namespace packjoin
