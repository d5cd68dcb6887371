#include "packjoin/join.hpp"

#include <cstdio>
#include <vector>

#include "common/file_io.hpp"
#include "packjoin/listing.hpp"
#include "packjoin/names.hpp"

namespace packjoin {

namespace {

// Pieces are copied through one buffer of this size; the dumps run to tens of megabytes.
constexpr std::size_t kCopyBuffer = 1 << 16;

enum class Append { done, read_failed, write_failed };

Append append_piece(std::FILE* piece, std::FILE* joined, std::vector<char>& buffer) {
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), piece);
    if (got > 0 && !common::write_exact(joined, buffer.data(), got)) return Append::write_failed;
    if (got < buffer.size()) return std::ferror(piece) ? Append::read_failed : Append::done;
  }
}

// The piece listing of one join, closed and deleted however the join ends.
class PieceListing {
 public:
  PieceListing() : reader_(kPieceListing) {}
  ~PieceListing() {
    reader_.close();
    std::remove(kPieceListing);
  }
  PieceListing(const PieceListing&) = delete;
  PieceListing& operator=(const PieceListing&) = delete;
  ListingReader& reader() { return reader_; }

 private:
  ListingReader reader_;
};

bool append_listed_pieces(ListingReader& listing, const std::string& joined_name, std::FILE* joined,
                          common::Output& out) {
  std::vector<char> buffer(kCopyBuffer);
  std::string name;
  while (listing.next(name)) {
    // An older joined file is not a piece of the new one.
    if (equal_ignoring_case(name, joined_name)) continue;
    std::FILE* piece = common::open_for_read(name);
    if (piece == nullptr) {
      out.printf("cannot open %s\n", name.c_str());
      return false;
    }
    const Append result = append_piece(piece, joined, buffer);
    std::fclose(piece);
    if (result == Append::read_failed) out.printf("cannot read %s\n", name.c_str());
    if (result != Append::done) return false;
  }
  return true;
}

}  // namespace

bool join_pieces(const std::string& prefix, common::Output& out) {
  if (!write_listing([&prefix](std::string_view name) { return is_piece_name(name, prefix); }, kPieceListing)) {
    out.put("DIR not found\n");
    return false;
  }
  PieceListing listing;
  if (!listing.reader().is_open()) {
    out.put("DIR not found\n");
    return false;
  }
  const std::string joined_name = prefix + ".DMP";
  std::FILE* joined = common::open_for_write(joined_name);
  if (joined == nullptr) {
    out.printf("cannot open %s\n", joined_name.c_str());
    return false;
  }
  out.printf("make file：%s\n", joined_name.c_str());
  const bool appended = append_listed_pieces(listing.reader(), joined_name, joined, out);
  // A joined file that cannot be completed on disk fails like a write.
  return common::close_written(joined) && appended;
}

}  // namespace packjoin
