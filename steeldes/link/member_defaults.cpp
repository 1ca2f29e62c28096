/*
 * Prepares a member record for design and decides which sections may be designed at all.
 * InitMemberRecord fills a fresh record from the bar, the options and an optional buckling result,
 * after loading the lacing profile it needs. NormaliseMemberLengths later replaces missing or
 * excessive lengths by values from the bar's length, and UpdateBucklingCoefficients recomputes the
 * buckling factor and the restraints. Values stored in the record pass through RoundToRecordReal
 * in most places, so comparisons are made between equally rounded numbers.
 */
#include "steeldes/link/member_defaults.h"

#include <exception>
#include <string>
#include <vector>

#include "designkernel/property_functions.h"
#include "designshell/shell_texts.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "steeldes/link/member_record_bytes.h"

namespace steeldes {

namespace fs = framecalc::sections;
using framecalc::kernel::FloatSign;

MemberOptions CurrentMemberOptions() {
  const framecalc::kernel::Parametry2DModel& options = framecalc::kernel::Parametry2D();
  MemberOptions result;
  result.ProfileFolder = options.FolderProfili;
  result.DeflFromChord = options.UgieciaOdCieciwy.Checked() ? 1 : 0;
  return result;
}

// The order of the six values is fixed; InitMemberRecord stores them by position in
// ConnectorProfileData.
std::array<double, 6> ConnectorProfileValues(const fs::TProfil& profile) {
  return {profile.FPole, profile.Fi1, profile.Fg, profile.Fh, profile.Fs, profile.Fr};
}

namespace {

// Single angles, tees and channels, and the built-up kinds of angles and
// channels, are connected eccentrically.
std::uint8_t EccentricByDefault(const fs::TPrzekroj& section) {
  if (section.Kind == 0) {
    if (section.Profiles.size() != 1) return 0;
    const char shape = section.Profiles[0]->FKsztalt;
    return shape == 'L' || shape == 'T' || shape == 'U' ? 1 : 0;
  }
  const int kind = section.Kind;
  return (kind >= 5 && kind <= 8) || kind == 10 ? 1 : 0;
}

}  // namespace

// Returns false with the record untouched when the catalogue gives no records. A missing buckling
// result still returns true, with a notice unless the bar is a cable.
bool InitMemberRecord(MemberRecord& record, const MemberBar& bar, const MemberOptions& options,
                      const framecalc::analysis::TBucklingRec* buckling, MemberNotifier& notifier) {
  // The lacing profile first: without its catalogue nothing is changed.
  const std::filesystem::path catalogue = fs::CatalogueFilePath(options.ProfileFolder, 'L', "");
  std::vector<fs::KatRecordBytes> records;
  try {
    records = fs::ReadCatalogueFile(catalogue);
  } catch (const std::exception&) {
    // A file that cannot be read and one without records end in the same message below.
    records.clear();
  }
  if (records.empty()) {
    notifier.Notify(framecalc::kernel::LoadResText(designshell::kTextFileMissing) + catalogue.string(),
                    framecalc::kernel::kMbIconError);
    return false;
  }
  auto lacing = fs::NewProfil('L');
  // The first catalogue record is the default lacing. The properties are calculated before the
  // profile's values are copied into the record.
  lacing->SetFromCatalog(records.front());
  lacing->CalcProperties();

  // Everything held before is dropped here, so the record must not be filled in by the caller
  // earlier.
  record = MemberRecord{};
  const double L = bar.Length;
  const fs::TPrzekroj* section = bar.StartSection;
  const fs::TProfil* first = section != nullptr && !section->Profiles.empty() ? section->Profiles[0].get() : nullptr;
  // For built-up kinds the spacing starts at a fifth of the length: a bar of length 6 gives 1200.
  if (section != nullptr && section->Kind != 0) record.DistA = RoundToRecordReal(1000 * L / 5);
  record.DistA1 = record.DistA;
  // A bar without a section or profile also gets 1; only a cold-formed first profile gives 0.
  record.HotRolledTube = first != nullptr && first->FRodzaj == fs::kColdFormed ? 0 : 1;
  record.WeldingStresses = first != nullptr && first->FKsztalt == 'H' && first->FRodzaj == fs::kUserDefined ? 1 : 0;
  record.EccentricConnection = section != nullptr ? EccentricByDefault(*section) : 0;
  record.ConnectorProfileShape = 'L';
  record.ConnectorProfileName = lacing->FNazwa;
  record.ConnectorProfileData = ConnectorProfileValues(*lacing);
  for (double& v : record.ConnectorProfileData) v = RoundToRecordReal(v);
  record.DeflFromChord = options.DeflFromChord;
  // A half goes to the even neighbour: length 2.0625 gives 2062.5 and is stored as 2062.
  record.DeflSpanY = record.DeflSpanX = designkernel::RoundHalfEven(1000 * L);
  const fs::TMaterialList& materials = fs::MaterialList();
  // Material 1 is asked for only when the list holds more than one; otherwise the pointer stays
  // null.
  record.ConnectorMaterial = materials.Count() > 1 ? materials.GetMaterial(1) : nullptr;

  if (buckling != nullptr) {
    record.BucklingMode = kBucklingByCode;
    record.RestraintA1 = RoundToRecordReal(buckling->ma);
    record.RestraintB1 = RoundToRecordReal(buckling->mb);
    record.RestraintV1 = RoundToRecordReal(buckling->kv);
  } else {
    record.BucklingMode = kBucklingGiven;
    record.RestraintA1 = 0;
    record.RestraintB1 = 0;
    record.RestraintV1 = kNoRestraint;
    if (bar.Type != kCableBarType) {
      notifier.Notify(BarMessageText(kTextCodeBucklingFailed, bar.Number), framecalc::kernel::kMbIconError);
    }
  }
  return true;
}

// The material and the thin-walled state come from the start section, the profiles from the
// working one. A working section without profiles passes the profile tests.
bool MemberSectionAccepted(const fs::TPrzekroj& start, const fs::TPrzekroj& working) {
  if (start.Material == nullptr || start.Material->FRodzaj != fs::kRodzajStal) return false;
  const bool several = working.Profiles.size() > 1;
  // Only the low byte counts, so 0x010E is read as 14. Codes other than 0, 14 and 15 reject a
  // section of kind 0, and only when it has several profiles.
  const int code = start.ThinWalledError & 0xFF;
  if (start.Kind == 0 && code != 0 && code != 14 && code != 15 && several) return false;
  if (several) {
    for (const auto& p : working.Profiles) {
      if (p->FKsztalt == 'R') return false;
    }
  }
  if (!working.Profiles.empty()) {
    const fs::TProfil& first = *working.Profiles[0];
    if (first.Fa > 0) return false;
    // Both limits must be met: height 501 with thickness 3 is rejected, height 500 with thickness
    // 3 is accepted.
    if (first.FKsztalt == 'S' && first.FRodzaj == fs::kUserDefined && first.Fh > 500 && first.Fg <= 3) return false;
  }
  return true;
}

// The distances use 1000 times the length, the buckling lengths the length itself. With L = 6, a
// DistA of 0 or 7000 becomes 6000, while a BracingL1 of 7000 stays, since there only zero is
// replaced.
void NormaliseMemberLengths(MemberRecord& r, double L) {
  const double span = RoundToRecordReal(1000 * L);
  const double length = RoundToRecordReal(L);
  if (FloatSign(r.DistA) == 0 || FloatSign(r.DistA - span) > 0) r.DistA = span;
  if (FloatSign(r.BracingL1) == 0) r.BracingL1 = span;
  if (FloatSign(r.DistA1) == 0 || FloatSign(r.DistA1 - span) > 0) r.DistA1 = span;
  for (double* buckling : {&r.BucklingLength1, &r.BucklingLength2, &r.BucklingLengthOmega}) {
    if (FloatSign(*buckling) == 0) *buckling = length;
  }
  // Turns positive fractions of the length into distances: 0.5 with L = 6 becomes 3. A second call
  // would multiply again and give 18, so call this once per record. Points[0] is not touched.
  for (std::size_t i = 1; i <= 5; ++i) {
    if (FloatSign(r.Points[i]) > 0) r.Points[i] = RoundToRecordReal(r.Points[i] * L);
  }
}

// All four references are both input and output. The sway restraint is last here but stands
// between the two end restraints in the call below.
void UpdateBucklingCoefficients(std::int32_t barType, double& mu, double& restraintA, double& restraintB,
                                double& restraintSway) {
  framecalc::analysis::TBucklingRec rec;
  rec.mu = mu;
  // The result does not matter: μ is stored whatever the routine found.
  static_cast<void>(framecalc::analysis::CalcBucklingCoefExact(barType, rec, restraintA, restraintSway, restraintB));
  mu = RoundToRecordReal(rec.mu);
  restraintA = RoundToRecordReal(restraintA);
  restraintB = RoundToRecordReal(restraintB);
  restraintSway = RoundToRecordReal(restraintSway);
}

}  // namespace steeldes
