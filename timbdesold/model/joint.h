#pragma once
// The joint at one end of the designed bar: the base of every joint kind,
// its stored record, and the registry through which the kinds read
// themselves from a design block. A kind that no one registered reads as the
// base, whatever its kind byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace timbdesold {

class TDaneDrewna;

// One edge line of a member at the joint: its depth across the frame plane,
// its lateral offset from the bar axis as seen from the node, its direction
// in the frame plane, and whether no other outline lies in front of it.
struct TKonturPr {
  double X = 0;
  double Offset = 0;
  double DirX = 0, DirY = 0;
  bool Visible = true;
};

inline constexpr std::int16_t kJointTag = 9050;
// Bytes of the base record; the kinds append their own part.
inline constexpr std::size_t kJointBaseRecordSize = 43;

// Joint kinds (the kind list shows text 810 + kind).
inline constexpr std::uint8_t kJointNone = 0;
inline constexpr std::uint8_t kJointNails = 1;
inline constexpr std::uint8_t kJointBolts = 2;
inline constexpr std::uint8_t kJointScrews = 3;
inline constexpr std::uint8_t kJointRings = 4;
inline constexpr std::uint8_t kJointNotchSingle = 5;
inline constexpr std::uint8_t kJointNotchDouble = 6;

class TPolacz0 {
 public:
  // TPolacz0.Create: every field zero, ForceDivisor 1; BarIndex holds the
  // bar's number until the joint is bound to the bar.
  TPolacz0(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane);
  virtual ~TPolacz0() = default;
  TPolacz0(const TPolacz0&) = delete;
  TPolacz0& operator=(const TPolacz0&) = delete;

  // The stored record: the base part, then the kind's own part. Throws
  // platform::Real48Overflow, before the first byte, for a value no
  // six-byte real holds.
  virtual void WriteToStream(platform::BinaryWriter& out) const;

  std::uint8_t Kind = kJointNone;
  std::int32_t BarIndex = 0;
  std::int32_t JoinedIndex = 0;
  double OverlapFar = 0, OverlapNear = 0;
  double JoinedOverlapFar = 0, JoinedOverlapNear = 0;
  double CutDistance = 0, JoinedCutDistance = 0;
  bool Bound = false;
  bool ForcesFixed = false;
  double M = 0, Q = 0, N = 0;  // kNm, kN, kN (tension positive)
  double ForceDivisor = 1.0;
  // The characteristic forces at the joint; not stored, rebuilt with the design ones.
  double Mk = 0, Qk = 0, Nk = 0;
  TDaneDrewna* Dane = nullptr;  // the owning design record
  bool JoinedContinuous = false;
  bool MemberEndSolid = false, JoinedEndSolid = false;
  std::int32_t Section = 0;        // slot of the designed bar's section at this end
  std::int32_t JoinedSection = 0;  // slot of the joined bar's section at the node
  double DirX = 0, DirY = 0;
  double EndAngle = 0, NearEndAngle = 0, JoinedEndAngle = 0, JoinedNearEndAngle = 0;
  double JoinAngle = 0;  // degrees, the joined bar in the designed bar's axes; 180 none
  double SecXMin = 0, SecXMax = 0, SecYMax = 0, SecYMin = 0;
  // Edge lines of the designed and of the joined member; rebuilt whenever
  // the joint is used, never stored.
  std::vector<TKonturPr> MemberContour, JoinedContour;

 protected:
  // The stream constructor: reads the base record after its tag and kind
  // byte (the kind is given).
  TPolacz0(std::uint8_t kind, platform::BinaryReader& in);
  void WriteBase(platform::BinaryWriter& out) const;
  // For the kinds' writers: true when every base value fits a six-byte real.
  bool BaseFits() const;
};

// Reads one joint of the kind, the reader standing after the tag and the
// kind byte of its record.
using JointStreamReader = std::function<std::unique_ptr<TPolacz0>(std::uint8_t kind, platform::BinaryReader& in)>;

// The readers of the joint kinds that design records are read with: the
// joint issues register their kinds in it. Whoever reads records (a
// command's link, a test) owns one and passes it.
class JointKindReaders {
 public:
  // An empty reader unregisters.
  void Register(std::uint8_t kind, JointStreamReader reader) { readers_[kind] = std::move(reader); }
  // Empty for a kind nobody registered.
  const JointStreamReader& Reader(std::uint8_t kind) const { return readers_[kind]; }

 private:
  std::array<JointStreamReader, 256> readers_{};
};

// Reads a joint record: the tag, the kind byte, then the registered kind's
// reader or the base. A tag other than kJointTag or reading past the end
// throws platform::StreamError. The caller sets Dane.
std::unique_ptr<TPolacz0> ReadPolaczFromStream(platform::BinaryReader& in, const JointKindReaders& kinds);

}  // namespace timbdesold
