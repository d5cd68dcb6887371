// The files of each kind of sample dump, as the commands write them into a folder; the triage
// folders put several of them together.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/byte_order.hpp"
#include "tools/gen/bytes.hpp"
#include "tools/gen/early_trace.hpp"
#include "tools/gen/random.hpp"
#include "tools/gen/web_dump.hpp"

namespace gen {

// Floppy dump of one source: TRC00.DMP, GIJI0000.DMP, TRC10.DMP, GIJI1000.DMP, LCD000.dmp,
// MSG0000.dmp and MSG1000.dmp; stories[b] tells trace block b.
FileSet fd_dump_files(const std::array<BlockStory, 2>& stories, Random& random);

// Automatic trace dumps TRACs.DMP for s = first_source .. 1, each two trace blocks of
// controller s back to back; stories[s][b] tells block b of source s.
FileSet trac_dump_files(int first_source, const std::array<std::array<BlockStory, 2>, 2>& stories, Random& random);

// Area dumps ctlfdump.00 and ctlfdump.01.
FileSet area_dump_files(Random& random);

// VRS, VRS0.DMP and VRS1.DMP with the back-end error area of the two-path or one-path story.
FileSet loop_dump_files(bool one_path, Random& random);

// Trace dump files of all 25 kinds for both controllers, named s1host.00 and the like.
FileSet trace_sample_files(common::Storage storage, Random& random);

// Early trace rings of both controllers, named c0-hcmd.00 and the like.
FileSet early_sample_files(const EarlySampleSet& set, std::uint32_t seed);

// The dump cut into `pieces` numbered pieces PREFIXnn.DMP, each in its own archive PREFIXnn.lzh;
// empty when a name does not fit an archive header.
FileSet archive_files(const std::string& prefix, std::size_t pieces, const Bytes& dump);

}  // namespace gen
