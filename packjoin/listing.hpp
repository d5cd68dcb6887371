// The two listings packjoin makes and reads back: text files of lower-case bare names, one a
// line, sorted by name ("~LHA_LIST" of the archives, "~TMP_FILE" of one prefix's pieces).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace packjoin {

inline constexpr const char* kArchiveListing = "~LHA_LIST";
inline constexpr const char* kPieceListing = "~TMP_FILE";

using NameFilter = std::function<bool(std::string_view)>;

// Lists the entries of the current folder that are not folders and that the filter takes,
// in lower case and sorted, into the file `listing`. A name holding a line break cannot be
// one line of the listing and is left out. False when the folder cannot be read or the
// listing cannot be written.
bool write_listing(const NameFilter& takes, const char* listing);

// Reads a listing line by line, each line whole whatever its length.
class ListingReader {
 public:
  explicit ListingReader(const char* listing) : file_(std::fopen(listing, "r")) {}
  ~ListingReader() { close(); }
  ListingReader(const ListingReader&) = delete;
  ListingReader& operator=(const ListingReader&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // The next name, without its line break; false at the end of the listing.
  bool next(std::string& name);
  void close();

 private:
  std::FILE* file_;
};

}  // namespace packjoin
