/*
 * Creates, reads, writes and compares the timber design record of a bar. ReadDrewnoBlock and
 * BuildDrewnoBlock wrap the fixed-size record, which the pack and unpack functions handle, in a
 * length and version header and add the holes and the two joints behind it. ToWorkingForm and
 * ToStoredForm convert between stored values, where 0 or a fraction refers to the bar length, and
 * values the user can edit. DrewnoBlockForPoke sends two zero bytes for a record that still equals
 * the one InitDrewnoRecord would make.
 */
#include "timbdesold/model/design_record.h"

#include <cmath>
#include <string>
#include <utility>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/real48.h"

namespace timbdesold {

namespace {

// The reader tests this word only for being nonzero, which announces a hole list, and skips the
// two list words.
constexpr std::uint16_t kHolesWord = 50;
constexpr std::uint16_t kListWord = 2;
// The block states its own length in two bytes, so it cannot be longer than this.
constexpr std::size_t kMaxBlockSize = 65535;

void NotifyError(const std::string& text) {
  framecalc::kernel::AppMessageBox(text, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
}

// TMaterialList.FindOrAddByName: the first material whose name holds the
// text (letter case aside), else the library's search by name.
framecalc::sections::TMaterial* FindOrAddByName(const std::string& text, std::uint8_t kind) {
  auto& list = framecalc::sections::MaterialList();
  const std::string wanted = framecalc::kernel::UpperStr(text);
  // The first match in list order wins, and a longer name that contains the text counts as a
  // match.
  for (const auto& material : list.Items()) {
    if (framecalc::kernel::UpperStr(material->FNazwa).find(wanted) != std::string::npos) return material.get();
  }
  return list.FindMaterial(0, text, kind, false);
}

std::uint32_t MaterialNumber(const framecalc::sections::TMaterial* material) {
  return material != nullptr ? material->FNumer : 0;
}

}  // namespace

// Conditions is a bit set of elements 0 to 255, eight to a byte with the lowest bit first: element
// 10 is bit 2 of byte 1. An element outside the range reads as not set.
bool TDaneDrewna::HasCondition(int element) const {
  if (element < 0 || element > 255) return false;
  return (Conditions[static_cast<std::size_t>(element / 8)] >> (element % 8) & 1) != 0;
}

void TDaneDrewna::SetCondition(int element, bool on) {
  if (element < 0 || element > 255) return;
  auto& byte = Conditions[static_cast<std::size_t>(element / 8)];
  const auto bit = static_cast<std::uint8_t>(1u << (element % 8));
  byte = static_cast<std::uint8_t>(on ? byte | bit : byte & ~bit);
}

// The order and width of the fields are the stored format. UnpackDaneDrewna reads them in the same
// order, so a change here needs the same change there. Throws Real48Overflow for a real that does
// not fit the 48-bit form.
DaneDrewnaBytes PackDaneDrewna(const TDaneDrewna& r, std::uint32_t materialNumber) {
  // Every real is checked before the first byte goes out.
  const double reals[] = {
      r.OutOfPlaneMa,     r.OutOfPlaneMb, r.OutOfPlaneQ,      r.CurvatureRatio,    r.MoistureContent,
      r.RestraintA,       r.RestraintB,   r.RestraintSway,    r.OutRestraintA,     r.OutRestraintB,
      r.OutRestraintSway, r.MuInPlane,    r.MuOutOfPlane,     r.LengthInPlane,     r.LengthOutOfPlane,
      r.ExtraFactor,      r.LtbLength,    r.NotchDepthA,      r.NotchLengthA,      r.NotchDepthB,
      r.NotchLengthB,     r.Kst,          r.ConnectorSpacing, r.ConnectorDiameter, r.BattenSpacing,
      r.BattenThickness,  r.BattenLength, r.DeflectionSpan,   r.OutOfPlaneFactor};
  for (const double v : reals) {
    if (!platform::Real48InRange(v)) throw platform::Real48Overflow("design record value out of range");
  }
  for (const double v : r.WeakeningPositions) {
    if (!platform::Real48InRange(v)) throw platform::Real48Overflow("design record value out of range");
  }
  DaneDrewnaBytes bytes{};
  platform::SpanWriter out(bytes);
  out.U16(r.RecordLength);
  out.U8(r.RecordKind);
  out.U16(r.RecordVersion);
  out.U8(r.Glued);
  out.Real48(r.OutOfPlaneMa);
  out.Real48(r.OutOfPlaneMb);
  out.Real48(r.OutOfPlaneQ);
  out.I16(r.MoistureClass);
  out.Real48(r.CurvatureRatio);
  out.WriteBytes(r.Conditions);
  out.U8(r.LoadDuration);
  out.Real48(r.MoistureContent);
  for (const double v : r.WeakeningPositions) out.Real48(v);
  for (const double v :
       {r.RestraintA, r.RestraintB, r.RestraintSway, r.OutRestraintA, r.OutRestraintB, r.OutRestraintSway, r.MuInPlane,
        r.MuOutOfPlane, r.LengthInPlane, r.LengthOutOfPlane, r.ExtraFactor, r.LtbLength}) {
    out.Real48(v);
  }
  out.U8(r.RestraintsGiven);
  out.U8(r.NotchA);
  out.U8(r.NotchB);
  for (const double v : {r.NotchDepthA, r.NotchLengthA, r.NotchDepthB, r.NotchLengthB}) out.Real48(v);
  out.U8(r.BeamType);
  out.U8(r.LoadLevel);
  for (const double v :
       {r.Kst, r.ConnectorSpacing, r.ConnectorDiameter, r.BattenSpacing, r.BattenThickness, r.BattenLength}) {
    out.Real48(v);
  }
  out.I16(r.BattenN);
  out.I16(r.BattenM);
  out.U8(r.BattenBolts);
  out.U8(r.OldMaterialNumber);
  out.U8(r.DeflectionFromChord);
  out.I16(r.DeflectionLimit);
  out.Real48(r.DeflectionSpan);
  out.Real48(r.OutOfPlaneFactor);
  out.U8(r.HolesInPrincipalAxes);
  out.Zeros(12);  // the hole list and the two joints live in memory only
  // The zeros before it place this number at bytes 290 to 293 of the record, where ReadDrewnoBlock
  // picks it up.
  out.U32(materialNumber);
  return bytes;
}

// Stops before the zero filler and the material number: ReadDrewnoBlock takes the number from the
// raw bytes and looks up the material itself.
void UnpackDaneDrewna(std::span<const std::uint8_t> bytes, TDaneDrewna& r) {
  platform::BufferReader in(bytes);
  r.RecordLength = in.U16();
  r.RecordKind = in.U8();
  r.RecordVersion = in.U16();
  r.Glued = in.U8();
  r.OutOfPlaneMa = in.Real48();
  r.OutOfPlaneMb = in.Real48();
  r.OutOfPlaneQ = in.Real48();
  r.MoistureClass = in.I16();
  r.CurvatureRatio = in.Real48();
  in.Read(r.Conditions.data(), r.Conditions.size());
  r.LoadDuration = in.U8();
  r.MoistureContent = in.Real48();
  for (double& v : r.WeakeningPositions) v = in.Real48();
  for (double* v :
       {&r.RestraintA, &r.RestraintB, &r.RestraintSway, &r.OutRestraintA, &r.OutRestraintB, &r.OutRestraintSway,
        &r.MuInPlane, &r.MuOutOfPlane, &r.LengthInPlane, &r.LengthOutOfPlane, &r.ExtraFactor, &r.LtbLength}) {
    *v = in.Real48();
  }
  r.RestraintsGiven = in.U8();
  r.NotchA = in.U8();
  r.NotchB = in.U8();
  for (double* v : {&r.NotchDepthA, &r.NotchLengthA, &r.NotchDepthB, &r.NotchLengthB}) *v = in.Real48();
  r.BeamType = in.U8();
  r.LoadLevel = in.U8();
  for (double* v :
       {&r.Kst, &r.ConnectorSpacing, &r.ConnectorDiameter, &r.BattenSpacing, &r.BattenThickness, &r.BattenLength}) {
    *v = in.Real48();
  }
  r.BattenN = in.I16();
  r.BattenM = in.I16();
  r.BattenBolts = in.U8();
  r.OldMaterialNumber = in.U8();
  r.DeflectionFromChord = in.U8();
  r.DeflectionLimit = in.I16();
  r.DeflectionSpan = in.Real48();
  r.OutOfPlaneFactor = in.Real48();
  r.HolesInPrincipalAxes = in.U8();
}

// Without restraints the record is still made: the user gets an error message and the restraint
// fields keep the defaults of the type.
std::unique_ptr<TDaneDrewna> InitDrewnoRecord(const DesignedBar& bar, const InPlaneRestraints* restraints) {
  auto made = std::make_unique<TDaneDrewna>();
  TDaneDrewna& record = *made;
  if (restraints != nullptr) {
    record.RestraintA = restraints->A;
    record.RestraintB = restraints->B;
    record.RestraintSway = restraints->Sway;
  } else {
    NotifyError(framecalc::kernel::ResText(kTextNoBucklingLength) + " " + std::to_string(bar.Number));
  }
  const double length = bar.Length;
  // The bar length is in metres, the record's spacing in millimetres: a 6 m bar gets 6 / 5 * 1000
  // = 1200. Section kind 0 gets 0, which ToWorkingForm turns into the full length.
  record.BattenSpacing = bar.StartSectionKind != 0 ? designkernel::RoundHalfEven(length / 5 * 1000) : 0;
  record.DeflectionSpan = designkernel::RoundHalfEven(length * 1000);
  record.Material = FindOrAddByName(kDefaultTimberName, framecalc::sections::kRodzajDrewno81);
  // The joints point back to the record. It lives on the heap, so its address stays valid when the
  // unique_ptr is moved to the caller.
  record.JointA = std::make_unique<TPolacz0>(kJointNone, bar.Number, &record);
  record.JointB = std::make_unique<TPolacz0>(kJointNone, bar.Number, &record);
  return made;
}

// A length word of zero marks the empty block, whatever follows it. A block of fewer than two
// bytes does not count as empty.
bool IsEmptyDrewnoBlock(std::span<const std::uint8_t> block) {
  return block.size() >= 2 && block[0] == 0 && block[1] == 0;
}

// Returns null without a message for an empty block, and null after an error box for one that is
// malformed or whose material is not found.
std::unique_ptr<TDaneDrewna> ReadDrewnoBlock(std::span<const std::uint8_t> block, const JointKindReaders& kinds) {
  if (IsEmptyDrewnoBlock(block)) return nullptr;
  const auto refuse = [] {
    NotifyError(framecalc::kernel::ResText(kTextDrewnoBlockMalformed));
    return std::unique_ptr<TDaneDrewna>();
  };
  if (block.size() < kDrewnoRecordOffset) return refuse();
  // Low byte first: 0x2C, 0x01 gives 300.
  const std::size_t length = static_cast<std::size_t>(block[0] | block[1] << 8);
  if (length > block.size()) return refuse();
  // Bytes beyond the stated length are ignored, and the end check after joint B is made against
  // this length.
  const auto content = block.first(length);
  const std::uint16_t version = static_cast<std::uint16_t>(block[3] | block[4] << 8);
  const bool old = version < kOldRecordVersion;

  auto record = std::make_unique<TDaneDrewna>();
  std::uint32_t materialNumber = 0;
  try {
    platform::BufferReader in(content);
    in.Skip(old ? kOldDrewnoRecordOffset : kDrewnoRecordOffset);
    const std::size_t size = old ? kOldDaneDrewnaSize : kDaneDrewnaSize;
    const platform::Bytes bytes = in.ReadBytes(size);
    UnpackDaneDrewna(bytes, *record);
    if (!old)
      materialNumber = static_cast<std::uint32_t>(bytes[290] | bytes[291] << 8 | bytes[292] << 16) |
                       static_cast<std::uint32_t>(bytes[293]) << 24;
    // A zero word means that neither a count nor holes follow, and the joints come next.
    if (in.U16() != 0) {
      const std::size_t count = in.U16();
      in.Skip(4);
      // Checked before the reserve, so a count larger than the remaining bytes could hold is
      // refused without allocating for it.
      if (count > in.Remaining() / kHoleRecordSize) return refuse();
      record->Holes.reserve(count);
      for (std::size_t i = 0; i < count; ++i) record->Holes.push_back(TOtwor::CreateFromStream(in));
    }
    record->JointA = ReadPolaczFromStream(in, kinds);
    // The stream reader is not given the record, so the pointer back to it is set here.
    record->JointA->Dane = record.get();
    record->JointB = ReadPolaczFromStream(in, kinds);
    record->JointB->Dane = record.get();
    // Joint B ends the block; bytes left are a kind part nobody read.
    if (!in.AtEnd()) return refuse();
  } catch (const platform::StreamError&) {
    return refuse();
  }
  // Old records have no four-byte number; theirs is the single byte inside the record.
  if (old) materialNumber = record->OldMaterialNumber;
  record->Material = framecalc::sections::MaterialList().FindMaterial(static_cast<std::int32_t>(materialNumber), "",
                                                                      framecalc::sections::kRodzajDrewno81, false);
  if (record->Material == nullptr) {
    NotifyError(framecalc::sections::MaterialNotChosenText(static_cast<std::int32_t>(materialNumber), ""));
    return nullptr;
  }
  // In blocks of these versions the choices from 5 upwards are numbered one lower: 5 becomes 6,
  // while 4 stays.
  if (record->DeflectionLimit >= 5 && (old || version == 512 || version == 513)) ++record->DeflectionLimit;
  return record;
}

// Takes over the record, which is gone after the call even when nullopt is returned. Each nullopt
// comes after an error box.
std::optional<platform::Bytes> BuildDrewnoBlock(std::unique_ptr<TDaneDrewna> record) {
  platform::BufferWriter out;
  try {
    // Holds the place of the length, which is filled in once the block is complete.
    out.U16(0);
    out.U8(kTimberDesignBlockKind);
    out.U16(framecalc::kernel::kProgramVersionWord);
    out.WriteBytes(PackDaneDrewna(*record, MaterialNumber(record->Material)));
    out.U16(kHolesWord);
    out.U16(static_cast<std::uint16_t>(record->Holes.size()));
    out.U16(kListWord);
    out.U16(kListWord);
    // The 16-bit count written above may have been cut for a huge list. Throwing here keeps such a
    // block from being returned.
    if (record->Holes.size() > kMaxBlockSize / kHoleRecordSize) throw std::length_error("too many holes");
    for (const TOtwor& hole : record->Holes) hole.SaveToStream(out);
    for (const TPolacz0* joint : {record->JointA.get(), record->JointB.get()}) {
      if (joint != nullptr) {
        joint->WriteToStream(out);
      } else {
        // The reader expects exactly two joints, so a missing one is written as an empty joint to
        // keep it in step.
        TPolacz0(kJointNone, 0, nullptr).WriteToStream(out);
      }
    }
  } catch (const platform::Real48Overflow&) {
    NotifyError(framecalc::kernel::ResText(kTextDrewnoBlockTooLarge));
    return std::nullopt;
  } catch (const std::length_error&) {
    NotifyError(framecalc::kernel::ResText(kTextDrewnoBlockTooLarge));
    return std::nullopt;
  }
  platform::Bytes block = out.Take();
  // The hole check does not cover the header, the record and the joints, so the total is tested
  // before it goes into two bytes.
  if (block.size() > kMaxBlockSize) {
    NotifyError(framecalc::kernel::ResText(kTextDrewnoBlockTooLarge));
    return std::nullopt;
  }
  block[0] = static_cast<std::uint8_t>(block.size() & 0xFF);
  block[1] = static_cast<std::uint8_t>(block.size() >> 8);
  return block;
}

void ToWorkingForm(TDaneDrewna& r, double length) {
  // A spacing of 0 or one longer than the bar becomes the full length in millimetres, 6000 for a 6
  // m bar.
  if (framecalc::kernel::FloatSign(r.BattenSpacing) == 0 ||
      framecalc::kernel::FloatSign(r.BattenSpacing - length * 1000) > 0) {
    r.BattenSpacing = designkernel::RoundHalfEven(length * 1000);
  }
  for (double* v : {&r.LengthInPlane, &r.LengthOutOfPlane, &r.LtbLength}) {
    if (framecalc::kernel::FloatSign(*v) == 0) *v = designkernel::RoundToDigits(3, length);
  }
  // Positions are stored as fractions of the length: 0.5 on a 6 m bar becomes 3 m. Zero and
  // negative values stay as they are.
  for (std::size_t i = 1; i <= 5; ++i) {
    double& v = r.WeakeningPositions[i];
    if (v > 0) v = designkernel::RoundToDigits(3, v * length);
  }
}

// Undoes ToWorkingForm with the same length, which must not be zero because the positions are
// divided by it.
void ToStoredForm(TDaneDrewna& r, double length) {
  // Anything within 1 mm of the full length goes back to 0, since the working value was rounded to
  // whole millimetres.
  if (std::fabs(length * 1000 - r.BattenSpacing) <= 1) r.BattenSpacing = 0;
  for (double* v : {&r.LengthInPlane, &r.LengthOutOfPlane, &r.LtbLength}) {
    if (framecalc::kernel::FloatSign(length - *v) == 0) *v = 0;
  }
  for (std::size_t i = 1; i <= 5; ++i) {
    double& v = r.WeakeningPositions[i];
    if (framecalc::kernel::FloatSign(v) >= 0) {
      v = v / length;
      // Clears what the division leaves behind, so the ends of the bar are stored as exactly 1 and
      // 0.
      if (framecalc::kernel::FloatSign(v - 1) == 0) v = 1;
      if (framecalc::kernel::FloatSign(v) == 0) v = 0;
    }
  }
}

bool EqualsDefaults(const TDaneDrewna& record, const DesignedBar& bar) {
  // Holes and joints are not part of the packed bytes compared below, so they are decided here.
  if (!record.Holes.empty()) return false;
  for (const TPolacz0* joint : {record.JointA.get(), record.JointB.get()}) {
    if (joint != nullptr && joint->Kind != kJointNone) return false;
  }
  // The record's own restraints are passed in, so they never count as a difference and
  // InitDrewnoRecord shows no message about a missing buckling length.
  const InPlaneRestraints restraints{record.RestraintA, record.RestraintB, record.RestraintSway};
  const auto made = InitDrewnoRecord(bar, &restraints);
  TDaneDrewna& defaults = *made;
  // What the checks compute, or what follows from other choices.
  defaults.Kst = record.Kst;
  if (bar.WorkingSectionKind == 21 || bar.WorkingSectionKind == 22) {
    defaults.BattenThickness = record.BattenThickness;
  }
  if (record.DeflectionFromChord != 0) defaults.DeflectionSpan = record.DeflectionSpan;
  defaults.NotchDepthA = record.NotchDepthA;
  defaults.NotchDepthB = record.NotchDepthB;
  defaults.MuInPlane = record.MuInPlane;
  defaults.MuOutOfPlane = record.MuOutOfPlane;
  defaults.ExtraFactor = record.ExtraFactor;
  if (bar.EndReleaseType == 22) defaults.RestraintsGiven = record.RestraintsGiven;
  // Comparing packed bytes ignores differences too small for the 48-bit reals. The material number
  // is included, so choosing another timber counts as a change.
  return PackDaneDrewna(record, MaterialNumber(record.Material)) ==
         PackDaneDrewna(defaults, MaterialNumber(defaults.Material));
}

// The comparison comes first because BuildDrewnoBlock consumes the record. IsEmptyDrewnoBlock
// recognises the two zero bytes when the block is read back.
std::optional<platform::Bytes> DrewnoBlockForPoke(std::unique_ptr<TDaneDrewna> record, const DesignedBar& bar) {
  if (EqualsDefaults(*record, bar)) return platform::Bytes{0, 0};
  return BuildDrewnoBlock(std::move(record));
}

}  // namespace timbdesold
