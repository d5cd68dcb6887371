#include "packjoin/join.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "common/file_io.hpp"
#include "packjoin/listing.hpp"
#include "packjoin/names.hpp"
#include "packjoin/pass_over.hpp"

namespace packjoin {

namespace {

// Pieces are copied through one buffer of this size; the dumps run to tens of megabytes.
constexpr std::size_t kCopyBuffer = 1 << 16;

enum class Append { done, stopped };

// Which file a name or a descriptor reaches, so that the joined file is never one of its own
// pieces (a piece linked to it would be appended to itself until the disk is full).
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool known = false;
  bool is(const struct stat& info) const { return known && info.st_dev == device && info.st_ino == inode; }
};

FileId id_of(const struct stat& info) { return {info.st_dev, info.st_ino, true}; }

FileId id_at(const common::Folder& folder, const std::string& name) {
  struct stat info;
  return ::fstatat(folder.fd(), name.c_str(), &info, 0) == 0 ? id_of(info) : FileId{};
}

FileId id_of(std::FILE* file) {
  struct stat info;
  return ::fstat(::fileno(file), &info) == 0 ? id_of(info) : FileId{};
}

struct Join {
  const common::Folder& folder;
  std::string joined_name;
  std::FILE* joined;
  FileId older;  // what the joined name held before
  FileId made;   // the new joined file
  common::Output& out;
  // Left uninitialised: every byte is read before it is written.
  std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kCopyBuffer);
};

// Appends one opened piece. False after a failed read (reported) or write (not reported).
bool append_piece(Join& join, std::FILE* piece, const std::string& line) {
  // Read straight into the copy buffer, without a second buffer of the stream's own.
  std::setvbuf(piece, nullptr, _IONBF, 0);
  for (;;) {
    const std::size_t got = std::fread(join.buffer.get(), 1, kCopyBuffer, piece);
    if (got > 0 && !common::write_exact(join.joined, join.buffer.get(), got)) return false;
    if (got == kCopyBuffer) continue;
    if (!std::ferror(piece)) return true;
    join.out.printf("cannot read %s\n", line.c_str());
    return false;
  }
}

// Appends the piece of one listing line, whose messages name it by that line.
Append append_listed(Join& join, const std::string& line, const ListedName* listed) {
  const std::string& entry = listed != nullptr ? listed->entry : line;
  std::FILE* piece = join.folder.open_input(entry);
  if (piece == nullptr) {
    join.out.printf("cannot open %s\n", line.c_str());
    return Append::stopped;
  }
  struct stat info;
  const bool is_joined_file = ::fstat(::fileno(piece), &info) == 0 && (join.older.is(info) || join.made.is(info));
  const bool appended = is_joined_file || append_piece(join, piece, line);
  std::fclose(piece);
  if (!appended) return Append::stopped;
  if (is_joined_file) pass_over(join.out, entry, "not joined", Why::joined_file);
  if (listed != nullptr) {
    for (const std::string& twin : listed->case_twins) pass_over_case_twin(join.out, twin, "not joined", entry);
  }
  return Append::done;
}

Append append_listed_pieces(Join& join, Listing& listing) {
  std::string line;
  while (listing.next(line)) {
    // An older joined file is not a piece of the new one.
    if (equal_ignoring_case(line, join.joined_name)) continue;
    if (append_listed(join, line, listing.find(line)) == Append::stopped) return Append::stopped;
  }
  return Append::done;
}

}  // namespace

bool join_pieces(const common::Folder& folder, const std::string& prefix, common::Output& out) {
  Listing listing(folder, kPieceListing, [&prefix](std::string_view name) { return is_piece_name(name, prefix); });
  if (!listing.is_written()) {
    out.put("DIR not found\n");
    return false;
  }
  const std::string joined_name = prefix + ".DMP";
  const std::string older_name = listing.entry_named(joined_name);
  const FileId older = older_name.empty() ? FileId{} : id_at(folder, older_name);
  // The spelling and the entries the scan found spare the output a second scan.
  common::KnownEntries scanned = listing.scanned_entries();
  common::OutputFile joined =
      folder.create_output(older_name.empty() ? joined_name : older_name, common::OutputRole::dump, &scanned);
  if (!joined.is_open()) {
    out.printf("cannot open %s\n", joined_name.c_str());
    return false;
  }
  out.printf("make file：%s\n", joined_name.c_str());
  // A chunk of the copy buffer is larger than the stream's own buffer and goes to the file
  // mostly straight; small pieces gather in the stream's buffer.
  Join join{folder, joined_name, joined.file(), older, id_of(joined.file()), out};
  const Append result = append_listed_pieces(join, listing);
  // What a stopped join appended stays; a file that could not be written is not put in place.
  return joined.commit() && result == Append::done;
}

}  // namespace packjoin
