/*
 * Builds the row labels and pads them to a column width, so that rows with one-digit and two-digit
 * drives line up.
 */
#include "loopdiag/row_label.hpp"

namespace loopdiag {

std::string hdu_label(const Model& model, std::uint8_t hdu_code) {
  std::string drive = std::to_string(hdu_drive(hdu_code));
  // With two drive digits, drive 4 becomes " 4" and drive 11 stays as it is.
  if (drive.size() < static_cast<std::size_t>(model.drive_digits)) {
    drive.insert(0, static_cast<std::size_t>(model.drive_digits) - drive.size(), ' ');
  }
  return "HDU(" + std::to_string(hdu_unit(hdu_code)) + "," + drive + ")";
}

// "HDU(", one unit digit, ",", the drive digits and ")".
std::size_t weighting_label_width(const Model& model) { return 7 + static_cast<std::size_t>(model.drive_digits); }

// A label longer than width is printed whole, without blanks.
void put_padded(common::Output& out, std::string_view label, std::size_t width) {
  out.put(label);
  for (std::size_t n = label.size(); n < width; ++n) out.put(' ');
}

}  // namespace loopdiag
