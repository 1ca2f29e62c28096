/*
 * Prepares the internal forces for the page and the report: the load group letters, the two
 * extreme stresses, and the decision whether a typed load or factor differs from the stored one.
 * WriteForcesChapter uses the first two and writes them with the forces at the checked position.
 */
#include "timbdesold/dialog/pages/forces_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "timbdesold/checks/steel_services.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

// Bit 0 is skipped, so bits 1 to 24 map to A to X, and a group in minFactor is written in lower
// case. Active 0x0A with minFactor 0x08 gives "Ac". A bit set in minFactor alone adds nothing.
std::string LoadGroupText(std::uint32_t active, std::uint32_t minFactor) {
  std::string text;
  for (int i = 0; i < 24; ++i) {
    const std::uint32_t bit = 1u << (i + 1);
    if ((active & bit) == 0) continue;
    const char letter = static_cast<char>('A' + i);
    text += (minFactor & bit) != 0 ? static_cast<char>(std::tolower(letter)) : letter;
  }
  return text;
}

// The engine's two values are ordered here, the larger first, so both can have the same sign. Raw
// values of -8500 and 12000 return 12 and -8.5.
std::pair<double, double> ExtremeStresses(const framecalc::sections::TPrzekroj& section, const TWynikiDrewna& w) {
  double s1 = 0, s2 = 0;
  SteelEngine().BiaxialExtremeStresses(section, w.N, w.Mx, w.My, s1, s2);
  return {std::max(s1, s2) * 0.001, std::min(s1, s2) * 0.001};
}

// An empty result means that nothing changed; the sign of a typed load is kept.
std::optional<double> TypedPerpendicularLoad(double typed, double stored) {
  if (fk::FloatSign(typed - stored) == 0) return std::nullopt;
  return typed;
}

// The sign is dropped before the comparison, so typing -1.2 over a stored 1.2 counts as no change.
std::optional<double> TypedLoadFactor(double typed, double stored) {
  const double value = std::fabs(typed);
  if (fk::FloatSign(value - stored) == 0) return std::nullopt;
  return value;
}

void WriteForcesChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& d,
                        const TWynikiDrewna& w, const ForcesChapter& data) {
  using report::Num;
  using report::ReplaceFields;
  const std::string groups = LoadGroupText(data.Active, data.MinFactor);
  report::ResolveBlocks(text, "Mx", w.HasMx);
  report::ResolveBlocks(text, "My", w.HasMy);
  // Either end moment or the distributed load opens the block; the load factor alone does not.
  report::ResolveBlocks(text, "Prostpad",
                        fk::FloatSign(d.OutOfPlaneMa) != 0 || fk::FloatSign(d.OutOfPlaneMb) != 0 ||
                            fk::FloatSign(d.OutOfPlaneQ) != 0);
  const auto [sigmaT, sigmaC] = ExtremeStresses(section, w);
  const int D = data.Digits;
  ReplaceFields(text, "$xa$", Num(8, 3, w.X));
  ReplaceFields(text, "$xb$", Num(8, 3, data.Length - w.X));
  ReplaceFields(text, "$Komb$", groups);
  ReplaceFields(text, "$Mx$", Num(12, D, w.Mx));
  ReplaceFields(text, "$My$", Num(12, D, w.My));
  ReplaceFields(text, "$Vy$", Num(12, D, w.Vy));
  ReplaceFields(text, "$Vx$", Num(12, D, w.Vx));
  ReplaceFields(text, "$NN$", Num(12, D, w.N));
  ReplaceFields(text, "$sigmat$", Num(12, D, sigmaT));
  ReplaceFields(text, "$sigmac$", Num(12, D, sigmaC));
  ReplaceFields(text, "$Ma$", Num(12, D, d.OutOfPlaneMa));
  ReplaceFields(text, "$Mb$", Num(12, D, d.OutOfPlaneMb));
  ReplaceFields(text, "$qy$", Num(12, 3, d.OutOfPlaneQ));
  ReplaceFields(text, "$gf$", Num(12, 3, d.OutOfPlaneFactor));
}

}  // namespace timbdesold::pages
