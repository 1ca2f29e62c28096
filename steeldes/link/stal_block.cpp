/*
 * Turns a bar's stored steel design block into a member record and back. Reading checks the
 * version first, since it decides where the record image starts and how long it is, then takes the
 * image and the hole list; data that ends early gives nullptr. StalBlockToStore normalises a
 * record in place, compares it with the bar's defaults and packs it whole only when there is
 * something to keep.
 */
#include "steeldes/link/stal_block.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "designkernel/wall_elements.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/binary_stream.h"
#include "steeldes/link/member_record_bytes.h"

namespace steeldes {

namespace fs = framecalc::sections;

std::unique_ptr<MemberRecord> ReadStalBlock(std::span<const std::uint8_t> block, int bar, MemberNotifier& notifier) {
  // The version takes bytes 3 and 4, so five bytes must be there. The 2-byte block of
  // NoDesignDataBlock ends here without a message.
  if (block.size() < kStalRecordOffset) return nullptr;
  const int version = block[kStalVersionOffset] | block[kStalVersionOffset + 1] << 8;
  if (version < kOldestStalVersion) {
    notifier.Notify(BarMessageText(kTextOlderDesignData, bar), framecalc::kernel::kMbIconWarning);
    return nullptr;
  }
  if (version > kOwnVersion) {
    notifier.Notify(BarMessageText(kTextNewerDesignData, bar), framecalc::kernel::kMbIconWarning);
    return nullptr;
  }
  auto record = std::make_unique<MemberRecord>();
  std::uint32_t material = 0;
  try {
    // A block that ends inside what it announces is refused whole.
    platform::BufferReader in(block);
    // Up to version 399 the image starts six bytes later, at 11 instead of 5.
    in.Skip(version >= 400 ? kStalRecordOffset : kStalOldRecordOffset);
    const platform::Bytes image = in.ReadBytes(kMemberRecordSize - MissingRecordBytes(version));
    material = UnpackMemberRecord(image, version, *record);
    record->WallHoles.clear();
    // A block that ends with its record has no hole list.
    if (!in.AtEnd() && in.U16() != 0) {
      const std::int16_t count = in.I16();
      // Passes over the two words that PackStalBlock writes as 2 and 2.
      in.Skip(4);
      for (int i = 0; i < count; ++i) record->WallHoles.push_back(designkernel::TOtwor::CreateFromStream(in));
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  record->ConnectorMaterial = fs::MaterialList().FindMaterial(static_cast<std::int32_t>(material), "", 0, false);
  return record;
}

}  // namespace steeldes

namespace steeldes {

namespace {

// The defaults do not tell anything here: a missing catalogue was told
// when the member was read.
class SilentNotifier final : public MemberNotifier {
 public:
  void Notify(const std::string&, unsigned) override {}
  void NotifyWithCaption(const std::string&, const std::string&, unsigned) override {}
};

bool HasHoleArea(const MemberRecord& record) {
  for (const designkernel::TOtwor& hole : record.WallHoles)
    if (hole.Area != 0) return true;
  return false;
}

}  // namespace

int SignWithTolerance(double value) {
  if (std::fabs(value) <= 0.001) return 0;
  return value > 0 ? 1 : -1;
}

// For a length of 6, a DistA of 6000.0005 and a BucklingLength1 of 5.9995 both become 0. Points
// must come in as lengths: a second pass would divide them again, 3 to 0.5 and then to 0.083.
void NormaliseForStorage(MemberRecord& r, double length) {
  const double span = 1000 * length;
  for (double* distance : {&r.DistA, &r.BracingL1, &r.DistA1})
    if (SignWithTolerance(*distance - span) == 0) *distance = 0;
  for (double* buckling : {&r.BucklingLength1, &r.BucklingLength2, &r.BucklingLengthOmega})
    if (SignWithTolerance(*buckling - length) == 0) *buckling = 0;
  for (std::size_t i = 1; i <= 5; ++i) {
    double& point = r.Points[i];
    if (point < 0 || length == 0) continue;
    point /= length;
    // The tolerance now applies to the fraction: 5.997 of 6 is 0.9995 and becomes 1.
    if (SignWithTolerance(point - 1) == 0) point = 1;
    if (SignWithTolerance(point) == 0) point = 0;
  }
}

platform::Bytes PackStalBlock(const MemberRecord& record, std::uint16_t ownVersion) {
  const std::size_t size = kStalHeaderAndRecordSize + kStalHoleEntrySize * record.WallHoles.size();
  // The length word counts the whole block, itself included: 8147 holes give 65533 bytes and fit,
  // 8148 give 65541 and throw.
  if (size > 0xFFFF || record.WallHoles.size() > 0x7FFF) throw std::length_error("Stal block too long");
  platform::BufferWriter out;
  out.U16(static_cast<std::uint16_t>(size));
  out.U8(kMemberKindSteel);
  out.U16(ownVersion);
  const MemberRecordBytes image = PackMemberRecord(record);
  out.WriteBytes(image);
  out.U16(kStalListMarker);
  out.I16(static_cast<std::int16_t>(record.WallHoles.size()));
  out.U16(2);
  out.U16(2);
  for (const designkernel::TOtwor& hole : record.WallHoles) {
    out.U16(kHoleTag);
    out.Real48(hole.Area);
  }
  return out.Take();
}

platform::Bytes NoDesignDataBlock() { return platform::Bytes{0, 0}; }

platform::Bytes StalBlockToStore(MemberRecord& record, const StalStorageContext& context, std::uint16_t ownVersion) {
  NormaliseForStorage(record, context.Bar.Length);
  framecalc::analysis::TBucklingRec restraints;
  restraints.ma = record.RestraintA1;
  restraints.mb = record.RestraintB1;
  restraints.kv = record.RestraintV1;
  MemberRecord defaults;
  SilentNotifier silent;
  // Without defaults there is nothing to compare with, so the record is stored whole.
  if (!InitMemberRecord(defaults, context.Bar, context.Options, &restraints, silent))
    return PackStalBlock(record, ownVersion);
  // A value copied from the record into the defaults can no longer make the two differ. A beta is
  // copied only when positive, so one of 0 or less is still compared with the default's.
  if (record.BetaX > 0) defaults.BetaX = record.BetaX;
  if (record.BetaY > 0) defaults.BetaY = record.BetaY;
  if (record.BetaX2 > 0) defaults.BetaX2 = record.BetaX2;
  defaults.BucklingCurveX = record.BucklingCurveX;
  defaults.BucklingCurveY = record.BucklingCurveY;
  defaults.Mu1 = record.Mu1;
  defaults.Mu2 = record.Mu2;
  defaults.MuOmega = record.MuOmega;
  const bool tubeOption = context.SameSections && context.Data != nullptr && context.Data->HasTube != 0;
  if (!tubeOption) defaults.HotRolledTube = record.HotRolledTube;
  if (context.Data == nullptr || context.Data->TubeWeldingApplies == 0) defaults.WeldingStresses = record.WeldingStresses;
  if (record.DeflFromChord != 0) {
    defaults.DeflSpanY = record.DeflSpanY;
    defaults.DeflSpanX = record.DeflSpanX;
  }
  if (context.Bar.Type == kCableBarType) defaults.BucklingMode = record.BucklingMode;
  // Holes are packed apart from the record image, so they need a test of their own; holes that all
  // have area 0 do not keep the block.
  if (PackMemberRecord(record) == PackMemberRecord(defaults) && !HasHoleArea(record)) return NoDesignDataBlock();
  return PackStalBlock(record, ownVersion);
}

}  // namespace steeldes
