#include "timbdes/model/joint_stream.h"

#include <array>

namespace timbdes {

namespace {

std::array<TJointReader, kJointKindLast + 1>& Readers() {
  static std::array<TJointReader, kJointKindLast + 1> readers{};
  return readers;
}

}  // namespace

void TPolacz0::WriteToStream(platform::BinaryWriter& out) const {
  out.U8(Kind);
  out.U8(EndA);
  out.I32(JoinedBar);
  out.F64(FarCrossing);
  out.F64(DrawLength);
  out.U8(Bound);
  WriteKindPart(out);
}

void TPolacz0::ReadBase(platform::BinaryReader& in) {
  EndA = in.U8();
  JoinedBar = in.I32();
  FarCrossing = in.F64();
  DrawLength = in.F64();
  Bound = in.U8();
}

void TPolacz0::WriteKindPart(platform::BinaryWriter&) const {}

void RegisterJointKind(std::uint8_t kind, TJointReader reader) {
  if (kind > kJointKindBase && kind <= kJointKindLast) Readers()[kind] = reader;
}

void ResetJointKinds() { Readers() = {}; }

std::unique_ptr<TPolacz0> PolaczFromStream(platform::BinaryReader& in, std::uint8_t kind, std::uint16_t version) {
  if (kind > kJointKindLast) return nullptr;
  std::unique_ptr<TPolacz0> joint;
  if (kind == kJointKindBase) {
    joint = std::make_unique<TPolacz0>(0);
    joint->ReadBase(in);
  } else if (Readers()[kind]) {
    joint = Readers()[kind](in, version);
  }
  if (joint) joint->Kind = kind;
  return joint;
}

}  // namespace timbdes
