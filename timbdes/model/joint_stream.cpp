/*
 * Writes and reads a bar-end joint: the kind byte, a 22-byte base part, then whatever a derived
 * kind adds through WriteKindPart. Reading picks the reader by the kind byte, which the caller has
 * already taken from the stream.
 */
#include "timbdes/model/joint_stream.h"

namespace timbdes {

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

std::unique_ptr<TPolacz0> PolaczFromStream(platform::BinaryReader& in, std::uint8_t kind, std::uint16_t version,
                                           const TJointReaders& readers) {
  // Must come first, because the kind indexes the six-entry table below.
  if (kind > kJointKindLast) return nullptr;
  std::unique_ptr<TPolacz0> joint;
  if (kind == kJointKindBase) {
    joint = std::make_unique<TPolacz0>(0);
    joint->ReadBase(in);
  } else if (readers[kind]) {
    joint = readers[kind](in, version);
  }
  // The stored kind overrides whatever the reader set; a null result passes through to the caller.
  if (joint) joint->Kind = kind;
  return joint;
}

}  // namespace timbdes
