/*
 * Takes a run from the command line to its exit status. The character set is settled first, on a
 * copy of the arguments, so that the later messages come out in it. The archives of the working
 * folder are then listed, the target folder is settled and opened, and the same list drives first
 * the unpacking and then the joining. A step that returns false ends the run with status 1, and no
 * later step is tried.
 */
#include "packjoin/run.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.hpp"
#include "packjoin/join.hpp"
#include "packjoin/listing.hpp"
#include "packjoin/names.hpp"
#include "packjoin/target_folder.hpp"
#include "packjoin/unpack.hpp"

namespace packjoin {

namespace {

constexpr int kStopped = 1;

constexpr std::string_view kHelp =
    "usage: packjoin [--encoding=utf-8|cp932] [target-folder]\n"
    "Unpacks every LHA archive (*.lzh) of the current folder into target-folder (asking before\n"
    "it is made) or into the current folder, then joins the pieces prefix??.DMP of every\n"
    "archive whose base name ends in 01 into prefix.DMP.\n"
    "  --encoding=utf-8|cp932  character set of the messages (default: DUMPSUITE_ENCODING,\n"
    "                          else cp932)\n"
    "  --help                  this text\n"
    "  --version               the program's name and version\n";

constexpr std::string_view kLongOptions[] = {"--encoding"};

// Takes --encoding out of args and sets the messages' character set. False after the message
// for an unknown value.
bool settle_encoding(common::Arguments& args, common::Streams& io) {
  common::Encoding encoding = common::default_encoding();
  for (const common::LongOption& option : common::take_long_options(args, kLongOptions)) {
    const auto named = common::parse_encoding(option.value);
    if (!option.has_value || !named) {
      const std::string word = option.has_value ? option.name + "=" + option.value : option.name;
      // Nothing has been settled at this point, so this message goes out in the character set that
      // io.out already had.
      common::file_message(io.out, word, "unknown encoding, give utf-8 or cp932");
      return false;
    }
    // When the option is given more than once the last value wins, but an unknown value before it
    // has already stopped the run.
    encoding = *named;
  }
  io.out.set_encoding(encoding);
  io.err.set_encoding(encoding);
  return true;
}

// Lists the archives of the folder. False after the stop message; the listing file stays
// behind when the name limit stopped the run.
bool list_archives(const common::Folder& folder, std::vector<ListedName>& archives, common::Output& out) {
  {
    Listing listing(folder, kArchiveListing, is_archive_name);
    if (!listing.is_written()) {
      out.put("DIR not found\n");
      return false;
    }
    std::string line;
    for (;;) {
      // Tested before the next name is read, so exactly 256 archives stop the run even when no
      // further one follows; 255 is the largest number that gets through.
      if (archives.size() == kMaxArchives) {
        out.printf("lha files over %d\n", static_cast<int>(kMaxArchives));
        listing.keep();
        return false;
      }
      if (!listing.next(line)) break;
      const ListedName* listed = listing.find(line);
      // A line that find does not know still counts as an archive: the line fills both name fields
      // and the third stays empty.
      archives.push_back(listed != nullptr ? *listed : ListedName{line, line, {}});
    }
  }
  if (archives.empty()) {
    out.put("No such lha files\n");
    return false;
  }
  return true;
}

// An archive whose name yields no prefix is skipped without ending the loop, while the first join
// that fails leaves the remaining archives unjoined.
bool join_all(const common::Folder& target, const std::vector<ListedName>& archives, common::Output& out) {
  std::string prefix;
  for (const ListedName& archive : archives) {
    if (piece_prefix(archive.line, prefix) && !join_pieces(target, prefix, out)) return false;
  }
  return true;
}

// Joining waits until unpack_all has gone through the whole list. An archive that was merely
// passed over, such as an unreadable one, does not make unpack_all fail, so the joining still
// runs.
int unpack_and_join(const UnpackJob& job, const std::vector<ListedName>& archives, common::Streams& io) {
  if (!unpack_all(job, archives, io)) return kStopped;
  return join_all(job.target, archives, io.out) ? 0 : kStopped;
}

}  // namespace

int run(const common::Arguments& command_line, common::Streams& io, const common::Folder& folder) {
  // settle_encoding removes options from the list, which the caller's const arguments do not
  // allow; afterwards args[1] is the target folder even if --encoding stood before it.
  common::Arguments args = command_line;
  if (!settle_encoding(args, io)) return kStopped;
  std::vector<ListedName> archives;
  if (!list_archives(folder, archives, io.out)) return kStopped;
  // Arguments after the target folder are ignored.
  if (args.size() < 2) return unpack_and_join({folder, folder, ""}, archives, io);

  const std::string& name = args[1];
  // Comes after the listing, so a run without archives stops before the question is asked and
  // makes no folder.
  if (!settle_target_folder(folder, name, io.in, io.out)) return kStopped;
  const common::Folder target = folder.open_folder(name);
  // An existing folder may still refuse to open, for instance for lack of permission.
  if (!target.is_open()) {
    io.out.printf("cannot change directory %s\n", target_path_of(name).c_str());
    return kStopped;
  }
  return unpack_and_join({folder, target, shown_prefix_of(name)}, archives, io);
}

// A const at namespace scope is private to its source file by default; the extern declaration in
// run.hpp is what lets others link to this one.
const common::Program kProgram{"packjoin", run, kHelp, 1};

}  // namespace packjoin
