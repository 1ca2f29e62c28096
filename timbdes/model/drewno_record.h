#pragma once
// timbdes's design record of one timber bar (TDane) and the "Drewno" design
// block that carries it to framecalc and back: the plain fields, the
// positions of the weakenings, the holes, and the joints at both ends.
//
// framecalc stores the block with the task, so a block read back may be
// damaged or another program's; the reader refuses such a block with a
// message and the defaults stand.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "designmodule/kernel/structure_task.h"
#include "platform/core/binary_stream.h"
#include "timbdes/model/joint_stream.h"

namespace timbdes {

using designmodule::TZadanie;

inline constexpr std::uint8_t kDrewnoKind = 7;
inline constexpr std::size_t kDanePlainSize = 248;
// Blocks of versions below these lack Lsgu, and Lw with it.
inline constexpr std::uint16_t kVersionWithLsgu = 225;
inline constexpr std::uint16_t kVersionWithLw = 205;
// Lengths within this of the bar's length are stored as -1.0, "the bar's length".
inline constexpr double kBarLengthTolerance = 0.01;

// The message of a refused design block.
inline constexpr const char* kTextDrewnoBlockDamaged =
    "Zapisane dane wymiarowania pręta są uszkodzone; przyjęto dane domyślne.";

// The message of a record too large for its block.
inline constexpr const char* kTextDrewnoBlockTooLarge =
    "Dane wymiarowania pręta są zbyt obszerne, by je zapisać w zadaniu.";

// A weakening by a hole (cm).
struct TOtwor {
  double B = 0, H = 0, Y = 0, Z = 0;
  double Fifth = 0;  // stays 0
};

// The plain fields, in their stored order. Lengths m, section and fastener
// sizes mm.
struct TDanePola {
  double OdWezlaA = 0, OdWezlaB = 0;
  double Lprzew = 0;
  double Mi = 1.0, Lwo = 0, Mi_ = 1.0, Lwo_ = 0;
  std::int32_t GranicaSGU = 1;
  std::uint8_t SGUOdCieciwy = 0, SposobNaDlug = 0, Remont = 0;
  std::uint8_t KlasaTrwania = 0, KlasaTrwaniaZm = 0, KlasaUzytkowania = 1;
  double Ma = 0, Mb = 0, Q = 0, GammaF = 1.2, Mtor = 0;
  std::uint8_t WOsiachGL = 0, PodciecieA = 0, PodciecieB = 0;
  double HeA = 0, HeB = 0, PodXA = 0, PodXB = 0, IA = 200, IB = 200;
  std::uint8_t KrawedzA = 1, KrawedzB = 1;
  std::array<std::uint8_t, 2> Unused{};
  std::int32_t ZwichrzPrzypadek = 0;
  std::uint8_t ZwichrzMiejsce = 0;
  double A_lacz = 100, D_lacz = 4, L_lacz = 100;
  std::uint8_t RodzLacz = 0;
  double D_laczP = 4, L_laczP = 100, Bprzew = 250, T_przew = 30;
  std::int32_t N_laczP = 2, M_laczP = 1;
  std::uint8_t RodzLaczP = 0;
  double Lw = 0, Lsgu = 0;
};

struct TDane : TDanePola {
  std::vector<double> PolozeniaOslab;
  std::vector<TOtwor> Oslabienia;
  std::unique_ptr<TPolacz0> WezelA;
  std::unique_ptr<TPolacz0> WezelB;
};

// The defaults of a bar of length L whose sections are heightA and heightB
// high (cm); no joints.
void SetDaneDefaults(TDane& dane, double L, double heightA, double heightB);

// The 248 plain bytes, and the first `size` of them read back over the
// fields they hold.
void WriteDanePlain(platform::BinaryWriter& out, const TDanePola& plain);
void ReadDanePlain(platform::BinaryReader& in, TDanePola& plain, std::size_t size);

// The "Drewno" block of the record for a bar of length L, written with the
// program's version word; a missing joint goes out as a base joint of its
// end. False, after the message, when the block would pass 65535 bytes.
[[nodiscard]] bool WriteDrewnoRecord(const TDane& dane, double L, platform::Bytes& block);
[[nodiscard]] bool WriteDrewnoRecord(const TDane& dane, double L, std::uint16_t version, platform::Bytes& block);

// Overwrites the record (set to the bar's defaults) from a stored block of
// bar `barIndex` of the task. An empty block (length 0) leaves the
// defaults. A joint at an end where no other bar of the task meets is
// dropped. False, after the message, for a block that is not a "Drewno"
// block (kind 7), does not hold what it announces or holds a joint of an
// unknown kind or one without a reader in `readers`; the record is then
// left as it was.
[[nodiscard]] bool ReadDrewnoRecord(TDane& dane, std::span<const std::uint8_t> block, const TZadanie& task,
                                    int barIndex, const TJointReaders& readers);

// True when no other bar of the task starts or ends at the node.
bool OtherBarAtNode(const TZadanie& task, int barIndex, int node);

// True when the design carries nothing beyond the defaults of a bar of
// length L, so that the 2-byte empty block is sent in place of the record.
// Mi, the notch sizes and edges do not count; "W osiach głównych" does.
bool IsEmptyDesign(const TDane& dane, double L);

}  // namespace timbdes
