#include "timbdesold/model/joint.h"

#include <array>
#include <utility>

#include "platform/core/binary_stream.h"
#include "platform/core/real48.h"

namespace timbdesold {

namespace {

// The base reads itself through a derived-class shim, since its stream
// constructor is protected.
class TPolacz0FromStream final : public TPolacz0 {
 public:
  TPolacz0FromStream(std::uint8_t kind, platform::BinaryReader& in) : TPolacz0(kind, in) {}
};

}  // namespace

TPolacz0::TPolacz0(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane)
    : Kind(kind), BarIndex(barNumber), Dane(dane) {}

TPolacz0::TPolacz0(std::uint8_t kind, platform::BinaryReader& in) : Kind(kind) {
  JoinedIndex = in.I16();
  OverlapFar = in.Real48();
  CutDistance = in.Real48();
  Bound = in.U8() != 0;
  ForcesFixed = in.U8() != 0;
  M = in.Real48();
  Q = in.Real48();
  N = in.Real48();
  ForceDivisor = in.Real48();
}

bool TPolacz0::BaseFits() const {
  for (const double v : {OverlapFar, CutDistance, M, Q, N, ForceDivisor}) {
    if (!platform::Real48InRange(v)) return false;
  }
  return true;
}

void TPolacz0::WriteBase(platform::BinaryWriter& out) const {
  if (!BaseFits()) throw platform::Real48Overflow("joint value out of the six-byte range");
  out.I16(kJointTag);
  out.U8(Kind);
  out.I16(static_cast<std::int16_t>(JoinedIndex));
  out.Real48(OverlapFar);
  out.Real48(CutDistance);
  out.U8(Bound ? 1 : 0);
  out.U8(ForcesFixed ? 1 : 0);
  out.Real48(M);
  out.Real48(Q);
  out.Real48(N);
  out.Real48(ForceDivisor);
}

void TPolacz0::WriteToStream(platform::BinaryWriter& out) const { WriteBase(out); }

std::unique_ptr<TPolacz0> ReadPolaczFromStream(platform::BinaryReader& in, const JointKindReaders& kinds) {
  // Every kind stores the same tag; another value means the reader stands
  // inside some record, most likely the part of a kind read as the base.
  if (in.I16() != kJointTag) throw platform::StreamError("joint record without its tag");
  const std::uint8_t kind = in.U8();
  if (const JointStreamReader& reader = kinds.Reader(kind)) return reader(kind, in);
  return std::make_unique<TPolacz0FromStream>(kind, in);
}

}  // namespace timbdesold
