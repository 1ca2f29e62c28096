/*
 * Normalises the typed service conditions and turns the design record into report text. The
 * chapter works on a template in place: conditional blocks are settled first, then the fields that
 * depend on the record alone, and last one block is repeated for each distinct timber of the
 * section. The per-timber fields must wait for that repetition, because each copy needs its own
 * values. The insertion marker is cleared at the very end, since the repetition looks for it.
 */
#include "timbdesold/dialog/pages/material_page.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/member_checks.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

constexpr std::uint16_t kTextLoadDuration = 752;     // + LoadDuration
// The chapter raises the class to at least 1 before adding it, so the first text it loads through
// this base is 755.
constexpr std::uint16_t kTextMoistureClass = 754;    // + MoistureClass

bool Changed(double value, double stored) { return fk::FloatSign(value - stored) != 0; }

}  // namespace

std::optional<double> TypedMoistureContent(double typed, double stored) {
  const double value = std::fabs(typed);
  // The comparison comes before rounding, so 18.4 typed over a stored 18 still returns a value,
  // 18. Typing 12 gives 15 and typing 30 gives 23.
  if (!Changed(value, stored)) return std::nullopt;
  return std::clamp(std::round(value), 15.0, 23.0);
}

std::optional<double> TypedCurvatureRatio(double typed, double stored) {
  const double value = std::fabs(typed);
  if (!Changed(value, stored)) return std::nullopt;
  const double whole = std::round(value);
  // Rounding comes first, so 0.4 becomes 0 and stays a straight member, while 60 is lifted to 125
  // and 130.6 becomes 131.
  return fk::FloatSign(whole) > 0 && whole < 125 ? 125.0 : whole;
}

// The two printed factors are literals, while the result comes from DeflectionFactor. A change to
// the values there has to be repeated here and in the chapter's "$k1$" and "$k2$".
std::string FactorKText(const TDaneDrewna& record) {
  std::string text = record.MoistureClass == 3 ? "0,85*" : "1,00*";
  text += record.HasCondition(kConditionRaisedTemperature) ? "0,80=" : "1,00=";
  return text + fk::FloatToText(4, 2, DeflectionFactor(record));
}

void RepeatBlock(std::string& text, std::string_view marker, std::string_view insertBefore,
                 const std::vector<std::function<void(std::string&)>>& fill) {
  const std::size_t start = text.find(marker);
  if (start == std::string::npos) return;
  const std::size_t bodyStart = start + marker.size();
  const std::size_t end = text.find("*>", bodyStart);
  // Both ends are checked before anything is erased, which is what leaves an incomplete template
  // untouched. The first "*>" closes the block, so the body cannot itself contain that sequence.
  if (end == std::string::npos || text.find(insertBefore, end + 2) == std::string::npos) return;
  const std::string body = text.substr(bodyStart, end - bodyStart);
  // The block goes even when there is nothing to fill, so an empty list leaves no trace of it.
  text.erase(start, end + 2 - start);
  for (const auto& f : fill) {
    // Each fill edits its text in place, so it gets a fresh copy; otherwise the first timber's
    // values would have used up the fields.
    std::string copy = body;
    f(copy);
    // The marker moves with each insertion and is searched for again. Inserting directly before it
    // puts the second copy after the first.
    text.insert(text.find(insertBefore), copy);
  }
}

void WriteMaterialChapter(std::string& text, const fs::TPrzekroj& section, const TDaneDrewna& d) {
  using report::ReplaceFields;
  const bool none = std::all_of(d.Conditions.begin(), d.Conditions.end(), [](std::uint8_t b) { return b == 0; });
  report::ResolveBlocks(text, "Temp", d.HasCondition(kConditionRaisedTemperature));
  report::ResolveBlocks(text, "ObcStale", d.HasCondition(kConditionPermanentLoad));
  report::ResolveBlocks(text, "Deskowanie", d.HasCondition(kConditionFormwork));
  report::ResolveBlocks(text, "Normal", none);
  report::ResolveBlocks(text, "h/r=0", fk::FloatSign(d.CurvatureRatio - 250) < 0);
  for (int c = 1; c <= 3; ++c) report::ResolveBlocks(text, "KlWilg=" + std::to_string(c), d.MoistureClass == c);

  ReplaceFields(text, "$CzasDO$", fk::LoadResText(static_cast<std::uint16_t>(kTextLoadDuration + d.LoadDuration)));
  ReplaceFields(text, "$KlWilg$", report::Num(8, 0, d.MoistureClass));
  // A class of 0 gets the same description as class 1.
  ReplaceFields(text, "$OpisKlWilg$",
                fk::LoadResText(static_cast<std::uint16_t>(kTextMoistureClass + std::max<int>(d.MoistureClass, 1))));
  ReplaceFields(text, "$m1$", report::Num(8, 2, MoistureClassFactor(d)));
  ReplaceFields(text, "$m2$", report::Num(8, 2, ConditionFlagsFactor(d)));
  ReplaceFields(text, "$m4$", report::Num(8, 2, CurvatureFactor(d)));
  ReplaceFields(text, "$k1$", report::Num(8, 2, d.MoistureClass == 3 ? 0.85 : 1.0));
  ReplaceFields(text, "$k2$", report::Num(8, 2, d.HasCondition(kConditionRaisedTemperature) ? 0.8 : 1.0));
  ReplaceFields(text, "$h/r$", report::Num(8, 0, d.CurvatureRatio));

  std::vector<const fs::TMaterial*> materials;
  for (const auto& p : section.Profiles) {
    // Materials are compared by pointer and kept in order of first appearance, so two profiles
    // sharing one material give a single block. Empty profile slots and profiles without a
    // material are passed over.
    if (p && p->FMaterial != nullptr && std::find(materials.begin(), materials.end(), p->FMaterial) == materials.end())
      materials.push_back(p->FMaterial);
  }
  std::vector<std::function<void(std::string&)>> fills;
  for (const fs::TMaterial* m : materials) {
    // Materials of other classes get no block, since the design values below are for this timber
    // type.
    if (dynamic_cast<const fs::TDrewno81Mat*>(m) == nullptr) continue;
    // The pointer is captured by value because the loop variable changes; the record can be held
    // by reference because the fills run before this function returns.
    fills.push_back([m, &d](std::string& body) {
      ReplaceFields(body, "$Material$", fk::FloatToTextRight(3, 0, m->FNumer) + " " + m->FNazwa);
      ReplaceFields(body, "$Rdm$", report::Num(8, 2, MemberRdm(d, *m)));
      ReplaceFields(body, "$Rdt$", report::Num(8, 2, MemberRdt(d, *m)));
      ReplaceFields(body, "$Rdc$", report::Num(8, 2, MemberRdc(d, *m)));
      ReplaceFields(body, "$Rdc90$", report::Num(8, 2, MemberRdc90(d, *m)));
      ReplaceFields(body, "$Rdv$", report::Num(8, 2, MemberRdv(d, *m)));
      ReplaceFields(body, "$Em$", report::Num(8, 0, MemberEmean(d, *m)));
      ReplaceFields(body, "$Gm$", report::Num(8, 0, MemberGmean(d, *m)));
      ReplaceFields(body, "$m3$", report::Num(8, 2, SpeciesFactor(*m, false)));
      ReplaceFields(body, "$m$", report::Num(8, 2, WorkConditionFactor(d, *m, false)));
      ReplaceFields(body, "$m3v$", report::Num(8, 2, SpeciesFactor(*m, true)));
      ReplaceFields(body, "$mv$", report::Num(8, 2, WorkConditionFactor(d, *m, true)));
    });
  }
  RepeatBlock(text, "<*Material ", "$Materialy", fills);
  // This has to follow the repetition, which needs the marker as its insertion point. It also
  // removes the marker when the section has no timber.
  ReplaceFields(text, "$Materialy$", " ");
}

}  // namespace timbdesold::pages
