// ringweave as a whole: one run on a command line, in a working folder, on given streams.
#pragma once

#include <functional>
#include <memory>

#include "common/program.hpp"
#include "ringweave/listing_sink.hpp"
#include "ringweave/run_settings.hpp"

namespace ringweave {

// args[0] is the program name. Messages go to io.err, the listing to io.out or the -o file.
int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder);

extern const common::Program kProgram;

// The sink of one run's merge, made once the options are read: report is where the listing
// goes (standard output or the -o file), settings what the options set.
using SinkMaker = std::function<std::unique_ptr<ListingSink>(common::Output& report, const RunSettings& settings)>;

// The command line run exactly as run runs it (banner, messages, -o files, exit status), but its
// merge goes into the sink that make_sink makes instead of the listing or its JSON Lines: how
// a tool linking this library gets ringweave's merge, once, in any form.
int run_into(const common::Arguments& args, common::Streams& io, const common::Folder& folder,
             const SinkMaker& make_sink);

}  // namespace ringweave
