/*
 * Converts a member record to its packed image and back. A single field walk, WalkFields, runs
 * with either a Writer or a Reader, so the order of its calls is the stored format: moving, adding
 * or dropping one shifts every later field. Older blocks are handled by length alone: the version
 * gives the number of bytes missing at the end, the walk stops at that offset, and the reader's
 * caller gets defaults for the rest. Pointers are not stored; the connector material travels as a
 * number.
 */
#include "steeldes/link/member_record_bytes.h"

#include <stdexcept>
#include <string>

#include "designkernel/six_byte_real.h"
#include "framecalc/sections/material.h"
#include "platform/core/binary_stream.h"

namespace steeldes {

namespace {

constexpr std::size_t kNameCapacity = 14;

// One walk over the fields, shared by the writer and the reader, so the
// two cannot disagree on the layout. `end` is where the image stops.
template <class Io, class Record>
void WalkFields(Io& io, Record& r, std::size_t end) {
  // No padding is written, so offsets are plain sums: 2 bytes here, 1 for Kind and four reals of 6
  // bytes put Reserved27 at byte 27.
  io.U16(r.RecLen);
  io.U8(r.Kind);
  for (auto* v : {&r.DistA, &r.DistB1, &r.DistA1, &r.LoadLengthC}) io.Real(*v);
  for (auto* b : {&r.Reserved27, &r.LocalStabilityState, &r.WebStiffeners, &r.HotRolledTube,
                          &r.WeldingStresses, &r.Reserved32}) {
    io.U8(*b);
  }
  for (auto* v : {&r.MomentOutA, &r.MomentOutB, &r.LoadOutQ}) io.Real(*v);
  io.U8(r.EnlargedHoles);
  for (auto& v : r.Points) io.Real(v);
  io.U8(r.EccentricConnection);
  io.U8(r.SingleFastener);
  for (auto* v : {&r.RestraintA1, &r.RestraintB1, &r.RestraintV1, &r.RestraintA2, &r.RestraintB2,
                    &r.RestraintV2, &r.Mu1, &r.Mu2, &r.BucklingLength1, &r.BucklingLength2, &r.MuOmega,
                    &r.BucklingLengthOmega, &r.LambdaLGiven, &r.CoefA1, &r.CoefA2, &r.CoefB, &r.LoadPointAo}) {
    io.Real(*v);
  }
  for (auto* b : {&r.BucklingMode, &r.Annealed, &r.MechanisedWelding, &r.StaticLoads}) io.U8(*b);
  for (auto* v : {&r.BracingL1, &r.BetaX, &r.BetaY}) io.Real(*v);
  for (auto* b : {&r.ConnectorKind, &r.Lacing8b, &r.Reserved228}) io.U8(*b);
  io.Real(r.BattenThickness);
  io.Real(r.BattenWidth);
  io.Char(r.ConnectorProfileShape);
  io.Name(r.ConnectorProfileName);
  for (auto& v : r.ConnectorProfileData) io.Real(v);
  io.U8(r.OldMaterialNo);
  io.U8(r.DeflFromChord);
  for (auto* w : {&r.DeflLimitY, &r.DeflLimitX, &r.DriftLimit}) io.I16(*w);
  for (auto* v : {&r.DeflSpanY, &r.DeflSpanX, &r.LoadOutFactor}) io.Real(*v);
  io.U8(r.LtbLoadCase);
  // Four bytes that keep the later offsets in place: the writer puts 0 there and the reader skips
  // them, leaving the record's own pointer alone.
  io.Pointer();  // WallHoles
  // Each test compares the image's end with the offset of the next field. An image of 327 bytes
  // passes this one, reads the curves and GivenCurves, and returns at the Check58 test.
  if (end <= kOffsetBucklingCurveX) return;
  io.Char(r.BucklingCurveX);
  io.Char(r.BucklingCurveY);
  io.U8(r.GivenCurves);
  if (end <= kOffsetCheck58) return;
  io.U8(r.Check58);
  if (end <= kOffsetDriftHeight) return;
  io.Real(r.DriftHeight);
  if (end <= kOffsetBetaX2) return;
  io.Real(r.BetaX2);
  if (end <= kOffsetConnectorMaterial) return;
  io.Material();
}

class Writer {
 public:
  Writer(std::span<std::uint8_t> image, const MemberRecord& record) : out_(image), record_(record) {}
  void U8(std::uint8_t v) { out_.U8(v); }
  void U16(std::uint16_t v) { out_.U16(v); }
  void I16(std::int16_t v) { out_.I16(v); }
  void Char(char c) { out_.U8(static_cast<std::uint8_t>(c)); }
  void Real(double v) {
    std::uint8_t bytes[designkernel::kSixByteRealSize];
    designkernel::DoubleToSixByte(v, bytes);
    out_.Write(bytes, sizeof bytes);
  }
  // Fixed capacity, so a shorter name does not move the fields after it.
  void Name(const std::string& name) { out_.ShortString(name, kNameCapacity); }
  void Pointer() { out_.U32(0); }
  void Material() {
    // The walk passes no field to this call, which is why the writer keeps a reference to the
    // record.
    const auto* m = record_.ConnectorMaterial;
    out_.U32(m != nullptr ? m->FNumer : 0);
  }

 private:
  platform::SpanWriter out_;
  const MemberRecord& record_;
};

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> image) : in_(image) {}
  void U8(std::uint8_t& v) { v = in_.U8(); }
  void U16(std::uint16_t& v) { v = in_.U16(); }
  void I16(std::int16_t& v) { v = in_.I16(); }
  void Char(char& c) { c = static_cast<char>(in_.U8()); }
  void Real(double& v) {
    std::uint8_t bytes[designkernel::kSixByteRealSize];
    in_.Read(bytes, sizeof bytes);
    v = designkernel::SixByteToDouble(bytes);
  }
  void Name(std::string& name) { name = in_.ShortString(kNameCapacity); }
  void Pointer() { in_.Skip(4); }
  // Only the number is kept; finding the material it belongs to is left to the caller of
  // UnpackMemberRecord.
  void Material() { material_ = in_.U32(); }
  std::uint32_t StoredMaterial() const { return material_; }

 private:
  platform::BufferReader in_;
  // Stays 0 when the walk ends before the material field.
  std::uint32_t material_ = 0;
};

}  // namespace

MemberRecordBytes PackMemberRecord(const MemberRecord& record) {
  MemberRecordBytes image{};
  Writer writer(image, record);
  WalkFields(writer, record, kMemberRecordSize);
  return image;
}

std::size_t MissingRecordBytes(int version) {
  std::size_t missing = 0;
  // The tests add up, since an old version lacks all later additions too. Version 260 misses 6 + 6
  // + 4 = 16 bytes, which gives an image of 328 bytes, ending right before DriftHeight. A new
  // field at the end needs its line here, an offset and a stop in WalkFields.
  if (version < 201) missing += 3;
  if (version < 250) missing += 1;
  if (version < 275) missing += 6;
  if (version < 320) missing += 6;
  if (version < 400) missing += 4;
  return missing;
}

std::uint32_t UnpackMemberRecord(std::span<const std::uint8_t> image, int version, MemberRecord& record) {
  const std::size_t size = kMemberRecordSize - MissingRecordBytes(version);
  // Checked before the record is touched, so an image of the wrong size leaves it as it was.
  if (image.size() != size) {
    throw std::invalid_argument("member record image of " + std::to_string(image.size()) + " bytes, " +
                                std::to_string(size) + " expected");
  }
  const MemberRecord defaults;
  // The conditions mirror the stops in WalkFields: a field the walk will not reach is reset here,
  // so no value from the record's earlier use survives.
  if (size <= kOffsetBucklingCurveX) {
    record.BucklingCurveX = defaults.BucklingCurveX;
    record.BucklingCurveY = defaults.BucklingCurveY;
    record.GivenCurves = defaults.GivenCurves;
  }
  if (size <= kOffsetCheck58) record.Check58 = defaults.Check58;
  if (size <= kOffsetDriftHeight) record.DriftHeight = defaults.DriftHeight;
  if (size <= kOffsetBetaX2) record.BetaX2 = defaults.BetaX2;
  Reader reader(image);
  WalkFields(reader, record, size);
  // Must follow the walk, because OldMaterialNo itself comes from the image. Images without the
  // material field answer with that older number.
  return size <= kOffsetConnectorMaterial ? record.OldMaterialNo : reader.StoredMaterial();
}

double RoundToRecordReal(double value) {
  std::uint8_t bytes[designkernel::kSixByteRealSize];
  // The round trip gives the value a record would have after being stored and read, so computed
  // values can be compared with reloaded ones.
  designkernel::DoubleToSixByte(value, bytes);
  return designkernel::SixByteToDouble(bytes);
}

}  // namespace steeldes
