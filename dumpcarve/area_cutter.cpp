#include "dumpcarve/area_cutter.hpp"

#include <sys/types.h>

#include <cstdio>
#include <limits>
#include <vector>

#include "common/byte_order.hpp"
#include "common/file_io.hpp"

namespace dumpcarve {

namespace {

// Areas are copied in pieces, so that no header can make the program hold a whole ring.
constexpr std::size_t copy_piece_size = 1 << 18;
constexpr std::uint32_t unset_word = 0xFFFFFFFF;

std::string area_file_name(std::string_view area, int block) {
  std::string name(area);
  name += '.';
  name += static_cast<char>('0' + block / 10);
  name += static_cast<char>('0' + block % 10);
  return name;
}

bool seek_forward(std::FILE* input, std::uint64_t length) {
  if (length > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::fseeko(input, static_cast<off_t>(length), SEEK_CUR) == 0;
}

// How an area's copy ended; `stopped` means its line is finished and the run ends.
enum class Copy { whole, input_ended, write_failed, stopped };

// Copies up to length bytes. An input that ends early leaves the file with the bytes it
// supplied.
Copy copy_bytes(std::FILE* input, std::FILE* output, std::uint64_t length, std::vector<char>& buffer) {
  while (length > 0) {
    const std::size_t want = length < buffer.size() ? static_cast<std::size_t>(length) : buffer.size();
    const std::size_t got = std::fread(buffer.data(), 1, want, input);
    if (got > 0 && !common::write_exact(output, buffer.data(), got)) return Copy::write_failed;
    if (got < want) return Copy::input_ended;
    length -= got;
  }
  return Copy::whole;
}

class BlockCutter {
 public:
  BlockCutter(common::Output& out, std::FILE* input, int block) : out_(out), input_(input), block_(block) {}

  Step cut(std::span<const Area> table) {
    for (const Area& area : table) {
      if (cut_area(area) == Step::end_run) return Step::end_run;
    }
    return Step::go_on;
  }

 private:
  Step cut_area(const Area& area) {
    if (area.kind == AreaKind::skipped) {
      return seek_forward(input_, area.length) ? Step::go_on : Step::end_run;
    }
    const std::string name = area_file_name(area.name, block_);
    std::FILE* output = common::open_for_write(name);
    if (output == nullptr) {
      out_.put(name);
      out_.put(" : file open err(w)\n");
      return Step::end_run;
    }
    const Copy copied = area.kind == AreaKind::fixed ? copy_fixed(name, area, output) : copy_ring(name, output);
    const bool closed = common::close_written(output);
    if (copied == Copy::stopped) return Step::end_run;
    if (!closed) return report_write_error();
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
    return finish_copy(copy_bytes(input_, output, area.length, buffer_));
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
    if (!common::write_exact(output, header, sizeof header)) return finish_copy(Copy::write_failed);
    return finish_copy(copy_bytes(input_, output, ring_length, buffer_));
  }

  Copy finish_copy(Copy copied) {
    if (copied != Copy::write_failed) return copied;
    report_write_error();
    return Copy::stopped;
  }

  // A write that fails completes the area's line and ends the run, so that a full disk is
  // never reported as a complete area.
  Step report_write_error() {
    out_.put("write error\n");
    return Step::end_run;
  }

  common::Output& out_;
  std::FILE* input_;
  int block_;
  std::vector<char> buffer_ = std::vector<char>(copy_piece_size);
};

}  // namespace

Step cut_table(Run& run, std::span<const Area> table, const BlockSource (&blocks)[2]) {
  std::FILE* block_file = nullptr;
  Step step = Step::go_on;
  for (int block = 0; block <= 1 && step == Step::go_on; ++block) {
    std::FILE* input = run.web_file;
    if (run.mode == Mode::fd) {
      if (block_file != nullptr) std::fclose(block_file);
      block_file = common::open_for_read(blocks[block].fd_name);
      if (block_file == nullptr) {
        run.out.put("read file open err:");
        run.out.put(blocks[block].fd_name);
        run.out.put("\n");
        return Step::end_run;
      }
      input = block_file;
    } else if (blocks[block].web_offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
               ::fseeko(input, static_cast<off_t>(blocks[block].web_offset), SEEK_SET) != 0) {
      return Step::end_run;
    }
    step = BlockCutter(run.out, input, block).cut(table);
  }
  if (block_file != nullptr) std::fclose(block_file);
  return step;
}

}  // namespace dumpcarve
