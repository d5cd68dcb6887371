// Compiled like the programs' text tables, so the test sees the bytes that the programs print.
namespace pinned {
extern const char kHalfWidthKatakana[] = "ｺﾏﾝﾄﾞ";
extern const char kFullWidthColon[] = "：";
extern const char kSecondByte5C[] = "表";
extern const char kMixed[] = "RTC情報：%d%d/";
}  // namespace pinned
