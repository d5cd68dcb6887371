// What a file of a dump folder is taken for, from its name and, where the name is not enough,
// from its first bytes.
#include "triage/recognition.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/gen/early_trace.hpp"
#include "tools/gen/lha_archive.hpp"
#include "tools/gen/trace_files.hpp"
#include "tools/gen/web_dump.hpp"

namespace {

using triage::Generation;
using triage::InputKind;

gen::Bytes text(const std::string& s) { return gen::Bytes(s.begin(), s.end()); }

// A current-generation ring of four 32-byte entries; spare is the header's last word.
gen::Bytes current_ring(common::Storage storage, std::uint32_t spare = 0) {
  gen::TraceFile file(storage, 0x01000000, 4, 32);
  file.header(0x01000000, 4, 32, spare);
  file.head(0, {7, 3600000, 1, 'S', 2});
  return file.bytes();
}

gen::Bytes early_ring(bool second, bool prefix, std::uint32_t write_position) {
  gen::EarlyTraceLayout layout;
  layout.second_generation = second;
  layout.dump_prefix = prefix;
  layout.oldest_entry_address = 0x01000000;
  layout.entry_count = 4;
  layout.entry_size = 32;
  layout.write_position = write_position;
  return gen::EarlyTraceImage(layout).bytes();
}

gen::Bytes web_dump(const std::string& junk_before = "") {
  gen::Bytes bytes = text(junk_before);
  const gen::Bytes record = gen::web_record("CACHE00", gen::Bytes(64, 0));
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

gen::Bytes cut(gen::Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

triage::FileHead head_of(const gen::Bytes& bytes) {
  triage::FileHead head;
  head.size = bytes.size();
  head.bytes.assign(bytes.begin(), bytes.begin() + static_cast<long>(std::min(bytes.size(), triage::kHeadSize)));
  return head;
}

struct Case {
  const char* name;
  gen::Bytes bytes;
  std::optional<InputKind> kind;  // nothing: not recognised
  int controller = -1;
  const char* trace_kind = "";
  Generation generation = Generation::current;
  const char* reason = "";
};

TEST(Recognition, NamesAndContentsTellTheKind) {
  const gen::Bytes lha = gen::lha_archive({{"CACHE0001.DMP", gen::Bytes(100, 1)}});
  const std::vector<Case> cases = {
      {"CACHE00.DMP", web_dump(), InputKind::web_dump},
      {"cache01.dmp", web_dump(), InputKind::web_dump},
      // The chain may begin at the first "MM" of the file's first 255 bytes.
      {"CACHE00.DMP", web_dump("garbage"), InputKind::web_dump},
      {"CACHE00.DMP", text(std::string(300, 'x')), std::nullopt, -1, "", Generation::current,
       "named like a web dump, but no web record chain"},
      {"CACHE02.DMP", web_dump(), std::nullopt, -1, "", Generation::current, "name not known"},
      {"TRC10.DMP", {}, InputKind::fd_trace_block, 1},
      {"trc01.dmp", {}, InputKind::fd_trace_block, 0},
      // GIJI block files begin like the GIJI trace kind's "giji" prefix: the dump names go first.
      {"GIJI0100.DMP", {}, InputKind::fd_giji_block, 0},
      {"LCD100.dmp", {}, InputKind::fd_message_dump},
      {"MSG1100.DMP", {}, InputKind::fd_message_dump, 1},
      {"TRAC1.DMP", {}, InputKind::auto_trace_dump, 1},
      {"TRAC2.DMP", {}, std::nullopt, -1, "", Generation::current, "name not known"},
      {"CTLFDUMP.01", {}, InputKind::area_dump, 1},
      {"VRS", {}, InputKind::backend_error_area},
      {"vrs0.dmp", {}, InputKind::backend_error_area, 0},
      {"S1HARD.00", {}, InputKind::hardware_status, 0},
      {"s1detach.01", {}, InputKind::detach_area, 1},
      {"MSGCOM.TXT", {}, InputKind::message_listing},
      {"c1-msg.txt", {}, InputKind::message_listing, 1},
      {"dump01.lzh", lha, InputKind::lha_archive},
      {"DUMP02.LZH", lha, InputKind::lha_archive},
      {"dump03.lzh", text("this is no archive, just a name ending in lzh"), std::nullopt, -1, "", Generation::current,
       "named like an LHA archive, but no LHA header"},
      // Area files the splitter wrote are taken by name, a damaged one too, so that its step
      // reports the damage.
      {"s1host.00", current_ring(common::Storage::word_swapped), InputKind::trace_area, 0, "HCMDTRC"},
      {"s1err.01", cut(current_ring(common::Storage::word_swapped), 8), InputKind::trace_area, 1, "ERRTRC"},
      {"s1fcmodu.01", current_ring(common::Storage::big_endian), InputKind::trace_area, 1, "FCMODU"},
      {"svp.00", current_ring(common::Storage::word_swapped), InputKind::trace_area, 0, "SVPTRC"},
      {"svp.txt", text("service processor notes, nothing more"), std::nullopt, -1, "", Generation::current,
       "named like a trace file, but no trace header"},
      // Early rings: the generation comes from the header, behind the dump prefix in
      // second-generation ".00" files.
      {"c0-hcmd.00", early_ring(false, false, 6), InputKind::early_trace, 0, "HCMDTRC", Generation::first},
      {"c1-fail.01", early_ring(true, false, 6), InputKind::early_trace, 1, "OBSTRC", Generation::second},
      {"c0-hcmd.00", early_ring(true, true, 6), InputKind::early_trace, 0, "HCMDTRC", Generation::second},
      {"c0-luchg.00", early_ring(false, false, 6), InputKind::early_trace, 0, "LUCTRC", Generation::first},
      {"c0-hcmd.00", cut(early_ring(false, false, 6), 8), InputKind::early_trace, 0, "HCMDTRC", Generation::unknown},
      {"host.01", early_ring(false, false, 6), InputKind::early_trace, 1, "HCMDTRC", Generation::first},
      {"host.log", text("a log of the host side"), std::nullopt, -1, "", Generation::current,
       "named like a trace file, but no trace header"},
      // Names both generations' tables know: an early ring the controller wrote into, else a
      // current ring (whose header's last word the splitter leaves 0).
      {"hcmd.00", early_ring(false, false, 6), InputKind::early_trace, 0, "HCMDTRC", Generation::first},
      {"hcmd.00", current_ring(common::Storage::word_swapped), InputKind::trace_area, 0, "HCMDTRC"},
      {"err.01", current_ring(common::Storage::big_endian), InputKind::trace_area, 1, "ERRTRC"},
      {"interview.txt", text("questions for the customer"), std::nullopt, -1, "", Generation::current,
       "named like a trace file, but no trace header"},
      {"notes.txt", text("notes"), std::nullopt, -1, "", Generation::current, "name not known"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const triage::Recognition r = triage::recognise(c.name, head_of(c.bytes));
    ASSERT_EQ(r.recognised.has_value(), c.kind.has_value()) << r.reason;
    if (!c.kind) {
      EXPECT_EQ(r.reason, c.reason);
      continue;
    }
    EXPECT_EQ(triage::kind_name(r.recognised->kind), triage::kind_name(*c.kind));
    EXPECT_EQ(r.recognised->controller, c.controller);
    EXPECT_EQ(r.recognised->trace_kind, c.trace_kind);
    EXPECT_EQ(triage::generation_name(r.recognised->generation), triage::generation_name(c.generation));
  }
}

}  // namespace
