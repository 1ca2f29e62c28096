/*
 * Builds the section that a run's checks work on and derives from it the facts they start with.
 * Make and Interpolate each finish a new section before it replaces the owned one, so a failure
 * keeps the old section, while success invalidates pointers taken earlier from Get.
 * PrepareMemberResults then reads such a section and fills the governing material and the shape
 * flags.
 */
#include "timbdesold/checks/working_section.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/design_factors.h"

namespace timbdesold {

void BarWorkingSection::Make(int n) {
  const auto& table = framecalc::sections::SectionTable();
  const framecalc::sections::TPrzekroj* source = table.Get(n);
  if (source == nullptr) throw std::out_of_range("no section in slot " + std::to_string(n));
  std::unique_ptr<framecalc::sections::TPrzekroj> working = source->Clone();  // every field, the welds and the material
  working->Profiles.clear();
  working->ClearDimensionChains();
  for (const auto& profile : source->Profiles) {
    const auto* material = profile->FMaterial;
    if (material == nullptr || material->FRodzaj != framecalc::sections::kRodzajDrewno81) continue;
    if (framecalc::kernel::FloatSign(profile->FPole) == -1) continue;  // a hole
    auto copy =
        framecalc::sections::NewProfil(static_cast<char>(std::toupper(static_cast<unsigned char>(profile->FKsztalt))));
    // Assigning through the base copies the common fields, material included, while the new object
    // keeps the derived type NewProfil chose for its shape.
    static_cast<framecalc::sections::TProfil&>(*copy) = *profile;
    working->Profiles.push_back(std::move(copy));
  }
  // The cloned area and moduli still describe all the source's profiles, so they are recomputed
  // from those kept.
  working->CalcProperties(true);
  section_ = std::move(working);
}

void BarWorkingSection::Interpolate(int a, int b, double t) {
  if (auto interpolated = framecalc::sections::InterpolatedSection(a, b, t)) section_ = std::move(interpolated);
}

void PrepareMemberResults(const framecalc::sections::TPrzekroj& section, TDaneDrewna& dane, TWynikiDrewna& wyniki) {
  const auto& first = *section.Profiles.front();
  const double toRad = framecalc::kernel::kPi / 180;
  wyniki.AxesAligned = std::fabs(std::cos(section.Alfa * toRad) - std::cos(first.Ffi * toRad)) < 0.01;

  const framecalc::sections::TMaterial* governing = nullptr;
  double least = 0;
  for (const auto& profile : section.Profiles) {
    const auto& material = *profile->FMaterial;
    const double strength = MemberRdm(dane, material) * SpeciesFactor(material, false);
    // The strict comparison lets the earlier profile govern on a tie.
    if (governing == nullptr || strength < least) {
      governing = &material;
      least = strength;
    }
  }
  wyniki.Material = &dynamic_cast<const framecalc::sections::TDrewno81Mat&>(*governing);

  const bool single = section.Kind == framecalc::sections::kSectionFree && section.Profiles.size() == 1;
  wyniki.SingleRect = single && first.FKsztalt == 'B';
  wyniki.SingleRound = single && first.FKsztalt == 'R';
  // A cleared flag sends NotchUtilisation down its branch for an end without a notch.
  if (!wyniki.SingleRect) {
    dane.NotchA = 0;
    dane.NotchB = 0;
  }
}

}  // namespace timbdesold
