#include "dumpcarve/area_cutter.hpp"

#include <sys/types.h>

#include <cstdio>

#include "common/byte_order.hpp"
#include "common/file_io.hpp"
#include "common/output_file.hpp"
#include "common/program.hpp"
#include "dumpcarve/input_file.hpp"

namespace dumpcarve {

namespace {

constexpr std::uint32_t unset_word = 0xFFFFFFFF;

std::string area_file_name(std::string_view area, int block) {
  std::string name(area);
  name += '.';
  name += static_cast<char>('0' + block / 10);
  name += static_cast<char>('0' + block % 10);
  return name;
}

// How an area's copy ended; `stopped` means its line is finished and the run ends.
enum class Copy { whole, input_ended, write_failed, stopped };

// Copies up to length bytes. An input that ends early leaves the file with the bytes it
// supplied.
Copy copy_bytes(std::FILE* input, std::FILE* output, std::uint64_t length, char* buffer) {
  while (length > 0) {
    const std::size_t want = length < Run::copy_piece_size ? static_cast<std::size_t>(length) : Run::copy_piece_size;
    const std::size_t got = common::read_up_to(input, buffer, want);
    if (got > 0 && !common::write_exact(output, buffer, got)) return Copy::write_failed;
    if (got < want) return Copy::input_ended;
    length -= got;
  }
  return Copy::whole;
}

class BlockCutter {
 public:
  BlockCutter(Run& run, std::FILE* input, int block)
      : out_(run.out),
        folder_(run.folder),
        entries_(run.entries),
        input_(input),
        block_(block),
        buffer_(run.copy_buffer()) {}

  Step cut(std::span<const Area> table) {
    for (const Area& area : table) {
      if (cut_area(area) == Step::end_run) return Step::end_run;
    }
    return Step::go_on;
  }

 private:
  Step cut_area(const Area& area) {
    if (area.kind == AreaKind::skipped) {
      // Skipped lengths are small constants of the table, far inside what a seek can reach.
      return ::fseeko(input_, static_cast<off_t>(area.length), SEEK_CUR) == 0 ? Step::go_on : Step::end_run;
    }
    const std::string name = area_file_name(area.name, block_);
    common::OutputFile output = folder_.create_output(name, common::OutputRole::derived, &entries_);
    if (!output.is_open()) {
      common::file_message(out_, name, "file open err(w)");
      return Step::end_run;
    }
    const Copy copied =
        area.kind == AreaKind::fixed ? copy_fixed(name, area, output.file()) : copy_ring(name, output.file());
    if (copied == Copy::stopped) {
      // The run ends here; the area's file stays, empty.
      output.commit();
      return Step::end_run;
    }
    if (copied == Copy::write_failed || !output.commit()) {
      // A write that fails completes the area's line and ends the run; nothing is put in place
      // under the name, so a full disk never leaves an area that looks complete.
      out_.put("write error\n");
      return Step::end_run;
    }
    // An area the input ended inside holds what the input supplied; the cut goes on, but the
    // engineer is not told it is complete.
    out_.put(copied == Copy::whole ? "Complete\n" : "read error\n");
    return Step::go_on;
  }

  void open_line(const std::string& name) {
    out_.put(name);
    out_.put(" : ");
    out_.flush();
  }

  Copy copy_fixed(const std::string& name, const Area& area, std::FILE* output) {
    open_line(name);
    return copy_bytes(input_, output, area.length, buffer_);
  }

  Copy copy_ring(const std::string& name, std::FILE* output) {
    std::uint8_t header[16];
    if (!common::read_exact(input_, header, sizeof header)) {
      if (block_ == 0) out_.put("TRC READ ERR\n");
      return Copy::stopped;
    }
    open_line(name);
    // The count and size words are little-endian whatever the storage of the dump.
    const std::uint32_t entry_count = common::load_le32(header + 4);
    const std::uint32_t entry_size = common::load_le32(header + 8);
    if (entry_count == unset_word || entry_size == unset_word) {
      out_.put("ENTORY SIZE or ENTORY COUNT ERR\n");
      return Copy::stopped;
    }
    // Both factors are below 2^32, so the product fits in 64 bits.
    const std::uint64_t ring_length = std::uint64_t{entry_count} * entry_size;
    if (!common::write_exact(output, header, sizeof header)) return Copy::write_failed;
    return copy_bytes(input_, output, ring_length, buffer_);
  }

  common::Output& out_;
  const common::Folder& folder_;
  common::KnownEntries& entries_;
  std::FILE* input_;
  int block_;
  char* buffer_;
};

}  // namespace

Step cut_table(Run& run, std::span<const Area> table, const BlockSource (&blocks)[2]) {
  for (int block = 0; block <= 1; ++block) {
    Step step;
    if (run.mode == Mode::fd) {
      std::FILE* block_file = open_input(run, blocks[block].fd_name);
      if (block_file == nullptr) {
        run.out.put("read file open err:");
        run.out.put(blocks[block].fd_name);
        run.out.put("\n");
        return Step::end_run;
      }
      step = BlockCutter(run, block_file, block).cut(table);
      std::fclose(block_file);
    } else {
      if (!common::seek_to(run.web_file, blocks[block].web_offset)) return Step::end_run;
      step = BlockCutter(run, run.web_file, block).cut(table);
    }
    if (step == Step::end_run) return step;
  }
  return Step::go_on;
}

}  // namespace dumpcarve
