// "dumpgen archives FOLDER [PREFIX [PIECES [SOURCE]]]": a dump cut into numbered pieces
// PREFIX01.DMP, PREFIX02.DMP, ... each packed in its own archive PREFIX01.lzh, ..., the way dumps
// reach the engineer. The dump is the file SOURCE, or else a generated web dump whose cache
// record is named PREFIX in upper case (defaults: CACHE00, 3 pieces).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/gen/dump_sets.hpp"
#include "tools/gen/lha_archive.hpp"
#include "tools/gen/registry.hpp"
#include "tools/gen/web_dump.hpp"

namespace gen {

namespace {

bool read_source(const std::string& path, Bytes& dump) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  dump.assign(std::istreambuf_iterator<char>(file), {});
  return true;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string two_digits(std::size_t n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

int write_archives(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  const std::string prefix = args.size() > 0 ? args[0] : "CACHE00";
  const long pieces = args.size() > 1 ? std::strtol(args[1].c_str(), nullptr, 10) : 3;
  if (pieces < 1 || pieces > 99) {
    std::fprintf(stderr, "archives : PIECES must be 1 to 99\n");
    return 1;
  }
  Bytes dump;
  if (args.size() > 2) {
    if (!read_source(args[2], dump)) {
      std::fprintf(stderr, "%s : cannot read\n", args[2].c_str());
      return 1;
    }
  } else {
    Random random(seed);
    dump = web_dump(upper(prefix), HardFlag::clear, random);
  }
  const FileSet archives = archive_files(prefix, static_cast<std::size_t>(pieces), dump);
  if (archives.empty()) {
    std::fprintf(stderr, "%s : cannot write\n", (folder + "/" + prefix + "01.lzh").c_str());
    return 1;
  }
  for (const NamedFile& archive : archives) {
    const std::string path = folder + "/" + archive.name;
    if (!write_file(path, archive.bytes)) {
      std::fprintf(stderr, "%s : cannot write\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

const Registration reg{"archives", "[PREFIX [PIECES [SOURCE]]] a dump cut into pieces PREFIXnn.DMP in archives PREFIXnn.lzh",
                       &write_archives};

}  // namespace

FileSet archive_files(const std::string& prefix, std::size_t pieces, const Bytes& dump) {
  const std::size_t piece_size = (dump.size() + pieces - 1) / pieces;
  FileSet archives;
  for (std::size_t n = 1; n <= pieces; ++n) {
    const std::size_t from = std::min(dump.size(), (n - 1) * piece_size);
    const std::size_t to = std::min(dump.size(), n * piece_size);
    const ArchiveMember piece{prefix + two_digits(n) + ".DMP", Bytes(dump.begin() + from, dump.begin() + to)};
    Bytes archive = lha_archive({piece});
    if (archive.empty()) return {};
    archives.push_back({prefix + two_digits(n) + ".lzh", std::move(archive)});
  }
  return archives;
}

}  // namespace gen
