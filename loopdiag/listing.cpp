// The listing of current and evacuation counters.
#include "loopdiag/reports.hpp"
#include "loopdiag/row_label.hpp"

namespace loopdiag {

namespace {

// Each head is 14 characters and is printed 16 wide, which matches a counter column of 12 places
// and four blanks. A longer head would push the later columns out of line.
constexpr const char* kColumnHeads[] = {"Write data N.G", "Read  data N.G", "Fibre Loop N.G", "  Others N.G  "};
constexpr const char* kSectionEnd = "-----------------------------------------------------------------------\n\n";

// The label is padded to 16 characters to line up the colons; the longest in use, "Evacuation
// time", has 15.
void print_stamp(common::Output& out, const char* label, const std::string& stamp) {
  out.printf("%-16s : %s\n", label, stamp.c_str());
}

// The order of the four counts must stay that of kColumnHeads, as nothing else links a number to
// its head.
void print_counter_row(common::Output& out, const CounterBlock& block) {
  for (const std::uint16_t count : {block.write, block.read, block.link, block.others}) {
    out.dec(count, 12);
    out.put("    ");
  }
  out.put('\n');
}

// From the blank line after the time stamps to the closing dashes.
void print_counters(const RunContext& run, const ErrorRecord& record, int path) {
  common::Output& out = run.out;
  out.put('\n');
  put_padded(out, "", kListingLabelWidth);
  for (const char* head : kColumnHeads) out.printf("%16s", head);
  out.put('\n');
  // The list is in record order, so index i picks both the label and the counter block of the same
  // HDU.
  const auto& list = run.model.hdu_list[static_cast<std::size_t>(path)];
  for (int i = 0; i < run.model.positions; ++i) {
    put_padded(out, hdu_label(run.model, list[static_cast<std::size_t>(i)]), kListingLabelWidth);
    print_counter_row(out, record.hdu_block(i));
  }
  put_padded(out, "CTL", kListingLabelWidth);
  print_counter_row(out, record.ctl_block());
  put_padded(out, "Others", kListingLabelWidth);
  print_counter_row(out, record.others_block());
  out.put(kSectionEnd);
}

// The current record holds two times, and the second stamp, the clear time, is printed first.
void print_current_section(const RunContext& run, const Combination& c) {
  const ErrorRecord record(run.area, AreaKind::current, c.ctl, c.path, c.loop);
  run.out.printf("<<<< Error current information[CTL%d/Path%d/Loop%d] >>>>\n", c.ctl, c.path, c.loop);
  print_stamp(run.out, "Clear time", record.stamp(kSecondStamp));
  print_stamp(run.out, "Last update", record.stamp(kFirstStamp));
  print_counters(run, record, c.path);
}

// Same table as the current section, but with one time, taken from the first stamp.
void print_evacuation_section(const RunContext& run, const Combination& c) {
  const ErrorRecord record(run.area, AreaKind::evacuation, c.ctl, c.path, c.loop);
  run.out.printf("<<<< Error Evacuation information[CTL%d/Path%d/Loop%d] >>>>\n", c.ctl, c.path, c.loop);
  print_stamp(run.out, "Evacuation time", record.stamp(kFirstStamp));
  print_counters(run, record, c.path);
}

}  // namespace

// Both sections of one combination are printed before the next combination starts.
void print_error_information(const RunContext& run, bool with_evacuation) {
  for_each_selected(run, [&](const Combination& c) {
    print_current_section(run, c);
    if (with_evacuation) print_evacuation_section(run, c);
  });
}

}  // namespace loopdiag
