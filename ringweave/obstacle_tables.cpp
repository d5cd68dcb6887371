// The names of the detecting units and failed parts of the obstacle trace.
#include <iterator>

#include "ringweave/obstacle_tables.hpp"

namespace ringweave {
namespace {

constexpr common::CodeName kDetectorNames[] = {
    {0x01, "ドライブ検出エラー"},
    {0x04, "ドライブ制御部検出エラー"},
    {0x10, "ホストI/F制御部検出エラー"},
    {0x40, "MPU検出エラー"},
};
// Ties the row count to the table at compile time, so a row lost or added by mistake stops the
// build.
static_assert(std::size(kDetectorNames) == 4);

// The codes have gaps, such as 0x04 and 0x06, so a row's position is not its code.
constexpr common::CodeName kPartNames[] = {
    {0x00, "ドライブ障害"},
    {0x01, "D-SPC障害"},
    {0x02, "D-DMA障害"},
    {0x03, "DRR障害"},
    {0x05, "キャッシュ障害"},
    {0x07, "MPU障害"},
    {0x0E, "H-DMA障害"},
    {0x0F, "H-SPC障害"},
    {0x10, "Micro障害(ホスト不良)"},
    {0x11, "Micro障害(アレイ内検出)"},
    {0x12, "Micro障害(SVP不良)"},
    {0x13, "マイクロ障害(1ボードアレイ内検出2)"},
    {0x14, "マイクロ障害(SNMP)"},
    {0x20, "FFC障害"},
    {0x21, "PD-CTL障害"},
    {0x22, "マイクロ障害(FC)"},
};
static_assert(std::size(kPartNames) == 16);

}  // namespace

const common::CodeTable obs_detector_names{kDetectorNames};
const common::CodeTable obs_part_names{kPartNames};

// Searches in table order and returns the first match. The pointer leads into early_obs_tables, so
// the caller must not free it; on null, print_detail shows the detail as plain hex.
const ObsDetailTable* find_obs_detail_table(std::uint8_t part) {
  for (const ObsDetailTable& table : early_obs_tables) {
    if (table.part == part) return &table;
  }
  return nullptr;
}

}  // namespace ringweave
