// dumpgen triage-folder FOLDER KIND [--seed N]: a dump folder of one kind with known findings,
// for the triage's tests and the demo. The kinds and what they hold are in the table below.
#include "tools/gen/triage_folder.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "tools/gen/dump_sets.hpp"
#include "tools/gen/loop_area.hpp"
#include "tools/gen/registry.hpp"

namespace gen {

namespace {

// Planted error entries of one block: the message, the code its text opens with, how often.
struct PlantedRun {
  PlantedError error;
  const char* code;
  std::size_t count;
};

// Controller 0 tells of loop errors around a battery alarm and its recovery; controller 1 of a
// drive that is not ready.
const std::vector<PlantedRun> kBlock0Messages = {
    {{0x0201}, "W03000", 1}, {{0x0401}, "RA1000", 4}, {{0x0101}, "I00300", 2}};
const std::vector<PlantedRun> kBlock1Messages = {{{0x03C2}, "H40100", 3}};

// Controller 0's drive control sees frame time-outs at drive CDEV 2, RDEV 1, and its MPU a
// cache error; controller 1 sees no failure.
struct ObstacleRun {
  PlantedObstacle obstacle;
  std::size_t count;
};
const std::vector<ObstacleRun> kBlock0Obstacles = {{{0x04, 0x01, 0x06, 2, 1}, 5}, {{0x40, 0x05, 0x03}, 1}};
const std::vector<ObstacleRun> kNoObstacles = {};

// What one storied trace block carries.
struct BlockTale {
  const std::vector<PlantedRun>* messages;
  const std::vector<ObstacleRun>* obstacles;
};
constexpr BlockTale kTale0 = {&kBlock0Messages, &kBlock0Obstacles};
constexpr BlockTale kTale1 = {&kBlock1Messages, &kNoObstacles};
const std::vector<PlantedRun> kNoMessages = {};
constexpr BlockTale kQuietTale = {&kNoMessages, &kNoObstacles};

BlockStory story_of(const BlockTale& tale, HardFlag hard) {
  BlockStory story;
  story.hard = hard;
  story.errors.emplace();
  for (const PlantedRun& run : *tale.messages) story.errors->insert(story.errors->end(), run.count, run.error);
  story.obstacles.emplace();
  for (const ObstacleRun& run : *tale.obstacles) story.obstacles->insert(story.obstacles->end(), run.count, run.obstacle);
  return story;
}

// Writes the folder's files as they are put and keeps the facts about them.
class FolderWriter {
 public:
  explicit FolderWriter(std::string root) : root_(std::move(root)) {}

  void input(const std::string& path, const Bytes& bytes, const char* kind, const char* generation = "") {
    if (write(path, bytes)) facts_.inputs.push_back({path, kind, generation});
  }
  void unrecognised(const std::string& path, const Bytes& bytes) {
    if (write(path, bytes)) facts_.unrecognised.push_back(path);
  }
  void ignored(const std::string& path, const Bytes& bytes) {
    if (write(path, bytes)) facts_.ignored.push_back(path);
  }
  // Every file of the set, all of one kind, under folder prefix ("" or "sub/").
  void inputs(const std::string& prefix, const FileSet& files, const char* kind, const char* generation = "") {
    for (const NamedFile& file : files) input(prefix + file.name, file.bytes, kind, generation);
  }

  // The facts of a storied block of the dump.
  void tale(const std::string& dump, int block, const BlockTale& tale) {
    for (const PlantedRun& run : *tale.messages) facts_.messages.push_back({dump, block, run.code, run.count});
    for (const ObstacleRun& run : *tale.obstacles) {
      facts_.planted_obstacles.push_back({dump, block, run.obstacle, run.count});
      facts_.obstacles = true;
    }
  }

  TriageFolder& facts() { return facts_; }
  bool ok() const { return ok_; }

 private:
  bool write(const std::string& path, const Bytes& bytes) {
    const std::filesystem::path full = std::filesystem::path(root_) / path;
    std::error_code error;
    std::filesystem::create_directories(full.parent_path(), error);
    if (!write_file(full.string(), bytes)) {
      std::fprintf(stderr, "%s : cannot write\n", full.string().c_str());
      ok_ = false;
      return false;
    }
    return true;
  }

  std::string root_;
  TriageFolder facts_;
  bool ok_ = true;
};

Bytes cut_to(Bytes bytes, std::size_t size) {
  bytes.resize(std::min(bytes.size(), size));
  return bytes;
}

// A named file of the set, cut to size.
FileSet with_cut(FileSet files, const std::string& name, std::size_t size) {
  for (NamedFile& file : files) {
    if (file.name == name) file.bytes = cut_to(std::move(file.bytes), size);
  }
  return files;
}

// The web dump of the story; cut_at, when set, ends it there.
void put_web_dump(FolderWriter& out, const std::string& prefix, HardFlag hard, Random& random,
                  std::optional<std::size_t> cut_at = std::nullopt) {
  Bytes dump = web_dump("CACHE00", {story_of(kTale0, hard), story_of(kTale1, hard)}, random);
  if (cut_at) dump = cut_to(std::move(dump), *cut_at);
  out.input(prefix + "CACHE00.DMP", dump, "web-dump");
  out.tale(prefix + "CACHE00.DMP", 0, kTale0);
  out.tale(prefix + "CACHE00.DMP", 1, kTale1);
  out.facts().hard_flags.push_back({prefix + "CACHE00.DMP", hard});
}

const char* fd_kind(const std::string& name) {
  if (name.rfind("TRC", 0) == 0) return "fd-trace-block";
  if (name.rfind("GIJI", 0) == 0) return "fd-giji-block";
  return "fd-message-dump";
}

void put_fd_dump(FolderWriter& out, const std::string& prefix, Random& random, bool damaged = false) {
  FileSet files = fd_dump_files({story_of(kTale0, HardFlag::clear), story_of(kTale1, HardFlag::clear)}, random);
  // A block file that ends inside its second ring: the splitter cannot read the next header.
  if (damaged) files = with_cut(std::move(files), "TRC00.DMP", 20000);
  for (const NamedFile& file : files) out.input(prefix + file.name, file.bytes, fd_kind(file.name));
  out.tale(prefix + "TRC00.DMP", 0, kTale0);
  out.tale(prefix + "TRC10.DMP", 1, kTale1);
  out.facts().hard_flags.push_back({prefix + "TRC00.DMP", HardFlag::clear});
}

// TRAC0.DMP tells messages only; the obstacles lie in TRAC1.DMP, which a plain automatic
// split never cuts.
void put_trac_dumps(FolderWriter& out, const std::string& prefix, Random& random, bool damaged = false) {
  const BlockTale trac0_tale = {&kBlock0Messages, &kNoObstacles};
  const BlockTale trac1_tale = {&kBlock1Messages, &kBlock0Obstacles};
  const std::array<std::array<BlockStory, 2>, 2> stories = {
      {{story_of(trac0_tale, HardFlag::flagged), story_of(kQuietTale, HardFlag::flagged)},
       {story_of(trac1_tale, HardFlag::flagged), story_of(kQuietTale, HardFlag::flagged)}}};
  FileSet files = trac_dump_files(0, stories, random);
  // Only the first block of TRAC0.DMP: the second block's read fails.
  if (damaged) files = with_cut(std::move(files), "TRAC0.DMP", trace_block_bytes);
  out.inputs(prefix, files, "auto-trace-dump");
  out.tale(prefix + "TRAC0.DMP", 0, trac0_tale);
  out.tale(prefix + "TRAC1.DMP", 0, trac1_tale);
  out.facts().hard_flags.push_back({prefix + "TRAC0.DMP", HardFlag::flagged});
  out.facts().hard_flags.push_back({prefix + "TRAC1.DMP", HardFlag::flagged});
}

void put_loop_dumps(FolderWriter& out, const std::string& prefix, bool one_path, Random& random, bool damaged = false) {
  FileSet files = loop_dump_files(one_path, random);
  // Each file ends inside the back-end error area.
  if (damaged) {
    for (NamedFile& file : files) file.bytes = cut_to(std::move(file.bytes), kLoopAreaOffset + 100);
  }
  out.inputs(prefix, files, "backend-error-area");
  out.facts().loop_suspects = !damaged;
}

EarlySampleSet early_set(bool second, std::uint32_t rings) {
  EarlySampleSet set;
  set.second_generation = second;
  set.rings = rings;
  return set;
}

void put_early_traces(FolderWriter& out, const std::string& prefix, bool second, std::uint32_t rings,
                      std::uint32_t seed) {
  out.inputs(prefix, early_sample_files(early_set(second, rings), seed), "early-trace", second ? "second" : "first");
  if (rings >= 12) out.facts().obstacles = true;  // rings 10 and 11 are "cN-fail" rings
}

void put_cut_areas(FolderWriter& out, Random& random, bool damaged = false) {
  FileSet files = trace_sample_files(common::Storage::word_swapped, random);
  if (damaged) {
    files = with_cut(std::move(files), "s1host.00", 16 + 10);  // the ring ends inside its first entry
    files = with_cut(std::move(files), "s1err.01", 8);         // the header itself is cut
  }
  out.inputs("", files, "trace-area");
  for (const char* name : {"s1hard.00", "s1hard.01"}) {
    MemoryImage hard(hard_area_bytes, common::Storage::word_swapped);
    write_hard_area(hard, 0, HardFlag::flagged, random);
    out.input(name, hard.bytes(), "hardware-status");
  }
  out.facts().hard_flags.push_back({"s1hard.00", HardFlag::flagged});
  out.facts().obstacles = true;  // the s1fail rings hold obstacle entries
}

void put_archives(FolderWriter& out, Random& random, bool damaged = false) {
  const Bytes dump = web_dump("CACHE00", {story_of(kTale0, HardFlag::clear), story_of(kTale1, HardFlag::clear)}, random);
  FileSet archives = archive_files("CACHE00", 3, dump);
  // The second archive ends inside its member's data.
  if (damaged) archives = with_cut(std::move(archives), "CACHE0002.lzh", 1000);
  out.inputs("", archives, "lha-archive");
  out.tale("CACHE00.DMP", 0, kTale0);
  out.tale("CACHE00.DMP", 1, kTale1);
  out.facts().hard_flags.push_back({"CACHE00.DMP", HardFlag::clear});
}

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Several dumps at the top and one folder down, files the triage must not take for dumps, and
// a dump two folders down that it must not see.
void put_mixed(FolderWriter& out, Random& random, std::uint32_t seed) {
  put_web_dump(out, "", HardFlag::flagged, random);
  put_loop_dumps(out, "", false, random);
  put_fd_dump(out, "fd/", random);
  put_trac_dumps(out, "auto/", random);
  put_early_traces(out, "early/", true, 12, seed);
  out.unrecognised("notes.txt", text_bytes("dumps taken 2026-12-22 after the alarm\n"));
  out.unrecognised("fake.lzh", text_bytes("not an archive at all\n"));
  out.unrecognised("auto/CACHE01.DMP", Bytes(4096, 0x5A));  // a web dump's name, but no record chain
  out.ignored("deep/inner/VRS", loop_dump_files(false, random).front().bytes);
}

struct KindRow {
  TriageFolderKind kind;
  std::function<void(FolderWriter&, Random&, std::uint32_t seed)> write;
  std::vector<std::string> failing_programs;
};

// The web dump's first trace block starts 9967360 bytes into the cache image: cut 20000 bytes
// after that, inside the first ring, the splitter meets the end of the file at the next ring
// header, and the automatic-dump areas, further on, are gone.
constexpr std::size_t kDamagedWebSize = cache_trace_block + 20000;

const std::vector<KindRow>& kind_rows() {
  static const std::vector<KindRow> rows = {
      {{"web", "CACHE00.DMP, flagged hardware status, planted errors and obstacles"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_web_dump(out, "", HardFlag::flagged, random); },
       {}},
      {{"fd", "floppy dump with planted errors and obstacles, clear hardware status"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_fd_dump(out, "", random); },
       {}},
      {{"trac", "TRAC0.DMP with errors, TRAC1.DMP with the obstacles"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_trac_dumps(out, "", random); },
       {}},
      {{"archives", "the web dump of the story in three archived pieces"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_archives(out, random); },
       {}},
      {{"areas", "ctlfdump.00 and ctlfdump.01"},
       [](FolderWriter& out, Random& random, std::uint32_t) { out.inputs("", area_dump_files(random), "area-dump"); },
       {}},
      {{"vrs", "VRS0.DMP, VRS1.DMP and VRS with known loop suspects"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_loop_dumps(out, "", false, random); },
       {}},
      {{"vrs-one-path", "the same for the one-path model"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_loop_dumps(out, "", true, random); },
       {}},
      {{"cut", "trace area files already cut, with flagged s1hard files"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_cut_areas(out, random); },
       {}},
      {{"early-first", "early trace files of the first generation"},
       [](FolderWriter& out, Random&, std::uint32_t seed) { put_early_traces(out, "", false, 16, seed); },
       {}},
      {{"early-second", "early trace files of the second generation"},
       [](FolderWriter& out, Random&, std::uint32_t seed) { put_early_traces(out, "", true, 16, seed); },
       {}},
      {{"mixed", "several kinds, subfolders, files that are no dump"},
       [](FolderWriter& out, Random& random, std::uint32_t seed) { put_mixed(out, random, seed); },
       {}},
      {{"damaged-web", "the web dump cut inside its first trace block"},
       [](FolderWriter& out, Random& random, std::uint32_t) {
         put_web_dump(out, "", HardFlag::flagged, random, kDamagedWebSize);
       },
       {"dumpcarve", "autocarve"}},
      {{"damaged-fd", "TRC00.DMP cut inside its second ring"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_fd_dump(out, "", random, true); },
       {"dumpcarve"}},
      {{"damaged-trac", "TRAC0.DMP holding its first block only"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_trac_dumps(out, "", random, true); },
       {"dumpcarve"}},
      {{"damaged-archives", "the second archive cut inside its data"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_archives(out, random, true); },
       {"packjoin"}},
      {{"damaged-areas", "ctlfdump.00 cut inside its directory"},
       [](FolderWriter& out, Random& random, std::uint32_t) {
         out.inputs("", with_cut(area_dump_files(random), "ctlfdump.00", 100), "area-dump");
       },
       {"autocarve"}},
      {{"damaged-vrs", "VRS files that end inside the back-end error area"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_loop_dumps(out, "", false, random, true); },
       {"loopdiag"}},
      {{"damaged-cut", "s1host.00 cut inside its ring, s1err.01 inside its header"},
       [](FolderWriter& out, Random& random, std::uint32_t) { put_cut_areas(out, random, true); },
       {"ringview"}},
      {{"damaged-early", "c0-hcmd.00 cut inside its header"},
       [](FolderWriter& out, Random&, std::uint32_t seed) {
         FileSet files = with_cut(early_sample_files(early_set(false, 16), seed), "c0-hcmd.00", 8);
         for (const NamedFile& file : files) {
           out.input(file.name, file.bytes, "early-trace", file.name == "c0-hcmd.00" ? "unknown" : "first");
         }
         out.facts().obstacles = true;
       },
       {"ringweave"}},
  };
  return rows;
}

int triage_folder_command(const std::string& folder, std::uint32_t seed, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "triage-folder : FOLDER KIND, KIND one of:\n");
    for (const TriageFolderKind& kind : triage_folder_kinds()) std::fprintf(stderr, "  %-17s %s\n", kind.name, kind.help);
    return 1;
  }
  return write_triage_folder(args[0], folder, seed) ? 0 : 1;
}

const Registration reg{"triage-folder", "KIND: a dump folder of one kind with known findings (no KIND lists them)",
                       &triage_folder_command};

}  // namespace

const std::vector<TriageFolderKind>& triage_folder_kinds() {
  static const std::vector<TriageFolderKind> kinds = [] {
    std::vector<TriageFolderKind> list;
    for (const KindRow& row : kind_rows()) list.push_back(row.kind);
    return list;
  }();
  return kinds;
}

std::optional<TriageFolder> write_triage_folder(const std::string& kind, const std::string& folder,
                                                std::uint32_t seed) {
  const auto& rows = kind_rows();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const KindRow& r) { return kind == r.kind.name; });
  if (row == rows.end()) {
    std::fprintf(stderr, "triage-folder : no kind %s\n", kind.c_str());
    return std::nullopt;
  }
  FolderWriter out(folder);
  Random random(seed);
  row->write(out, random, seed);
  if (!out.ok()) return std::nullopt;
  out.facts().failing_programs = row->failing_programs;
  return std::move(out.facts());
}

}  // namespace gen
