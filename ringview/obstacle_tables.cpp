// The detector and failed-part names of the obstacle trace and the short detail tables.
#include <iterator>

#include "ringview/obstacle_tables.hpp"

namespace ringview::obstacle {
namespace {

// Detector (byte 84): the unit that found the failure.
const common::CodeName detector_names_table[] = {
    {0x01, "ﾄﾞﾗｲﾌﾞ検出ｴﾗｰ"},
    {0x04, "ﾄﾞﾗｲﾌﾞ制御部検出ｴﾗｰ"},
    {0x10, "ﾎｽﾄI/F制御部検出ｴﾗｰ"},
    {0x40, "MPU検出ｴﾗｰ"},
};
// The count catches a row lost or added by accident, but not a wrong code or text; a deliberate
// new row has to raise the number too. The four codes are single bits, yet the decoder passes the
// byte on whole as one code and doesn't split it into flags.
static_assert(std::size(detector_names_table) == 4);

// Failed part (byte 85).
const common::CodeName failed_part_names_table[] = {
    {0x00, "ﾄﾞﾗｲﾌﾞ障害:PDEVｾﾝｽﾃﾞｰﾀ"},
    {0x01, "D-SPC障害"},
    {0x02, "D-DMA障害"},
    {0x03, "DRR障害"},
    {0x05, "ｷｬｯｼｭ障害"},
    {0x06, "DUAL I/F障害"},
    {0x07, "MPU障害"},
    {0x08, "PCI障害"},
    {0x0d, "M-DMA障害"},
    {0x0e, "H-DMA障害"},
    {0x0f, "H-SPC障害"},
    {0x10, "Micro障害(ﾎｽﾄ不良)"},
    {0x11, "Micro障害(ｱﾚｲ内検出)"},
    {0x12, "Micro障害(SVP不良)"},
    {0x13, "ﾏｲｸﾛ障害(1ﾎﾞｰﾄﾞｱﾚｲ内検出2)"},
    {0x14, "ﾏｲｸﾛ障害(SNMP)"},
    {0x15, "ﾏｲｸﾛ障害(CUDG)"},
    {0x16, "ﾊﾞｯｸｴﾝﾄﾞ監視検出"},
    {0x17, "ﾊﾞｯｸｴﾝﾄﾞ診断検出"},
    {0x20, "FFC障害"},
    {0x21, "PD-CTL障害"},
    {0x22, "ﾏｲｸﾛ障害(FC)"},
    {0x23, "H-PORT障害"},
};
// Three of the parts named here have no row in part_details: 0x00, 0x15 and 0x23. Part 0x00 has a
// printer of its own in the decoder, while 0x15 and 0x23 end in the raw form, so detail 0x05 of
// part 0x23 prints as "0x05". A new part can therefore be named here without a detail table.
static_assert(std::size(failed_part_names_table) == 23);

// Failed part 0x01, D-SPC: the drive-side fibre channel controller and its loops.
const common::CodeName dspc_details[] = {
    {0x02, "(DRV)FCP_RSP異常（CHK、BSY以外）"},
    {0x03, "(DRV)不当ﾌﾚｰﾑ受領（ｺﾏﾝﾄﾞ特定可）"},
    {0x04, "(DRV)ｺﾏﾝﾄﾞﾘｼﾞｪｸﾄ（LOGO)"},
    {0x05, "(DRV)転送長不一致"},
    {0x06, "(DRV)ﾌﾚｰﾑﾀｲﾑｱｳﾄ（ED_TOV 2s)"},
    {0x07, "(DRV)不当ﾌﾚｰﾑ受領（ｺﾏﾝﾄﾞ特定不能）"},
    {0x09, "(DRV)ABTSﾘｼﾞｪｸﾄ（RJT/LOGO)"},
    {0x0c, "(DRV)ABTS/RRQﾀｲﾑｱｳﾄ(2s)"},
    {0x0d, "(DRV)PLOGI/PRLIタイムアウト(2s)"},
    {0x0f, "(DRV)ﾛｸﾞｲﾝｴﾗｰ"},
    {0x11, "(Link)DFPC Link Failure検出"},
    {0x12, "(Link)Link不安定"},
    {0x13, "(Link)その他Link障害"},
    {0x14, "(Tachyon)ﾊﾝｸﾞｱｯﾌﾟ／AL_PA不正／PCIエラー"},
    {0x15, "(Tachyon)D-DMA障害"},
    {0x16, "(Tachyon)不当ﾒｯｾｰｼﾞ"},
    {0x18, "(FBP)中断すれ違いﾌﾚｰﾑ受領"},
    {0x19, "(FBP)別障害のため処理中断"},
    {0x1c, "(DSC)不当ﾛｸﾞｲﾝ要求"},
    {0x1d, "(DSC)ｺﾏﾝﾄﾞｱﾎﾞｰﾄ終了"},
    {0x1e, "(Link)Link Down"},
    {0x1f, "(Link)DRV Link Failure検出(LIP F8受領)"},
    {0x20, "(Link)Bad AL_PA"},
    {0x21, "(SW)ﾊﾟｽ障害"},
    {0x22, "転送長不一致"},
    {0x23, "転送長不一致(ﾙｰﾌﾟ障害)"},
    {0x25, "ﾄﾞﾗｲﾌﾞLOGOUT応答発生"},
    {0x30, "ﾄﾞﾗｲﾌﾞ未実装ｴﾗｰ"},
    {0x31, "WWN不一致ｴﾗｰ"},
    {0x32, "PDEV閉塞(構成情報ﾁｪｯｸ)"},
    {0x33, "LU閉塞(構成情報ﾁｪｯｸ)"},
    {0x34, "ﾘｰﾄﾞ対象ｾｸﾞﾒﾝﾄｴﾗｰ"},
    {0x35, "ﾗｲﾄ対象PDEV不正"},
    {0x36, "CDB不正"},
    {0x37, "ｼｽﾃﾑ領域使用不能(構成ﾁｪｯｸ）"},
    {0x80, "簡易入出力実行結果がLink Failure、非同期エラー発生"},
    {0xf0, "(DRV)ﾄﾞﾗｲﾌﾞﾋﾞｼﾞｰｽﾃｰﾀｽ発生"},
    {0xf1, "(DRV)入出力Queue Full時のﾄﾞﾗｲﾌﾞ閉塞要因"},
    {0xf2, "(DRV)PDEVﾀｲﾑｱｳﾄ"},
    {0xf3, "Link Failure(1秒)発生"},
    {0xf4, "ﾊﾟｽﾘｾｯﾄ実行"},
};
// These 41 codes are exactly the ones the ranges of dspc_positions in obstacle_details.cpp cover.
// A new code needs a range there as well, or its name stands without a drive, path or loop. The
// prefix in the text doesn't settle which one follows: 0x1e and 0x1f are both "(Link)" texts, but
// the first is followed by the drive and the second by path and loop.
static_assert(std::size(dspc_details) == 41);

// Failed part 0x02, D-DMA.
const common::CodeName ddma_details[] = {
    {0x01, "LUNｴﾗｰ(D-PORT#0)"},
    {0x02, "LUNｴﾗｰ(D-PORT#1)"},
    {0x03, "LBAｴﾗｰ(D-PORT#0)"},
    {0x04, "LBAｴﾗｰ(D-PORT#1)"},
    {0x05, "LRCｴﾗｰ(D-PORT#0)"},
    {0x06, "LRCｴﾗｰ(D-PORT#1)"},
    {0x07, "ﾃﾞｰﾀﾊﾞｲﾄｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ"},
    {0x08, "ｱﾄﾞﾚｽｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ"},
    {0x09, "LAｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ"},
    {0x0a, "ﾄﾞﾗｲﾌﾞDMA要因無しｴﾗｰ"},
    {0x0b, "DCTLｱｸｾｽでPCIｱﾄﾞﾚｽ不連続"},
    {0x0c, "ｷｬｯｼｭに対してﾊﾞｲﾄ単位でのﾗｲﾄ(ADR63-32の4ﾊﾞｲﾄにて)"},
    {0x0d, "ｷｬｯｼｭに対してﾊﾞｲﾄ単位でのﾗｲﾄ(ADR31-0の4ﾊﾞｲﾄにて)"},
    {0x0e, "ﾄﾞﾗｲﾌﾞﾗｲﾄﾃﾞｰﾀのPCIﾊﾞｯﾌｧでのﾊﾟﾘﾃｨｴﾗｰ"},
    {0x0f, "巻き込まれｴﾗｰ"},
    {0x10, "D-DMA障害ﾄﾚｰｽ"},
    {0x11, "D-DMA障害ﾄﾚｰｽ ﾎﾟｰﾄ#0,ﾄﾞﾗｲﾌﾞ→ｷｬｯｼｭ"},
    {0x12, "D-DMA障害ﾄﾚｰｽ ﾎﾟｰﾄ#0,ｷｬｯｼｭ→ﾄﾞﾗｲﾌﾞ"},
    {0x13, "D-DMA障害ﾄﾚｰｽ ﾎﾟｰﾄ#1,ﾄﾞﾗｲﾌﾞ→ｷｬｯｼｭ"},
    {0x14, "D-DMA障害ﾄﾚｰｽ ﾎﾟｰﾄ#1,ｷｬｯｼｭ→ﾄﾞﾗｲﾌﾞ"},
    {0x15, "D-CTL終了ﾀｲﾑｱｳﾄ"},
};
// Codes 0x01 to 0x06 alternate between the ports, odd for D-PORT#0 and even for D-PORT#1. The
// trace codes 0x11 to 0x14 are 0x11 + 2 * port, plus 1 for cache to drive, so port 1 from cache to
// drive is 0x11 + 2 + 1 = 0x14.
static_assert(std::size(ddma_details) == 21);

// Failed part 0x03, DRR.
const common::CodeName drr_details[] = {
    {0x00, "LUNｴﾗｰ(PATH#0)"},
    {0x01, "LUNｴﾗｰ(PATH#1)"},
    {0x02, "LUNｴﾗｰ(PATH#2)"},
    {0x03, "LUNｴﾗｰ(PATH#3)"},
    {0x04, "LUNｴﾗｰ(PATH#4)"},
    {0x05, "LUNｴﾗｰ(PATH#5)"},
    {0x06, "LAｴﾗｰ(PATH#0)"},
    {0x07, "LAｴﾗｰ(PATH#1)"},
    {0x08, "LAｴﾗｰ(PATH#2)"},
    {0x09, "LAｴﾗｰ(PATH#3)"},
    {0x0a, "LAｴﾗｰ(PATH#4)"},
    {0x0b, "LAｴﾗｰ(PATH#5)"},
    {0x0c, "LRCｴﾗｰ(PATH#0)"},
    {0x0d, "LRCｴﾗｰ(PATH#1)"},
    {0x0e, "LRCｴﾗｰ(PATH#2)"},
    {0x0f, "LRCｴﾗｰ(PATH#3)"},
    {0x10, "LRCｴﾗｰ(PATH#4)"},
    {0x11, "LRCｴﾗｰ(PATH#5)"},
    {0x12, "DRRのVERIFYｴﾗｰ"},
    {0x13, "ﾃﾞｰﾀﾌﾞﾛｯｸｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ"},
    {0x14, "ﾃﾞｰﾀﾊﾞｲﾄｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ"},
    {0x15, "ｱﾄﾞﾚｽｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#0)"},
    {0x16, "ｱﾄﾞﾚｽｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#1)"},
    {0x17, "ｱﾄﾞﾚｽｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#2）"},
    {0x18, "ｱﾄﾞﾚｽｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#3)"},
    {0x19, "ｱﾄﾞﾚｽｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#4)"},
    {0x1a, "ｱﾄﾞﾚｽｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#5)"},
    {0x1b, "LAｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#0)"},
    {0x1c, "LAｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#1)"},
    {0x1d, "LAｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#2)"},
    {0x1e, "LAｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#3)"},
    {0x1f, "LAｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#4)"},
    {0x20, "LAｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ(PATH#5)"},
    {0x21, "DRR要因なしｴﾗｰ"},
    {0x22, "LIST取得ｱﾄﾞﾚｽｶｳﾝﾀﾊﾟﾘﾃｨｴﾗｰ"},
    {0x23, "LIST取得ｶｳﾝﾀﾊﾟﾘﾃｨｴﾗｰ"},
    {0x24, "DRR障害"},
    {0x25, "DRR障害ﾄﾚｰｽ"},
};
// The errors that name a path run in blocks of six, one code for each of PATH#0 to PATH#5. From
// 0x00 the code is 6 * block + path, with LUN, LA and LRC as blocks 0 to 2: 0x0e is 14 = 6 * 2 +
// 2, an LRC error on PATH#2. Three codes without a path break the pattern, so the address and LA
// count blocks start at 0x15 and 0x1b, and 0x1d is 0x1b + 2, again PATH#2.
static_assert(std::size(drr_details) == 38);

// Failed part 0x05, cache.
const common::CodeName cache_details[] = {
    {0x00, "ECC付加時ﾊﾟﾘﾃｨｴﾗｰ(MPU)"},
    {0x01, "ECC生成ｴﾗｰ(MPU)"},
    {0x02, "ECC訂正不可能ｴﾗｰ(MPU)"},
    {0x03, "ECC訂正ｴﾗｰ(MPU)"},
    {0x04, "ECC付加時ﾊﾟﾘﾃｨｴﾗｰ(DRR)"},
    {0x05, "ECC生成ｴﾗｰ(DRR)"},
    {0x06, "ECC訂正不可能ｴﾗｰ(DRR)"},
    {0x07, "ECC訂正ｴﾗｰ(DRR)"},
    {0x08, "ECC付加時ﾊﾟﾘﾃｨｴﾗｰ(D-DMA)"},
    {0x09, "ECC生成ｴﾗｰ(D-DMA)"},
    {0x0a, "ECC訂正不可能ｴﾗｰ(D-DMA)"},
    {0x0b, "ｱﾄﾞﾚｽ未確定ECC訂正不可能ｴﾗｰ(D-DMA)"},
    {0x0c, "ECC訂正ｴﾗｰ(D-DMA)"},
    {0x0d, "ECC付加時ﾊﾟﾘﾃｨｴﾗｰ(H-DMA)"},
    {0x0e, "ECC生成ｴﾗｰ(H-DMA)"},
    {0x0f, "ECC訂正不可能ｴﾗｰ(H-DMA)"},
    {0x10, "ｱﾄﾞﾚｽ未確定ECC訂正不可能ｴﾗｰ(H-DMA)"},
    {0x11, "ECC訂正ｴﾗｰ(H-DMA)"},
};
// The codes are grouped by the unit named in brackets: MPU from 0x00, DRR from 0x04, D-DMA from
// 0x08 and H-DMA from 0x0d. The DMA groups hold five codes instead of four, because each adds an
// uncorrectable error with an undetermined address (0x0b and 0x10). The same error is therefore
// not at a fixed distance from group to group: the last code of each is 0x03, 0x07, 0x0c and 0x11.
static_assert(std::size(cache_details) == 18);

// Failed part 0x08, PCI.
const common::CodeName pci_details[] = {
    {0x00, "Detected Parity Error(CPU/PCI Bridge)"},
    {0x01, "Signaled System Error(CPU/PCI Bridge)"},
    {0x02, "Received Master Abort"},
    {0x03, "Received Target Abort"},
    {0x04, "Data Parity Detected"},
    {0x05, "PCI SERR"},
    {0x06, "PCI Target PERR"},
    {0x07, "Memory Read Parity Error"},
    {0x08, "PARITY ERR DETEST"},
    {0x09, "SERR NOTIFY"},
    {0x0a, "Detected Parity Error"},
    {0x0b, "Signaled System Error"},
    {0x0c, "P_ERR     (PCI/PCI Brigde0)"},
    {0x0d, "S_ERR     (PCI/PCI Brigde0)"},
    {0x0e, "P_ERR     (PCI/PCI Brigde1)"},
    {0x0f, "S_ERR     (PCI/PCI Brigde1)"},
    {0x10, "P_ERR              (D-CTL0)"},
    {0x11, "S_ERR              (D-CTL0)"},
    {0x12, "P_ERR              (D-CTL1)"},
    {0x13, "S_ERR              (D-CTL1)"},
    {0x14, "P_ERR              (D-CTL2)"},
    {0x15, "S_ERR              (D-CTL2)"},
    {0x16, "P_ERR              (H-FPCA)"},
    {0x17, "S_ERR              (H-FPCA)"},
    {0x18, "P_ERR              (H-FPCB)"},
    {0x19, "S_ERR              (H-FPCB)"},
    {0x1a, "P_ERR              (H-SPCA)"},
    {0x1b, "S_ERR              (H-SPCA)"},
    {0x1c, "P_ERR              (H-SPCB)"},
    {0x1d, "S_ERR              (H-SPCB)"},
    {0x1e, "P_ERR              (D-FPC0)"},
    {0x1f, "S_ERR              (D-FPC0)"},
    {0x20, "P_ERR              (D-FPC1)"},
    {0x21, "S_ERR              (D-FPC1)"},
    {0x22, "MCTL S-ERR"},
    {0x23, "MCTL PCIｱｰﾋﾞﾀｶｳﾝﾀﾊﾟﾘﾃｨｴﾗｰ"},
    {0x24, "MCTL ﾏｽﾀｱﾎﾞｰﾄｶｳﾝﾀﾊﾟﾘﾃｨｴﾗｰ"},
};
// From 0x0c to 0x21 each unit has two codes, even for P_ERR and odd for S_ERR, so 0x16 and 0x17
// are the pair of H-FPCA. The blanks inside these texts are part of the strings and bring them all
// to 27 characters, which lines up the closing brackets; a new row of this kind needs the same
// width.
static_assert(std::size(pci_details) == 37);

// Failed part 0x0d, M-DMA.
const common::CodeName mdma_details[] = {
    {0x01, "M-DMA転送ﾀｲﾑｱｳﾄ(5msec)"},
    {0x02, "M-DMAリトライ失敗"},
    {0x03, "M-DMA起動時、既に動作中"},
    {0x04, "M-DMA強制停止ﾀｲﾑｱｳﾄ(5msec)"},
};
// The codes start at 0x01, so a zero detail byte has no name for this part, whereas for the cache
// or PCI part zero is an error with a name.
static_assert(std::size(mdma_details) == 4);

// Failed part 0x0e, H-DMA.
const common::CodeName hdma_details[] = {
    {0x00, "PCIｱﾄﾞﾚｽｴﾗｰ"},
    {0x01, "ﾊﾞｲﾄﾗｲﾄｴﾗｰ(H)"},
    {0x02, "ﾊﾞｲﾄﾗｲﾄｴﾗｰ(L)"},
    {0x03, "ﾘｰﾄﾞﾃﾞｰﾀPCIﾊﾞｯﾌｧﾊﾟﾘﾃｨｴﾗｰ"},
    {0x04, "LUNｴﾗｰ(H-PORT#0)"},
    {0x05, "LUNｴﾗｰ(H-PORT#1)"},
    {0x06, "LBAｴﾗｰ(H-PORT#0)"},
    {0x07, "LBAｴﾗｰ(H-PORT#1)"},
    {0x08, "LRCｴﾗｰ(H-PORT#0)"},
    {0x09, "LRCｴﾗｰ(H-PORT#1)"},
    {0x0a, "ﾃﾞｰﾀﾊﾞｲﾄｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ"},
    {0x0b, "ｱﾄﾞﾚｽｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ"},
    {0x0c, "LAｶｳﾝﾄﾊﾟﾘﾃｨｴﾗｰ"},
    {0x0d, "DMA要因なしｴﾗｰ"},
    {0x0e, "巻き込まれｴﾗｰ"},
    {0x0f, "H-DMA障害(ﾎﾟｰﾄ#0 特化転送 ﾎｽﾄ→ｷｬｯｼｭ)"},
    {0x10, "H-DMA障害(ﾎﾟｰﾄ#0 特化転送 ｷｬｯｼｭ→ﾎｽﾄ)"},
    {0x11, "H-DMA障害(ﾎﾟｰﾄ#0 非特化転送 ﾎｽﾄ→ｷｬｯｼｭ)"},
    {0x12, "H-DMA障害(ﾎﾟｰﾄ#0 非特化転送 ｷｬｯｼｭ→ﾎｽﾄ)"},
    {0x13, "H-DMA障害(ﾎﾟｰﾄ#1 特化転送 ﾎｽﾄ→ｷｬｯｼｭ)"},
    {0x14, "H-DMA障害(ﾎﾟｰﾄ#1 特化転送 ｷｬｯｼｭ→ﾎｽﾄ)"},
    {0x15, "H-DMA障害(ﾎﾟｰﾄ#1 非特化転送 ﾎｽﾄ→ｷｬｯｼｭ)"},
    {0x16, "H-DMA障害(ﾎﾟｰﾄ#1 非特化転送 ｷｬｯｼｭ→ﾎｽﾄ)"},
    {0x17, "H-DMA障害ﾄﾚｰｽ"},
    {0x18, "D-CTL終了ﾀｲﾑｱｳﾄ"},
};
// Codes 0x04 to 0x09 alternate between the ports, here even for H-PORT#0 and odd for H-PORT#1, the
// reverse of the D-DMA table. The transfer codes 0x0f to 0x16 are 0x0f + 4 * port, plus 2 for 非特化
// and plus 1 for cache to host. Port 1, 非特化, cache to host is 0x0f + 4 + 2 + 1 = 0x16.
static_assert(std::size(hdma_details) == 25);

// Failed part 0x0f, H-SPC.
const common::CodeName hspc_details[] = {
    {0x03, "ﾘｺﾈｸﾄｺﾏﾝﾄﾞ不当割込み"},
    {0x04, "ﾘｺﾈｸﾄｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x05, "TERMINATEｺﾏﾝﾄﾞ不当割込み"},
    {0x06, "TERMINATEｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x07, "LINKｺﾏﾝﾄﾞ不当割込み"},
    {0x08, "LINKｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x09, "RECEIVE(NCMD)ｺﾏﾝﾄﾞ不当割込み"},
    {0x0a, "RECEIVE(NCMD)ｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x0b, "RECEIVE(NMSG)ｺﾏﾝﾄﾞ不当割込み"},
    {0x0c, "RECEIVE(NMSG)ｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x0d, "ﾃﾞｨｽｺﾈｸﾄ2ｺﾏﾝﾄﾞ不当割込み"},
    {0x0e, "ﾃﾞｨｽｺﾈｸﾄ2ｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x0f, "ﾃﾞｨｽｺﾈｸﾄｺﾏﾝﾄﾞ不当割込み"},
    {0x10, "ﾃﾞｨｽｺﾈｸﾄｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x11, "DMA転送ｺﾏﾝﾄﾞ不当割込み"},
    {0x12, "DMA転送ｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x13, "ﾊﾟﾗﾒﾀ転送ｺﾏﾝﾄﾞ不当割込み"},
    {0x14, "ﾊﾟﾗﾒﾀ転送ｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x15, "SEND 1-MSGｺﾏﾝﾄﾞ不当割込み"},
    {0x16, "SEND 1-MSGｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x17, "RECEIVE MSGｺﾏﾝﾄﾞ不当割込み"},
    {0x18, "RECEIVE MSGｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x19, "RECEIVE CMDｺﾏﾝﾄﾞ不当割込み"},
    {0x1a, "RECEIVE CMDｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x1b, "TRANSFER RSTｺﾏﾝﾄﾞ不当割込み"},
    {0x1c, "TRANSFER RSTｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x1d, "PAUSEｺﾏﾝﾄﾞ不当割込み"},
    {0x1e, "PAUSEｺﾏﾝﾄﾞﾀｲﾑｱｳﾄ"},
    {0x23, "HPSCﾊｰﾄﾞﾘｾｯﾄ状態検出"},
    {0x41, "送信ﾒｯｾｰｼﾞﾊﾟﾘﾃｨｴﾗｰ"},
    {0x42, "同期転送ｴﾗｰ(DMA転送)"},
    {0x43, "同期転送ｴﾗｰ(ﾊﾟﾗﾒﾀ転送)"},
    {0x44, "PCIﾊﾞｽﾊﾟﾘﾃｨｴﾗｰ(DMA転送中)"},
    {0x45, "PCIﾊﾞｽﾊﾟﾘﾃｨｴﾗｰ(PIO転送中)"},
    {0x46, "PCIﾊﾞｽﾊﾟﾘﾃｨｴﾗｰ(転送以外)"},
    {0x47, "PCIﾊﾞｽﾌｫﾙﾄ"},
    {0x48, "不当ｽｸﾘﾌﾟﾄ実行"},
    {0x49, "HSPC895ﾁｯﾌﾟ初期設定中にﾀｲﾑｱｳﾄ発生"},
    {0x4a, "HSPC FIFO ﾉｯﾄｴﾝﾌﾟﾃｨ"},
};
// From 0x03 to 0x1e each command has two codes, odd for an unexpected interrupt and even for its
// timeout, so 0x11 and 0x12 both belong to the DMA transfer command. The codes from 0x41 on name
// errors of the transfer or the chip and don't follow that pairing.
static_assert(std::size(hspc_details) == 39);

// Failed part 0x12, micro failures charged to the SVP.
const common::CodeName svp_micro_details[] = {
    {0x01, "ﾌﾟﾛﾄｺﾙｼｰｹﾝｽｴﾗｰ"},
    {0x02, "SVPﾀｽｸ起動時ｲﾆｼｴｰﾀID不当"},
    {0x03, "SVPﾀｽｸ起動時ﾀｰｹﾞｯﾄID不当"},
    {0x04, "SVPﾀｽｸ起動時LUN不当"},
    {0x05, "ﾊﾟﾗﾒﾀ転送長不正"},
    {0x06, "SVP内部不良"},
    {0x07, "RS232Cによるopenｴﾗｰ"},
    {0x08, "socketのopenｴﾗｰ"},
    {0x09, "acceptのopenｴﾗｰ"},
    {0x0a, "FDのｱｸｾｽｴﾗｰ発生"},
    {0x0b, "実行中断"},
    {0x0c, "ﾌﾗｯｼｭﾒﾓﾘﾗｲﾄｴﾗｰ"},
    {0x0d, "LANﾗｲﾄ実行中の為,write失敗"},
    {0x0e, "LANｱｸｾｽが規定時間以内で終了しない為,write失敗"},
};
// Codes 0x0d and 0x0e both report a failed write: the first because a LAN write was already
// running, the second because LAN access didn't end within the set time.
static_assert(std::size(svp_micro_details) == 14);

// Failed part 0x14, micro failures of SNMP.
const common::CodeName snmp_micro_details[] = {
    {0x00, "SNMP情報無し"},
    {0x05, "RAM Device 作成失敗"},
    {0x06, "RAM Device 初期化失敗"},
    {0x07, "RAM Device Create 失敗"},
    {0x08, "RAM Device Write 失敗"},
    {0x09, "KESTRA ｴﾗｰ検出"},
};
// Zero is a named code here and says that there is no SNMP information. Codes 0x01 to 0x04 have no
// row.
static_assert(std::size(snmp_micro_details) == 6);

// Failed part 0x20, FFC.
const common::CodeName ffc_details[] = {
    {0x02, "Tachyon PCI Interrupt Status Reg Error (CRS)"},
    {0x12, "Tachyon PCI Status Reg Error (RMA)"},
    {0x13, "Tachyon PCI Status Reg Error (DPE)"},
    {0x31, "Tachyon FrameManager (FLT)"},
    {0x32, "Tachyon FrameManager (OS)"},
    {0x33, "Tachyon FrameManager (LS)"},
    {0x3a, "Tachyon FrameManager (LF)"},
    {0x3b, "WWNｻﾑﾁｪｯｸｴﾗｰ(2系統とも)"},
    {0x3c, "WWN Base Numberの未設定"},
    {0x80, "FCﾄﾞﾗｲﾊﾞ起動NG(特化)"},
    {0x85, "FCﾄﾞﾗｲﾊﾞよりﾃﾞｰﾀ転送異常終了通知(特化)"},
    {0x90, "FCﾄﾞﾗｲﾊﾞ起動NG(非特化)"},
    {0xa0, "FFCﾄﾞﾗｲﾊﾞ起動NG(PIO)"},
    {0xa6, "FCP DATA応答ﾀｲﾑｱｳﾄ"},
    {0xa7, "FCP DL = OVER (PIO)"},
    {0xb1, "FCﾄﾞﾗｲﾊﾞよりﾃﾞｰﾀ転送異常終了通知(非特化)"},
    {0xb2, "FCﾄﾞﾗｲﾊﾞよりﾃﾞｰﾀ転送異常終了通知(PIO)"},
    {0xb3, "Target Abort INT Status不正"},
    {0xb4, "Tachyon PCI Interrupt Status Reg Error (UBE)"},
    {0xb5, "FC I/Fﾎﾞｰﾄﾞ種別不正"},
    {0xd0, "SequenceManager FCP CMND Illegal Frame"},
    {0xd1, "SequenceManager FCP DATA Illegal Frame"},
    {0xd2, "SequenceManager LS Illegal Frame"},
    {0xd3, "SequenceManager その他 Illegal Frame"},
    {0xe2, "Sequence Manager TimeOut (FCP RSP)"},
    {0xf0, "Sequence Manager Exchange ﾘｾｯﾄ/中断"},
};
// The codes are sparse, so related causes lie apart. A failed driver start is 0x80 for 特化, 0x90
// for 非特化 and 0xa0 for PIO; an abnormal end of the data transfer is 0x85, 0xb1 and 0xb2 in the
// same order.
static_assert(std::size(ffc_details) == 26);

// Failed part 0x21, PD-CTL.
const common::CodeName pdctl_details[] = {
    {0xf1, "論理矛盾(ﾘﾝｸｻｰﾋﾞｽ制御)"},
    {0xf3, "Tachyonドライバ論理矛盾"},
    {0xf4, "SequenceManager論理矛盾"},
};
// Code 0xf2 has no row between 0xf1 and 0xf3. The text of 0xf1 also stands under the same code in
// the FC micro table below; the two rows are separate, so a change to one doesn't reach the other.
static_assert(std::size(pdctl_details) == 3);

// Failed part 0x22, micro failures of FC.
const common::CodeName fc_micro_details[] = {
    {0x00, "P/S ON時ﾘﾝｸｻｰﾋﾞｽﾀｽｸ生成失敗"},
    {0x01, "ﾘｾｯﾄ時ﾘﾝｸｻｰﾋﾞｽﾀｽｸ生成失敗"},
    {0xf0, "論理矛盾(FFC制御)"},
    {0xf1, "論理矛盾(ﾘﾝｸｻｰﾋﾞｽ制御)"},
};
// Codes 0x00 and 0x01 both report that the link service task could not be created, told apart by
// the moment: at power-on or at reset.
static_assert(std::size(fc_micro_details) == 4);

// Pair state before a pair change (byte 54).
const common::CodeName pair_states[] = {
    {0, "SMPL"},
    {1, "COPY"},
    {2, "PAIR"},
    {3, "PSUS"},
    {4, "PSUE"},
};
// The COPY row has to keep the value of kCopyingPairState (1) in obstacle_layout.hpp, since
// print_pair_change compares the byte with that constant and not with the name.
static_assert(std::size(pair_states) == 5);

// Copy kind before a pair change of a pair in COPY state (byte 55).
const common::CodeName copy_kinds[] = {
    {1, "ｲﾆｼｬﾙｺﾋﾟｰ(正→副)"},
    {2, "ｲﾆｼｬﾙｺﾋﾟｰ(正→副)+ｽﾌﾟﾘｯﾄ"},
    {3, "再同期(正→副)"},
    {4, "再同期(副→正)"},
    {5, "ｲﾆｼｬﾙｺﾋﾟｰｽｷｯﾌﾟ"},
    {6, "ｲﾆｼｬﾙｺﾋﾟｰｽｷｯﾌﾟ+ｽﾌﾟﾘｯﾄ"},
};
// Zero is not a copy kind here, so a pair in COPY state with 0 in byte 55 prints "0x00" for the
// kind.
static_assert(std::size(copy_kinds) == 6);

// One row links a failed part to the table that explains its detail byte.
struct PartDetails {
  std::uint8_t failed_part;
  common::CodeTable names;
};

// The cause tables of the obstacle trace: detector, failed part, and the detail table of every
// failed part that has one (every other part prints its detail code raw).
struct ObsCauseTables {
  common::CodeTable detectors;
  common::CodeTable failed_parts;
  // The span doesn't own its rows, so the array behind it must live at least as long as this
  // object.
  std::span<const PartDetails> details;
};

// The first call fills the rows and calls the seven functions that supply the long tables; later
// calls return the same object. Those functions must not call back into this one, because
// re-entering the initialisation of a local static is undefined behaviour.
const ObsCauseTables& obs_cause_tables() {
  // Built on first use: the long detail tables live in a file of their own.
  static const PartDetails part_details[] = {
      {0x01, dspc_details},
      {0x02, ddma_details},
      {0x03, drr_details},
      {0x05, cache_details},
      {0x06, dual_if_detail_names()},
      {0x07, mpu_detail_names()},
      {0x08, pci_details},
      {0x0d, mdma_details},
      {0x0e, hdma_details},
      {0x0f, hspc_details},
      {0x10, host_micro_detail_names()},
      {0x11, array_micro_detail_names()},
      {0x12, svp_micro_details},
      {0x13, array_micro2_detail_names()},
      {0x14, snmp_micro_details},
      {0x16, backend_watch_detail_names()},
      {0x17, backend_diag_detail_names()},
      {0x20, ffc_details},
      {0x21, pdctl_details},
      {0x22, fc_micro_details},
  };
  // The row array has to be declared before this object, which takes its span from it, and has to
  // be static as well, or the span would dangle after the first call returns.
  static const ObsCauseTables tables{detector_names_table, failed_part_names_table, part_details};
  return tables;
}

}  // namespace

// Asking for the detector or failed-part names also triggers the build of the whole set, so the
// first decoded entry does it before any detail is looked up.
common::CodeTable detector_names() { return obs_cause_tables().detectors; }
common::CodeTable failed_part_names() { return obs_cause_tables().failed_parts; }
// The pair-state and copy-kind tables are returned directly, without the first-use build, because
// their rows are defined in this file.
common::CodeTable pair_state_names() { return pair_states; }
common::CodeTable copy_kind_names() { return copy_kinds; }

// A linear search over the 20 rows returns the first match, so a second row for the same part
// would never be reached. Part 0x0d, for example, yields the M-DMA table with its four names.
common::CodeTable detail_names(std::uint8_t failed_part) {
  for (const PartDetails& row : obs_cause_tables().details) {
    if (row.failed_part == failed_part) return row.names;
  }
  // An empty table means "no names for this part", and print_failed_part_detail tests for it to
  // choose the raw form. Part 0x15 ends here, as does a part number that isn't known at all.
  return {};
}

}  // namespace ringview::obstacle
