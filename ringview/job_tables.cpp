/*
 * Pairs the codes found in job trace entries with the Japanese texts printed for them. The rows
 * are private to this file, and the decoder reaches them through the tables defined at the end.
 * Some tables are matched against a whole code, others hold one bit per row so that several names
 * can apply to one value; a row added to the wrong sort would be misread.
 */
#include "ringview/job_tables.hpp"

#include <iterator>

namespace ringview::job {
namespace {

constexpr common::CodeName job_type_rows[] = {
    {0x01, "優先同期ｺﾏﾝﾄﾞ"},
    {0x02, "同期ｺﾏﾝﾄﾞ"},
    {0x03, "先読みｽﾃｰｼﾞﾝｸﾞ"},
    {0x04, "まとめ書き"},
    {0x05, "緊急ﾃﾞｽﾃｰｼﾞﾝｸﾞ"},
    {0x06, "ﾄﾞﾗｲﾌﾞ復旧"},
    {0x07, "ｵﾌﾗｲﾝ監視"},
    {0x08, "ｵﾝﾗｲﾝ監視"},
    {0x09, "計画停止"},
    {0x0a, "LU切替ｼﾞｮﾌﾞ"},
    {0x0b, "ｷｬｯｼｭﾃﾞｰﾀ回復ｼﾞｮﾌﾞ"},
    {0x0c, "ｵﾝﾗｲﾝﾍﾞﾘﾌｧｲｼﾞｮﾌﾞ"},
    {0x0d, "PDEVまとめ書きｼﾞｮﾌﾞ"},
    {0x0e, "ﾃﾞｰﾀｼｪｱｺﾏﾝﾄﾞｼﾞｮﾌﾞ"},
    {0x0f, "ﾊﾞｯｸｴﾝﾄﾞ監視ｼﾞｮﾌﾞ"},
    {0x10, "ﾊﾞｯｸｴﾝﾄﾞ診断ｼﾞｮﾌﾞ"},
};
// The build stops when a row is added or lost without this count being changed too.
static_assert(std::size(job_type_rows) == 16);

// Whole codes, not bits, although many share their high digit. The decoder tests for 0x62 itself
// and then adds the awaited events in parentheses, so that code must stay the same in both places.
constexpr common::CodeName job_state_rows[] = {
    {0x20, "INACT"},
    {0x41, "READY_ABORT"},
    {0x42, "READY_RECONNECT"},
    {0x43, "READY_NORMAL"},
    {0x61, "WAIT_RECONNECT"},
    {0x62, "WAIT_EVENT"},
    {0x63, "WAIT_RESOURCE"},
    {0x64, "WAIT_TIMER"},
    {0x65, "WAIT_OVERLAY_REGION"},
    {0x66, "WAIT_OVERLAY_LOAD"},
    {0x67, "WAIT_NOTHING"},
    {0x68, "WAIT_FREE"},
    {0x80, "RUN"},
};
static_assert(std::size(job_state_rows) == 13);

// One bit per row: 0x11 holds the bits of the first and the fifth row.
constexpr common::CodeName awaited_event_rows[] = {
    {0x01, "PDEV転送待ち"},
    {0x02, "REQ IN 待ち"},
    {0x04, "ﾎｽﾄﾃﾞｰﾀ転送待ち"},
    {0x08, "DRR完了待ち"},
    {0x10, "子ｼﾞｮﾌﾞ終了待ち"},
    {0x20, "他系通信受領"},
};

// These bits run from the highest down, and 0x02 and 0x01 have no row. The decoder leaves this
// cause out altogether when its byte is 0.
constexpr common::CodeName first_cause_rows[] = {
    {0x80, "中断要求"},
    {0x40, "P/S OFF要求"},
    {0x20, "WAIT ﾀｲﾑｱｳﾄ"},
    {0x10, "ｵｰﾊﾞﾚｲﾛｰﾄﾞﾘﾄﾗｲ要求"},
    {0x08, "ﾌｫｰﾏｯﾄｺﾏﾝﾄﾞ中断要求"},
    {0x04, "ﾌｫｰﾏｯﾄｺﾏﾝﾄﾞﾘｾｯﾄ再起動"},
};

// Zero is a cause with a name of its own here. Codes 0x02 and 0x03 also decide which table
// explains the detail field.
constexpr common::CodeName second_cause_rows[] = {
    {0x00, "初期起動"},
    {0x01, "ﾘｺﾈｸﾄ待ち再起動"},
    {0x02, "ｲﾍﾞﾝﾄ完了再起動"},
    {0x03, "資源待ち再起動"},
    {0x04, "ｽﾘｰﾌﾟﾀｲﾏ再起動"},
    {0x05, "ｵｰﾊﾞﾚｲﾛｰﾄﾞ完了再起動"},
    {0x06, "他ｼﾞｮﾌﾞ消滅待ち再起動"},
    {0x07, "ﾎｽﾄCPU空き待ち再起動"},
    {0x08, "ﾘｾｯﾄ受領による再起動"},
};

// These look like bits but are matched whole: 0x0003 is a reason of its own, not 0x0001 together
// with 0x0002.
constexpr common::CodeName released_resource_rows[] = {
    {0x0000, "詳細ｺｰﾄﾞなし"},
    {0x0001, "ｴｸｽﾃﾝﾄﾛｯｸ解放"},
    {0x0002, "空きｾｸﾞﾒﾝﾄ解放"},
    {0x0003, "ｾｸﾞﾒﾝﾄﾛｯｸ解放"},
    {0x0004, "ｼｪｱ資源解放"},
    {0x4000, "資源待ち中のﾎﾟｽﾄ受領"},
    {0x8000, "ｷｬｯｼｭ資源閉塞"},
};

// "REQ IN " keeps its trailing blank.
constexpr common::CodeName completed_event_rows[] = {
    {0x01, "PDEV転送"},
    {0x02, "REQ IN "},
    {0x04, "ﾎｽﾄﾃﾞｰﾀ転送"},
    {0x08, "DRR完了"},
    {0x10, "子ｼﾞｮﾌﾞ終了"},
    {0x20, "他系通信受領"},
};

}  // namespace

// A const object at namespace scope is private to its file unless declared extern first, so these
// definitions need the header's declarations to be visible to the decoder.
const common::CodeTable job_types = job_type_rows;
const common::CodeTable job_states = job_state_rows;
const common::CodeTable awaited_events = awaited_event_rows;
const common::CodeTable first_causes = first_cause_rows;
const common::CodeTable second_causes = second_cause_rows;
const common::CodeTable released_resources = released_resource_rows;
const common::CodeTable completed_events = completed_event_rows;

}  // namespace ringview::job
