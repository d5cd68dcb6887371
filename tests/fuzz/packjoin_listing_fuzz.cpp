// packjoin's folder listings with damaged lines: every line read back, the archive and piece
// names it may hold, and the join of the pieces of every archive name that starts one.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder.hpp"
#include "common/output.hpp"
#include "packjoin/join.hpp"
#include "packjoin/listing.hpp"
#include "packjoin/names.hpp"
#include "tests/fuzz/fuzz_folder.hpp"

namespace {

constexpr std::size_t kFilesMade = 6;

// A name that the folder can hold as it stands.
bool is_plain_file_name(const std::string& name) {
  return !name.empty() && name.size() < 200 && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> names;
  {
    packjoin::ListingLines listing(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string name;
    while (listing.next(name)) names.push_back(name);
  }

  // The first lines become files of the folder, the pieces that a join may find.
  std::size_t made = 0;
  for (const std::string& name : names) {
    if (made == kFilesMade) break;
    if (!is_plain_file_name(name)) continue;
    fuzz::write_file(name, reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    ++made;
  }
  const common::Folder& folder = fuzz::prepared_folder();
  common::Output& out = fuzz::null_output();
  std::string prefix;
  std::size_t joins = 0;
  for (const std::string& name : names) {
    (void)packjoin::is_archive_name(name);
    if (!packjoin::piece_prefix(name, prefix)) continue;
    for (const std::string& other : names) (void)packjoin::is_piece_name(other, prefix);
    if (joins++ < 2 && is_plain_file_name(prefix + ".DMP")) packjoin::join_pieces(folder, prefix, out);
  }
  fuzz::clear_folder();
  return 0;
}
