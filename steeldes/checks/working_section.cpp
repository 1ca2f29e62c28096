/*
 * Builds and replaces the working section of a run and gives the checks access to it through their
 * CheckData. At picks a copied or an interpolated section for a position along the bar and then
 * completes its torsion data. BindRun has to come before the accessors, which throw on a missing
 * binding. SetCheckOptions then reads the finished section's profiles to settle which options
 * apply.
 */
#include "steeldes/checks/working_section.h"

#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>

#include "designkernel/section_routines.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace steeldes {

namespace fs = framecalc::sections;

MemberWorkingSection::MemberWorkingSection(const MemberTables& tables) : tables_(tables) {}
MemberWorkingSection::~MemberWorkingSection() = default;

void MemberWorkingSection::Copy(int n) {
  if (n < 0 || n > fs::kMaxSections) throw std::out_of_range("section number " + std::to_string(n));
  // Section 0 is the working section itself: copy before it is replaced.
  const fs::TPrzekroj* source = n == 0 ? section_.get() : fs::SectionTable().Get(n);
  auto working = source != nullptr ? std::make_unique<fs::TPrzekroj>(*source) : std::make_unique<fs::TPrzekroj>();
  working->Profiles.clear();
  working->ClearDimensionChains();
  if (source != nullptr) {
    for (const auto& profile : source->Profiles) {
      const fs::TMaterial* material = profile->FMaterial;
      if (material == nullptr || material->FRodzaj != fs::kRodzajStal) continue;
      // A profile whose area is zero or negative is left out, so it cannot enter the computed
      // properties.
      if (framecalc::kernel::FloatSign(profile->FPole) != 1) continue;
      // The class follows the upper-cased shape letter.
      auto copy = fs::NewProfil(static_cast<char>(std::toupper(static_cast<unsigned char>(profile->FKsztalt))));
      // The qualified assignment copies the TProfil part only, so the object keeps the class
      // NewProfil chose for the shape letter.
      copy->fs::TProfil::operator=(*profile);
      working->Profiles.push_back(std::move(copy));
    }
  }
  // Properties must follow the filtering, since the fields copied from the source still describe
  // all of its profiles.
  working->CalcProperties(true);
  // The replacement comes last: with n = 0 the source is the old section_, and an exception before
  // this point leaves that section in place.
  section_ = std::move(working);
}

void MemberWorkingSection::Interpolate(int a, int b, double t) {
  // A null result leaves the previous section in force.
  if (auto interpolated = fs::InterpolatedSection(a, b, t)) section_ = std::move(interpolated);
}

fs::TPrzekroj& MemberWorkingSection::At(double x) {
  const framecalc::model::TPretRec& bar = tables_.Current.Bar(1);
  // The position becomes a fraction of the bar: x = 2 on a bar of length 8 gives 0.25.
  if (bar.SectionA != bar.SectionB)
    Interpolate(bar.SectionA, bar.SectionB, bar.Length > 0 ? x / bar.Length : 0.5);
  else
    Copy(bar.SectionA);
  // The reference is taken only after the replacement above, which destroys the earlier section.
  fs::TPrzekroj& working = *section_;
  // The call is made for the properties it stores in the section; its return value is not needed.
  static_cast<void>(designkernel::SectionTorsionData(working));
  return working;
}

MemberWorkingSection& WorkingSectionOf(const CheckData& data) {
  if (data.Working == nullptr) throw std::logic_error("the check data has no working section");
  return *data.Working;
}

EngineState& EngineOf(const CheckData& data) { return WorkingSectionOf(data).State(); }

// Only addresses are stored, so `working` and its tables must outlive every use of the binding.
void BindRun(CheckData& data, MemberWorkingSection& working) {
  data.Working = &working;
  data.Tables = &working.Tables();
}

namespace {

const MemberTables& RunTablesOf(const CheckData& data) {
  if (data.Tables == nullptr) throw std::logic_error("the check data has no tables");
  return *data.Tables;
}

}  // namespace

const framecalc::model::TModelTables& TablesOf(const CheckData& data) { return RunTablesOf(data).Current; }

const framecalc::model::TModelTables& CharacteristicOf(const CheckData& data) {
  return RunTablesOf(data).Characteristic;
}

void SetCheckOptions(const fs::TPrzekroj& section, bool taperedMember, MemberRecord& member, CheckData& data) {
  data.HasTube = 0;
  data.TubeWeldingApplies = 0;
  data.HasPlateOrWeldedI = 0;
  for (const auto& profile : section.Profiles) {
    const char shape = profile->FKsztalt;
    if (shape == 'R' || shape == 'H') data.HasTube = 1;
    // Letter R qualifies in any make, letter H only when the profile is not user defined.
    if (shape == 'R' || (shape == 'H' && profile->FRodzaj != fs::kUserDefined)) data.TubeWeldingApplies = 1;
    if (section.Kind == 0 && (shape == 'S' || (shape == 'I' && profile->FRodzaj == fs::kUserDefined))) {
      data.HasPlateOrWeldedI = 1;
    }
  }
  // Options are only ever cleared here, so a choice that still applies stays as it was, and one
  // that was cleared does not return by itself.
  if (taperedMember || data.HasTube == 0) member.HotRolledTube = 0;
  if (data.TubeWeldingApplies == 0) member.WeldingStresses = 0;
}

}  // namespace steeldes
