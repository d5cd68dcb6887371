// The two listings packjoin makes and reads back: text files of lower-case bare names, one a
// line, sorted by name ("~LHA_LIST" of the archives, "~TMP_FILE" of one prefix's pieces).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder.hpp"

namespace packjoin {

inline constexpr const char* kArchiveListing = "~LHA_LIST";
inline constexpr const char* kPieceListing = "~TMP_FILE";

using NameFilter = std::function<bool(std::string_view)>;

// Reads the text of a listing line by line, each line whole whatever its length.
class ListingLines {
 public:
  explicit ListingLines(std::string_view text = {}) : rest_(text) {}
  // The next name, without its line break; false at the end of the text.
  bool next(std::string& name);

 private:
  std::string_view rest_;
};

// One line of a listing and the folder entries behind it. The dumps come from a file system
// that ignores letter case, where names differing only in case are one file: the first of them
// in name order stands for the line, the others are its case twins, passed over.
struct ListedName {
  std::string line;   // the name in lower case
  std::string entry;  // the folder entry that stands for it
  std::vector<std::string> case_twins;
};

// A listing file of a folder, made from one scan of the folder: written fresh, read back, and
// removed at the end unless kept.
class Listing {
 public:
  // Lists the entries that are not folders and that the filter takes, one per lower-case name
  // and sorted, into the file `file_name` of the same folder, put in place whole: a link or an
  // older file at the name is replaced, never written through. A name holding a line break
  // cannot be one line of a listing and is left out.
  Listing(const common::Folder& folder, const char* file_name, const NameFilter& takes);
  ~Listing();
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  // False when the listing file could not be written.
  bool is_written() const { return written_; }
  // The lines of the listing as it was written: the bytes are read back as they were put in
  // the file, without opening it again.
  bool next(std::string& line) { return lines_.next(line); }
  // The entries behind a line that was read; null for a line the folder did not give.
  const ListedName* find(std::string_view line) const;
  // The entry of the folder named `name` when the scan was made: that name itself, or else the
  // first in name order of the same name in another letter case, or empty.
  std::string entry_named(std::string_view name) const;
  // The entries the scan found, for an output started in the folder right after it.
  common::KnownEntries scanned_entries() const { return common::KnownEntries(entries_); }
  // The file stays when the listing ends.
  void keep() { kept_ = true; }

 private:
  const common::Folder& folder_;
  std::vector<std::string> entries_;  // every entry of the folder, in name order
  std::string placed_;                // the name the file was put in place under
  std::vector<ListedName> names_;
  std::string text_;
  ListingLines lines_;
  bool written_ = false;
  bool kept_ = false;
};

}  // namespace packjoin
