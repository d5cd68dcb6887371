/*
 * Turns one command line into a listing. The long options are taken first, then the encoding and
 * the stream for messages are settled, and only then are the letter options applied and the file
 * names collected. The names that open go to the merge as inputs, and one ListingSink receives
 * both the open failures and the merged listing, so text and JSON take the same path. One Settings
 * object is filled by the options and passed on by reference, since opening a file may still
 * change its storage.
 */
#include "ringview/run.hpp"

#include <span>

#include "ringview/json_listing.hpp"
#include "ringview/long_options.hpp"
#include "ringview/merge.hpp"
#include "ringview/options.hpp"
#include "ringview/text_listing.hpp"
#include "ringview/trace_kinds.hpp"

namespace ringview {
namespace {

constexpr std::string_view kHelp =
    "Usage : ringview [-ctse] [-pn] [--json] [--kind=LABEL,...] [--from=MS] [--to=MS]\n"
    "                 [--encoding=utf-8|cp932] trc_dmp_files\n"
    "  -c  : Hex code output mode(default:japanese output)\n"
    "  -t  : Time header not output mode\n"
    "  -s  : Sort by Total Number only mode\n"
    "  -e  : Big-endian storage from the start\n"
    "  -pn : Only the traces of power-on count n (also n1-n2, n1-, -n2; -p- merges every count as 255)\n"
    "  --json               : JSON Lines, an object per entry, power-on start and file message\n"
    "  --kind=LABEL,...     : Only the entries of these trace kinds (DCMDTRC, HCMDTRC, ERRTRC, ...)\n"
    "  --from=MS            : Only the entries of MS milliseconds or later\n"
    "  --to=MS              : Only the entries of MS milliseconds or earlier\n"
    "  --encoding=utf-8|cp932 : Japanese text as UTF-8 or as code page 932\n"
    "                         (default: DUMPSUITE_ENCODING, else cp932)\n"
    "  --help               : This text\n"
    "  --version            : The program's name and the suite's version\n";

// Opens the files in command-line order; each that fails is reported and left out.
std::vector<TraceInput> open_inputs(const std::vector<std::string>& files, Settings& settings,
                                    const common::Folder& folder, ListingSink& sink) {
  std::vector<TraceInput> inputs;
  for (const std::string& name : files) {
    const int kind = kind_from_file_name(name);
    // A name of no known kind keeps this failure; otherwise the result below replaces it, empty
    // when the file opened.
    std::optional<InputFailure> failure = InputFailure::name;
    TraceInput input;
    if (kind >= 0) {
      // Only files that opened count toward the limit of 64, so a name that fails uses up no
      // place.
      failure = inputs.size() < kMaxInputs ? open_trace_input(folder, name, kind, settings, input)
                                           : InputFailure::too_many;
    }
    if (failure) {
      sink.input_failed(name, *failure);
    } else {
      inputs.push_back(std::move(input));
    }
  }
  return inputs;
}

}  // namespace

const common::Program kProgram{"ringview", &run, kHelp, kExitOutputFailed};

int list_files(const std::vector<std::string>& files, Settings& settings, const common::Folder& folder,
               ListingSink& sink) {
  std::vector<TraceInput> inputs = open_inputs(files, settings, folder, sink);
  // With nothing open, as after a command line of letter options alone, the merge is skipped and
  // the status is still 0.
  if (inputs.empty()) return 0;
  return merge_inputs(sink, settings, inputs);
}

int run(const common::Arguments& args, common::Streams& io, const common::Folder& folder) {
  common::Arguments words = args;
  // front() and subspan(1) below need at least one word.
  if (words.empty()) words.emplace_back(kProgram.name);
  Settings settings;
  LongOptions options;
  const std::optional<LongOptionError> error = take_long_options(words, options, settings);
  // JSON is UTF-8 by itself; what is said about the command line then goes to standard error,
  // so that standard output holds JSON Lines alone.
  if (!options.json) io.out.set_encoding(options.encoding);
  io.err.set_encoding(options.encoding);
  common::Output& notes = options.json ? io.err : io.out;
  const std::string& program = words.front();
  // Reported only now, so that the message comes out in the chosen encoding and on the chosen
  // stream.
  if (error) {
    common::file_message(notes, error->option, error->problem);
    print_usage(notes, program);
    return kExitUsage;
  }
  const std::span<const std::string> rest = std::span<const std::string>(words).subspan(1);
  if (rest.empty()) {
    print_usage(notes, program);
    return kExitUsage;
  }
  std::vector<std::string> files;
  // A -p without its value ends the run with status 0, not kExitUsage, before any file is opened.
  if (read_options(notes, rest, settings, files) != OptionsOutcome::go_on) return 0;
  if (options.json) {
    JsonListing listing(io.out);
    return list_files(files, settings, folder, listing);
  }
  TextListing listing(io.out, settings);
  return list_files(files, settings, folder, listing);
}

}  // namespace ringview
