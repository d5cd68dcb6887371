#include "ringweave/cache_functions.hpp"

namespace ringweave {

// Function code (entry byte 18) of a cache module call, first equal code wins.
const std::array<common::CodeName, 37> cache_function_names = {{
    // The controller's own text for segment reservation holds these bytes, mixed encodings
    // included; they are written unchanged.
    {0x10, "\x8E\xBE\x8E\xB8\x8E\xDE\x8E\xD2\x8E\xDD\x8E\xC4\x8A\x6D\x95\xDB\x3A"},
    {0x11, "セグメント解放:"},
    {0x12, "VSEG確保:"},
    {0x20, "セグメント強制ロック:"},
    {0x21, "セグメント強制アンロック:"},
    {0x30, "ワークセグメント確保:"},
    {0x31, "ワークセグメント解放:"},
    {0x32, "物理ダーティセグメント部分確保:"},
    {0x33, "物理ダーティセグメント部分解放:"},
    {0x40, "キュー遷移:"},
    {0x41, "まとめ書き用キュー遷移:"},
    {0x42, "ドライブ復旧用キュー遷移:"},
    {0x43, "コピージョブ:"},
    {0x50, "セグメントステータスセット:"},
    {0x51, "転送レディ:同期SBマップセット:"},
    {0x60, "ステージングマップ更新:"},
    {0x61, "ライト範囲マーク:"},
    {0x62, "ダーティマップ更新:"},
    {0x63, "PINデータマップ更新:"},
    {0x64, "マップ取得:"},
    {0x65, "ライト未完マップ更新:"},
    {0x70, "データ量取得:"},
    {0x71, "MRU/LRU SGCBデータ取得:"},
    {0x72, "ダーティSGCBサーチ:"},
    {0x73, "キャッシュアドレス取得:"},
    {0x74, "SGCB情報取得:"},
    {0x80, "キャッシュ初期設定:"},
    {0x90, "ピンデータ退避/回復:"},
    {0x91, "部分閉塞:"},
    {0x92, "ディレクトリ回復:"},
    {0x93, "ダーティ破棄:"},
    {0x94, "スペアVDEV削除:"},
    {0x95, "全SBマップクリア:"},
    {0xA0, "まとめ書きジョブ起動:"},
    {0xA1, "空き待ち通知:"},
    {0xA2, "しきい値変更:"},
    {0xB0, "キャッシュコピー関数"},
}};

}  // namespace ringweave
