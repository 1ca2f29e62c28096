/*
 * Keeps a bar's steel data as one packed byte record whose fields are found by fixed offsets, with
 * the material and openings held beside it. The record comes either from a block of some program
 * version, the fields it lacks being given defaults, or from defaults built on the bar's length,
 * its section and the first catalogue angle. Fitting then replaces zero or overlong lengths and
 * turns relative values into lengths. The last functions copy fields out into the inputs of the
 * column checks, so an offset changed in one place must change in all.
 */
#include "jointdes/link/steel_data.h"

#include <cmath>
#include <exception>

#include "designkernel/six_byte_real.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "platform/core/binary_stream.h"
#include "platform/core/cp1250.h"

namespace jointdes {

namespace {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

void SteelWarning(std::uint16_t text, std::int32_t bar) {
  fk::AppMessageBox(fk::ResText(text) + " " + std::to_string(bar), fk::kMbOk | fk::kMbIconWarning);
}

// Zero as every comparison of the connection kernel takes it.
bool IsZero(double x) { return fk::FloatSign(x) == 0; }

// The record's length, or the bar's when it is 0.
double LengthOr(const SteelData& data, std::size_t offset, double bar) {
  const double v = data.Real(offset);
  return IsZero(v) ? bar : v;
}

}  // namespace

// The at() call touches the last of the six bytes, so a bad offset throws std::out_of_range before
// the raw pointer is used.
double SteelData::Real(std::size_t offset) const {
  static_cast<void>(Record.at(offset + designkernel::kSixByteRealSize - 1));
  return designkernel::SixByteToDouble(Record.data() + offset);
}

void SteelData::SetReal(std::size_t offset, double value) {
  static_cast<void>(Record.at(offset + designkernel::kSixByteRealSize - 1));
  designkernel::DoubleToSixByte(value, Record.data() + offset);
}

// Low byte first: bytes 0x34, 0x12 give 0x1234.
std::uint16_t SteelData::Word(std::size_t offset) const {
  return static_cast<std::uint16_t>(Record.at(offset) | Record.at(offset + 1) << 8);
}

std::uint32_t SteelData::Long(std::size_t offset) const {
  return static_cast<std::uint32_t>(Word(offset)) | static_cast<std::uint32_t>(Word(offset + 2)) << 16;
}

// The higher offset is written first, so an offset running past the end throws before any byte has
// changed; SetLong orders its words likewise.
void SteelData::SetWord(std::size_t offset, std::uint16_t value) {
  Record.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
  Record.at(offset) = static_cast<std::uint8_t>(value);
}

void SteelData::SetLong(std::size_t offset, std::uint32_t value) {
  SetWord(offset + 2, static_cast<std::uint16_t>(value >> 16));
  SetWord(offset, static_cast<std::uint16_t>(value));
}

// Each step adds the bytes of fields that came in at that version, so the steps accumulate:
// version 260 lacks the 6 + 6 bytes of the 275 and 320 steps, and 4 more if it is below
// kSteelShortPreambleVersion.
std::size_t MissingSteelBytes(std::uint16_t version) {
  std::size_t d = 0;
  if (version < 201) d += 3;
  if (version < 250) d += 1;
  if (version < 275) d += 6;
  if (version < 320) d += 6;
  if (version < kSteelShortPreambleVersion) d += 4;
  return d;
}

// A block too short or cut off gives nullopt silently; a version out of range gives it after a
// warning naming the bar.
std::optional<SteelData> ReadSteelData(std::span<const std::uint8_t> block, const SteelDataContext& context) {
  if (block.size() < 5) return std::nullopt;
  const std::uint16_t version = static_cast<std::uint16_t>(block[3] | block[4] << 8);
  if (version < kSteelOldestVersion) {
    SteelWarning(kTextOlderSteelData, context.BarNumber);
    return std::nullopt;
  }
  if (version > context.SteeldesVersion) {
    SteelWarning(kTextNewerSteelData, context.BarNumber);
    return std::nullopt;
  }
  SteelData data;
  // These defaults go in before the read, which overwrites only the first `count` bytes; the tail
  // that an older block doesn't carry keeps them.
  if (version < 201) data.SetByte(326, 0);
  if (version < 250) data.SetByte(327, 1);
  if (version < 275) data.SetReal(328, 0);
  if (version < 320) data.SetReal(334, 0);
  const std::size_t body = version >= kSteelShortPreambleVersion ? 5 : 11;
  const std::size_t count = kSteelDataSize - MissingSteelBytes(version);
  try {
    platform::BufferReader in(block);
    in.Skip(body);
    in.Read(data.Record.data(), count);
    const std::uint16_t openings = in.U16();
    // The six bytes skipped and the openings follow only when the count is not zero.
    if (openings > 0) {
      in.Skip(2 + 4);
      for (std::uint16_t k = 0; k < openings; ++k) data.Openings.push_back(designkernel::TOtwor::CreateFromStream(in));
    }
  } catch (const std::exception&) {
    // A block cut short is no steel data.
    return std::nullopt;
  }
  // Older blocks hold the material number in one byte at 293; the four-byte number at 340 is among
  // the bytes they lack.
  const std::int32_t material =
      version < kSteelShortPreambleVersion ? data.Byte(293) : static_cast<std::int32_t>(data.Long(340));
  if (context.Materials != nullptr) data.Material = context.Materials->FindMaterial(material, "", fs::kRodzajStal, false);
  return data;
}

// Gives nullopt, with the path in `missing` when asked for, if the angle catalogue cannot be read
// or is empty, since the record needs its first angle.
std::optional<SteelData> DefaultSteelData(double length, const fs::TPrzekroj* startSection,
                                          const std::filesystem::path& catalogueFolder,
                                          const fs::TMaterialList& materials, std::filesystem::path* missing) {
  const std::filesystem::path catalogue = fs::CatalogueFilePath(catalogueFolder, kDefaultAngleShape, "");
  std::vector<fs::KatRecordBytes> records;
  try {
    records = fs::ReadCatalogueFile(catalogue);
  } catch (const std::exception&) {
  }
  if (records.empty()) {
    if (missing != nullptr) *missing = catalogue;
    return std::nullopt;
  }
  SteelData data;
  data.SetWord(0, static_cast<std::uint16_t>(kSteelDataSize));
  data.SetByte(2, 1);
  data.SetByte(226, 1);
  // Every other byte starts at 0, which is also the six-byte zero.
  const std::uint8_t kind = startSection != nullptr ? startSection->Kind : 0;
  const fs::TProfil* first =
      startSection != nullptr && !startSection->Profiles.empty() ? startSection->Profiles.front().get() : nullptr;
  // A fifth of the length, in millimetres: 6 m gives 1200. For kind 0 it stays 0, which
  // FitSteelDataToBar later replaces with the whole length.
  const double span = kind != 0 ? length / 5 * 1000 : 0;
  data.SetReal(3, span);
  data.SetReal(15, span);
  data.SetReal(21, 100);
  data.SetReal(235, 100);
  data.SetReal(229, 8);
  for (const std::size_t at : {64u, 162u, 313u}) data.SetReal(at, 1);
  // FitSteelDataToBar scales only positive values, so these -1 entries pass through it unchanged,
  // while the 1 at 64 becomes the bar's length.
  for (const std::size_t at : {70u, 76u, 82u}) data.SetReal(at, -1);
  data.SetReal(114, 1e20);
  data.SetReal(132, 1e20);
  data.SetReal(301, length * 1000);
  data.SetReal(307, length * 1000);
  data.SetByte(29, 1);
  data.SetByte(327, 1);
  data.SetByte(295, 2);
  data.SetByte(297, 2);
  data.SetByte(30, first != nullptr && first->FRodzaj == fs::kColdFormed ? 0 : 1);
  data.SetByte(31, first != nullptr && first->FRodzaj == fs::kUserDefined && first->FKsztalt == 'H' ? 1 : 0);
  // `first` is dereferenced only after the test for exactly one profile, which rules out null.
  const bool angleLike = (kind >= 5 && kind <= 8) || kind == 10 ||
                         (kind == 0 && startSection != nullptr && startSection->Profiles.size() == 1 &&
                          (first->FKsztalt == 'L' || first->FKsztalt == 'T' || first->FKsztalt == 'U'));
  data.SetByte(100, angleLike ? 1 : 0);

  const fs::KatRecord record = fs::DecodeKatRecord(records.front());
  auto angle = fs::ProfileFromCatalogue(kDefaultAngleShape, fs::kRolled, record);
  angle->CalcProperties();
  data.SetByte(241, static_cast<std::uint8_t>(kDefaultAngleShape));
  // One length byte and up to 14 characters fill 242 to 256, right up to the real at 257.
  platform::SpanWriter name(std::span<std::uint8_t>(data.Record.data() + 242, 15));
  name.ShortString(angle->FNazwa, 14);
  data.SetReal(257, record.F);
  data.SetReal(263, record.c);
  data.SetReal(269, angle->Fg);
  data.SetReal(275, angle->Ftm);
  data.SetReal(281, angle->Fs);
  data.SetReal(287, angle->Fh);

  // With fewer than two materials, the number at 340 stays 0.
  if (materials.Count() > 1) {
    data.Material = materials.GetMaterial(1);
    data.SetLong(340, data.Material->FNumer);
  }
  return data;
}

// Only mu can change: the other three are passed as constants and written back as read. mu is
// stored even when the result is false. Each pointer must have six bytes behind it.
bool CalcBucklingCoefR48(int releaseType, std::uint8_t* mu, std::uint8_t* ma, std::uint8_t* kv, std::uint8_t* mb) {
  framecalc::analysis::TBucklingRec rec;
  rec.mu = designkernel::SixByteToDouble(mu);
  const double a = designkernel::SixByteToDouble(ma);
  const double v = designkernel::SixByteToDouble(kv);
  const double b = designkernel::SixByteToDouble(mb);
  const bool done = framecalc::analysis::CalcBucklingCoefExact(releaseType, rec, a, v, b);
  designkernel::DoubleToSixByte(rec.mu, mu);
  designkernel::DoubleToSixByte(a, ma);
  designkernel::DoubleToSixByte(v, kv);
  designkernel::DoubleToSixByte(b, mb);
  return done;
}

// Takes the length in metres. Call it once per record, because the positive relative values are
// multiplied in place: 0.5 on a 6 m bar becomes 3, and a second call would make it 18.
void FitSteelDataToBar(SteelData& data, double length, std::uint8_t releaseType) {
  const double mm = length * 1000;
  for (const std::size_t at : {3u, 15u}) {
    const double value = data.Real(at);
    // On a 6 m bar 0 and 7500 both become 6000, while 1200 stays; the small tolerance keeps
    // rounding from counting as overlong.
    if (IsZero(value) || value - mm > 1e-5) data.SetReal(at, mm);
  }
  if (IsZero(data.Real(208))) data.SetReal(208, mm);
  for (const std::size_t at : {150u, 156u, 168u}) {
    if (IsZero(data.Real(at))) data.SetReal(at, length);
  }
  for (const std::size_t at : {58u, 64u, 70u, 76u, 82u}) {
    const double value = data.Real(at);
    if (value > 0) data.SetReal(at, value * length);
  }
  // Offsets 144 and 138 receive the coefficients that ColumnBucklingInputsOf reads as MuY0 and
  // MuX0.
  std::uint8_t* r = data.Record.data();
  static_cast<void>(CalcBucklingCoefR48(releaseType, r + 144, r + 120, r + 132, r + 126));
  static_cast<void>(CalcBucklingCoefR48(releaseType, r + 138, r + 102, r + 114, r + 108));
}

// Material and kind come from `section`, profiles and the thin-walled result from `working`. A
// working section of at most one profile is accepted before any shape is looked at.
bool SectionUnsuitable(const fs::TPrzekroj& section, const fs::TPrzekroj& working) {
  if (section.Material == nullptr || section.Material->FRodzaj != fs::kRodzajStal) return true;
  if (working.Profiles.size() <= 1) return false;
  // A free section of several profiles is taken only when the thin-walled
  // model made one open (0) or closed (14, 14 + 256·n) whole of them, or
  // gave 15: profiles left apart (no weld, not connected, crossing walls)
  // are no member a connection can be designed for.
  if (section.Kind == fs::kSectionFree) {
    // The mask drops the 256·n part: 270 gives 14.
    const int shape = working.ThinWalledError & 0xFF;
    if (shape != 0 && shape != 14 && shape != 15) return true;
  }
  for (const auto& profile : working.Profiles) {
    if (profile->FKsztalt == 'R') return true;
  }
  return false;
}

designkernel::ColumnBucklingInputs ColumnBucklingInputsOf(const SteelData& data, double barLength) {
  designkernel::ColumnBucklingInputs in;
  in.LacingType = data.Byte(227);
  in.ConnectorSpacingGiven = data.Byte(226);
  in.LacingArea = data.Real(257);
  // Offset 3 is in millimetres, whereas the lengths taken through LengthOr are in the bar's
  // metres.
  in.ConnectorSpacing = data.Real(3);
  in.BarLength = LengthOr(data, 168, barLength);
  in.MuTorsion = data.Real(162);
  in.LengthX = LengthOr(data, 150, barLength);
  in.LengthY = LengthOr(data, 156, barLength);
  in.MuX0 = data.Real(138);
  in.MuY0 = data.Real(144);
  return in;
}

std::uint8_t HollowOptionOf(const SteelData& data) { return data.Byte(31); }

std::uint8_t AnnealedOf(const SteelData& data) { return data.Byte(205); }

// MemberLength reads offset 3, the field ColumnBucklingInputsOf takes as connector spacing, so a
// change there reaches both.
designkernel::ColumnWallSettings ColumnWallSettingsOf(const SteelData& data) {
  designkernel::ColumnWallSettings s;
  s.HotFinished = data.Byte(30);
  s.ClosedWallsCurve = data.Byte(31);
  s.ReductionMethod = data.Byte(28);
  s.MemberLength = data.Real(3);
  s.MomentStart = data.Real(33);
  s.MomentEnd = data.Real(39);
  s.TransverseLoad = data.Real(45);
  s.TransverseFactor = data.Real(313);
  return s;
}

}  // namespace jointdes
