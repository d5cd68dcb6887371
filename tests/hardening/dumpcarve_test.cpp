// dumpcarve on damaged FD, web and automatic trace dumps: cut at area, record and block
// boundaries, ring headers and record lengths at their limits.
#include <gtest/gtest.h>

#include "tests/hardening/bad_input.hpp"

namespace hardening {
namespace {

constexpr std::uint64_t kHeaderSize = 16;
constexpr std::uint64_t kTraceBlockSize = 1534288;
constexpr std::size_t kTraceRings = 18;  // the headered areas that open a trace block

// Reads four bytes with the least significant first, so 10 27 00 00 gives 0x2710. The caller must
// ensure that offset + 4 lies within bytes, as nothing is checked here. The 64-bit result lets
// ring_starts multiply two words without overflow.
std::uint64_t word_at(const std::string& bytes, std::uint64_t offset) {
  std::uint64_t value = 0;
  // Goes from the highest byte down. The cast keeps a byte of 0x80 or more from being
  // sign-extended over the bits already gathered.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

// Where each ring of a trace block starts, as its headers chain them.
std::vector<std::uint64_t> ring_starts(const std::string& block) {
  std::vector<std::uint64_t> starts;
  std::uint64_t at = 0;
  // Stops early when the next header would not fit, so a short or broken block gives fewer than
  // kTraceRings starts; callers that index the result depend on its size.
  for (std::size_t i = 0; i < kTraceRings && at + kHeaderSize <= block.size(); ++i) {
    starts.push_back(at);
    // The next header follows this one's 16 bytes and its entries, whose total size is the product
    // of the words at 4 and 8. With words 32 and 100, the next ring starts 16 + 3200 = 3216 bytes
    // further on.
    at += kHeaderSize + word_at(block, at + 4) * word_at(block, at + 8);
  }
  return starts;
}

BadInput fd_input() {
  // The generated set is shared between calls, so the input takes a copy that a case can damage
  // freely.
  const Files& dump = generated({"fd-dump"});
  return {"intact FD dump", dump, {"-f"}, "", ""};
}

void run_all(const std::vector<BadInput>& cases) {
  for (const BadInput& bad : cases) expect_survives("dumpcarve", bad);
}

TEST(DumpcarveBadInput, DamagedFdBlocks) {
  const BadInput good = fd_input();
  std::vector<BadInput> cases;
  const std::string& block = good.files.at("TRC00.DMP");
  const std::vector<std::uint64_t> starts = ring_starts(block);
  // The indexing below reaches starts[kTraceRings - 1], so a chain that ends early must stop the
  // test here.
  ASSERT_EQ(starts.size(), kTraceRings);
  std::vector<std::uint64_t> boundaries;
  // Takes the first two rings and the last. As add_file_damages also cuts one byte before each
  // boundary, ring 0 alone gives files of 7, 8, 15 and 16 bytes.
  for (const std::size_t ring : {std::size_t{0}, std::size_t{1}, kTraceRings - 1}) {
    boundaries.push_back(starts[ring] + 8);  // inside the header
    boundaries.push_back(starts[ring] + kHeaderSize);
  }
  // Must come last, because add_file_damages takes the final boundary as the end of what the
  // program reads.
  boundaries.push_back(kTraceBlockSize);
  add_file_damages(cases, good, "TRC00.DMP", boundaries, "");
  // Unlike the cuts above, these cover all the rings and demand the read error: 8 of the header's
  // 16 bytes are left each time.
  for (const std::uint64_t start : starts) {
    BadInput header_cut = good;
    header_cut.name = "TRC00.DMP cut inside the ring header at " + std::to_string(start);
    header_cut.files["TRC00.DMP"] = cut(block, start + 8);
    header_cut.expect = "TRC READ ERR\n";
    cases.push_back(header_cut);
  }
  add_file_damages(cases, good, "TRC10.DMP", {kHeaderSize, kTraceBlockSize}, "");
  add_file_damages(cases, good, "GIJI0000.DMP", {kHeaderSize, good.files.at("GIJI0000.DMP").size()}, "");
  // The single boundary leaves files of 16 and 15 bytes, beside the whole-file damages.
  for (const char* name : {"MSG0000.dmp", "LCD000.dmp"}) add_file_damages(cases, good, name, {16}, "");
  run_all(cases);
}

TEST(DumpcarveBadInput, RingHeadersAtTheirLimits) {
  const BadInput good = fd_input();
  const std::string& block = good.files.at("TRC00.DMP");
  const std::vector<std::uint64_t> starts = ring_starts(block);
  std::vector<BadInput> cases;
  for (const std::size_t ring : {std::size_t{0}, std::size_t{1}}) {
    // These are the two words that ring_starts multiplies to find the next ring. Two rings, two
    // words and four values make 16 cases, each with one word changed in a fresh copy of the
    // block.
    for (const std::uint64_t field : {4, 8}) {
      for (const std::uint32_t value : kFieldValues) {
        BadInput bad = good;
        bad.name = "ring " + std::to_string(ring) + " word " + std::to_string(field) + " = " + std::to_string(value);
        bad.files["TRC00.DMP"] = with_word(block, starts[ring] + field, value, true);
        // Every area's line opens with its name, the all-0xFF word included.
        bad.expect = (ring == 0 ? "s1inter.00 : " : "s1host.00 : ");
        // Appended to the area's name, so the error must follow directly on that line. For the
        // other values only the opening of the line is required.
        if (value == 0xFFFFFFFF) bad.expect += "ENTORY SIZE or ENTORY COUNT ERR\n";
        cases.push_back(bad);
      }
    }
  }
  run_all(cases);
}

// The record boundaries of a web dump's chain: prefix, body and data of each record.
std::vector<std::uint64_t> record_boundaries(const std::string& dump) {
  std::vector<std::uint64_t> boundaries;
  std::uint64_t at = 0;
  // A record opens with five bytes: "MM", two hexadecimal digits of body length and one more byte.
  // The size test comes first, because compare throws when at is past the end, as it can be after
  // a data length that overruns the dump.
  while (at + 5 <= dump.size() && dump.compare(at, 2, "MM") == 0) {
    const std::uint64_t body = std::stoul(dump.substr(at + 2, 2), nullptr, 16);
    const std::string text = dump.substr(at + 5, body);
    // With no space at all, the inner find gives npos, and npos + 1 wraps to 0; the outer search
    // then also finds nothing, and the check below ends the chain.
    const std::size_t second_space = text.find(' ', text.find(' ') + 1);
    // Ensures at least one character where the data length is read; without it substr or stoull
    // could throw.
    if (second_space == std::string::npos || second_space + 3 >= text.size()) break;
    // The hexadecimal data length begins three characters after the second space, so two
    // characters between them are skipped.
    const std::uint64_t data = std::stoull(text.substr(second_space + 3), nullptr, 16);
    boundaries.insert(boundaries.end(), {at, at + 5, at + 5 + body});
    // With body length 1C and data length 200, both hexadecimal, the next record starts 5 + 28 +
    // 512 = 545 bytes further on.
    at += 5 + body + data;
  }
  return boundaries;
}

TEST(DumpcarveBadInput, DamagedWebDumps) {
  const BadInput good{"intact web dump", generated({"web-dump"}), {"-w"}, "", ""};
  const std::string& dump = good.files.at("CACHE00.DMP");
  std::vector<std::uint64_t> boundaries = record_boundaries(dump);
  // Guards back() below, and also proves that the first record parsed, which the search for its
  // data length further down relies on.
  ASSERT_FALSE(boundaries.empty());
  boundaries.push_back(boundaries.back() + kTraceBlockSize);  // inside the cache record's data
  std::vector<BadInput> cases;
  add_file_damages(cases, good, "CACHE00.DMP", boundaries, "");
  // Only the two length digits change, so the file keeps its size while the stated body no longer
  // matches the text. 0xFF is the largest length that two digits can hold.
  for (const std::uint32_t length : {0u, 1u, 0xFFu}) {
    BadInput bad = good;
    bad.name = "first body length " + std::to_string(length);
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", length);
    bad.files["CACHE00.DMP"].replace(2, 2, digits);
    cases.push_back(bad);
  }
  // The first record with another data length; its body length follows the new digits.
  const std::uint64_t body = std::stoul(dump.substr(2, 2), nullptr, 16);
  const std::string text = dump.substr(5, body);
  // The same position that record_boundaries reads the data length from. No check for a missing
  // space is needed, since that function has already accepted this record.
  const std::size_t digits_at = text.find(' ', text.find(' ') + 1) + 3;
  for (const std::uint32_t length : kFieldValues) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%X", length);
    // Whatever followed the old digits in the body is dropped, so the new data length ends it.
    const std::string new_body = text.substr(0, digits_at) + digits;
    char body_length[3];
    // The digits are not padded, so the body's length varies with the value and has to be
    // recomputed. If digits_at were 20, "0" would give 21 ("15") and "7FFFFFFF" would give 28
    // ("1C"). This keeps the prefix consistent and leaves the data length as the only false field.
    std::snprintf(body_length, sizeof body_length, "%02X", static_cast<unsigned>(new_body.size()));
    BadInput bad = good;
    bad.name = "first data length " + std::to_string(length);
    // Replaces the old prefix and body and keeps the prefix's fifth byte. The data behind them is
    // unchanged but may shift, as the new body can differ in length.
    bad.files["CACHE00.DMP"].replace(0, 5 + body, "MM" + std::string(body_length) + dump[4] + new_body);
    cases.push_back(bad);
  }
  BadInput not_hex = good;
  not_hex.name = "body length not hexadecimal";
  not_hex.files["CACHE00.DMP"].replace(2, 2, "zz");
  cases.push_back(not_hex);
  run_all(cases);
}

TEST(DumpcarveBadInput, DamagedAutomaticTraceDumps) {
  const BadInput good{"intact automatic trace dumps", generated({"trac-dump"}), {"-z"}, "", ""};
  std::vector<BadInput> cases;
  // The program reads two blocks, 3068576 bytes. A file cut there counts as whole, while cuts at
  // 3068575, 1534288 and 1534287 must give the read error.
  add_file_damages(cases, good, "TRAC0.DMP", {kTraceBlockSize, 2 * kTraceBlockSize},
                   "TRAC0.DMP : read error\n");
  cases.push_back(without(good, {"TRAC0.DMP", "TRAC1.DMP"}, "Auto dump trace data file open error\n"));
  // Each word replaces "-f" on an intact FD dump, so the option is the only thing wrong. No
  // particular output is required.
  for (const char* option : {"-x", "-", "-ww", "-w\n", "-W;ls"}) {
    BadInput bad = fd_input();
    bad.name = std::string("option ") + option;
    bad.args = {option};
    cases.push_back(bad);
  }
  run_all(cases);
}

// The area files of both blocks of a trace block and, for a full run, of the GIJI blocks and
// the listing files.
std::vector<std::string> outputs_of_a_run(bool full) {
  static const char* const kTraceAreas[] = {
      "s1inter", "s1host", "s1drv",   "s1module", "s1job",   "s1ssb",   "s1err",   "s1fail",   "s1down",   "s1luc",
      "s1link",  "s1fend", "s1onope", "s1bobs",   "s1blink", "s1bmodu", "s1fcint", "s1fcmodu", "s1detach", "s1hard"};
  static const char* const kGijiAreas[] = {"s1gijif", "s1premf", "s1easyf", "s1beasyf", "s1preof"};
  std::vector<std::string> names;
  // The 20 trace areas under two suffixes give 40 names. A full run adds 10 GIJI names and three
  // listings, 53 in all.
  for (const char* suffix : {".00", ".01"}) {
    for (const char* area : kTraceAreas) names.push_back(area + std::string(suffix));
    if (!full) continue;
    for (const char* area : kGijiAreas) names.push_back(area + std::string(suffix));
  }
  if (full) names.insert(names.end(), {"MSGCOM.TXT", "C0-MSG.TXT", "C1-MSG.TXT"});
  return names;
}

BadInput web_input() { return {"intact web dump", generated({"web-dump"}), {"-w"}, "", ""}; }
BadInput trac_input() { return {"intact automatic trace dumps", generated({"trac-dump"}), {"-z"}, "", ""}; }

// The FD dump with source digit 1: TRC01.DMP, TRC11.DMP, GIJI0100.DMP, GIJI1100.DMP.
BadInput fd_input_of_digit_1() {
  BadInput input = fd_input();
  input.name = "intact FD dump of digit 1";
  for (const auto& [from, to] : {std::pair<const char*, const char*>{"TRC00.DMP", "TRC01.DMP"},
                                 {"TRC10.DMP", "TRC11.DMP"},
                                 {"GIJI0000.DMP", "GIJI0100.DMP"},
                                 {"GIJI1000.DMP", "GIJI1100.DMP"}}) {
    // The copy is made before the old name is erased, so only the digit 1 name remains. Adding a
    // map entry leaves the source entry valid, and at() throws if the generator did not write that
    // file.
    input.files[to] = input.files.at(from);
    input.files.erase(from);
  }
  return input;
}

// Links planted at output names, as an archive may leave them, are replaced: the run still
// reaches its end, and neither a dump it reads nor a file outside the folder is written.
TEST(DumpcarveHostileFolder, LinksAtEveryOutputName) {
  std::vector<BadInput> cases;
  BadInput fd = fd_input();
  // Names the last file in the full list, so a run that stops early at a planted link fails the
  // case.
  fd.expect = "C1-MSG.TXT : Complete\n";
  add_links_at(cases, fd, outputs_of_a_run(true));
  BadInput web = web_input();
  web.expect = "C1-MSG.TXT : Complete\n";
  add_links_at(cases, web, outputs_of_a_run(true));
  BadInput trac = trac_input();
  trac.expect = "s1hard.01 : Complete\n";
  // With "-z" these block files are outputs too, so links are planted at their names as well as at
  // the area files, 44 names in all.
  std::vector<std::string> split_outputs = {"TRC00.DMP", "TRC10.DMP", "TRC01.DMP", "TRC11.DMP"};
  for (const std::string& name : outputs_of_a_run(false)) split_outputs.push_back(name);
  add_links_at(cases, trac, split_outputs);
  run_all(cases);
}

// A FIFO at an input name reads as an empty dump at once: the read error of that input, or
// the silent end an empty block 1 has.
TEST(DumpcarveHostileFolder, FifoAtEveryFixedInputName) {
  const BadInput fd = fd_input();
  const BadInput digit_1 = fd_input_of_digit_1();
  const BadInput web = web_input();
  const BadInput trac = trac_input();
  // For LCD, MSG and CACHE files, the first name is also taken away so that the FIFO stands at the
  // alternative one; both must give the same error. A FIFO in place of a second block instead
  // expects the "Complete" line of the first block's last area: s1hard.00 for TRC, s1preof.00 for
  // GIJI.
  const std::vector<BadInput> cases = {
      with_fifo(fd, "TRC00.DMP", "TRC READ ERR\n"),
      with_fifo(fd, "TRC10.DMP", "s1hard.00 : Complete\n"),
      with_fifo(fd, "GIJI0000.DMP", "TRC READ ERR\n"),
      with_fifo(fd, "GIJI1000.DMP", "s1preof.00 : Complete\n"),
      with_fifo(digit_1, "TRC01.DMP", "TRC READ ERR\n"),
      with_fifo(digit_1, "TRC11.DMP", "s1hard.00 : Complete\n"),
      with_fifo(digit_1, "GIJI0100.DMP", "TRC READ ERR\n"),
      with_fifo(digit_1, "GIJI1100.DMP", "s1preof.00 : Complete\n"),
      with_fifo(fd, "LCD000.dmp", "LCDx00.dmp : read error\n"),
      with_fifo(without(fd, {"LCD000.dmp"}, ""), "LCD100.dmp", "LCDx00.dmp : read error\n"),
      with_fifo(fd, "MSG0000.dmp", "MSG0x00.dmp : read error\n"),
      with_fifo(without(fd, {"MSG0000.dmp"}, ""), "MSG0100.dmp", "MSG0x00.dmp : read error\n"),
      with_fifo(fd, "MSG1000.dmp", "MSG1x00.dmp : read error\n"),
      with_fifo(without(fd, {"MSG1000.dmp"}, ""), "MSG1100.dmp", "MSG1x00.dmp : read error\n"),
      with_fifo(web, "CACHE00.DMP", "CACHE0x.dmp : read error\n"),
      with_fifo(without(web, {"CACHE00.DMP"}, ""), "CACHE01.DMP", "CACHE0x.dmp : read error\n"),
      with_fifo(trac, "TRAC0.DMP", "TRAC0.DMP : read error\n"),
      with_fifo(trac, "TRAC1.DMP", "TRAC1.DMP : read error\n"),
  };
  run_all(cases);
}

}  // namespace
}  // namespace hardening
