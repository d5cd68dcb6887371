#include "ringweave/usage.hpp"

namespace ringweave {

const char* const kBanner =
    "Host Command Trace Analysis tool     Ver 2.01\n"
    "Disk array maintenance suite, early trace merger; free for field engineering use\n"
    "\n";

const char* const kUsage =
    "Usage : ringweave [-c] [-t] [-pn] [-qz220] [-o output_file] [input_file1] [input_file2]\n"
    "  options\n"
    "    -c             : display the result in Hexagonal code.\n"
    "    -t             : not display time header.\n"
    "    -pn            : display the result which occurred on specified \n"
    "                     power on count \"n\". (n = power on count)\n"
    "    -qz220         : for qz220 trace file.\n"
    "    -o output_file : output the result to specified \"output_file\".\n"
    "                     (output_file = output file name)\n";

}  // namespace ringweave
