#include "ringweave/job_tables.hpp"

namespace ringweave {

// Job kind (entry byte 21).
const std::array<common::CodeName, 9> job_kind_names = {{
    {1, "優先同期コマンド"},
    {2, "同期コマンド"},
    {3, "先読みステージング"},
    {4, "まとめ書き"},
    {5, "緊急デステージング"},
    {6, "ドライブ復旧"},
    {7, "オフライン監視"},
    {8, "オンライン監視"},
    {9, "計画停止"},
}};

// Job state (entry byte 22).
const std::array<common::CodeName, 13> job_state_names = {{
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
}};

// What a job in WAIT_EVENT waits for (entry byte 28).
const std::array<common::CodeName, 5> job_wait_bits = {{
    {0x01, "PDEV転送待ち"},
    {0x02, "REQ IN 待ち"},
    {0x04, "ホストデータ転送待ち"},
    {0x08, "DRR完了待ち"},
    {0x10, "子ジョブ終了待ち"},
}};

// Cause code 1 (entry byte 24); the row of 0 names the value that prints nothing.
const std::array<common::CodeName, 4> cause1_bits = {{
    {0x00, "要因なし"},
    {0x80, "中断要求"},
    {0x40, "P/S OFF要求"},
    {0x20, "WAIT タイムアウト"},
}};

// Cause code 2 (entry byte 25): why the job was started again.
const std::array<common::CodeName, 8> cause2_names = {{
    {0, "初期起動"},
    {1, "リコネクト待ち再起動"},
    {2, "イベント完了再起動"},
    {3, "資源待ち再起動"},
    {4, "スリープタイマ再起動"},
    {5, "オーバレイロード完了再起動"},
    {6, "他ジョブ消滅待ち再起動"},
    {7, "ホストCPU空き待ち再起動"},
}};

// Detail code (entry bytes 26-27) of a restart after waiting for resources.
const std::array<common::CodeName, 6> detail3_names = {{
    {0, "詳細コードなし"},
    {1, "エクステントロック解放"},
    {2, "空きセグメント解放"},
    {3, "セグメントロック解放"},
    {0x4000, "資源待ち中のポスト受領"},
    {0x8000, "キャッシュ資源閉塞"},
}};

// Detail code of a restart after an event: the events that completed.
const std::array<common::CodeName, 5> detail2_bits = {{
    {0x01, "PDEV転送"},
    {0x02, "REQ IN "},
    {0x04, "ホストデータ転送"},
    {0x08, "DRR完了"},
    {0x10, "子ジョブ終了"},
}};

}  // namespace ringweave
