/*
 * Turns the deflection and crack results into field texts and check marks, together with the
 * limits they are compared with. The text and value functions of a limit share one index, so the
 * chosen entry and the limit used agree. DeflectionView and CrackView fill a fresh PanelView from
 * their input alone.
 */
#include "concdes/dialog/panels/drawing_settings.h"

#include <algorithm>
#include <cmath>

#include "concdes/checks/member/crack_check.h"

#include "framecalc/kernel/float_text.h"

namespace concdes {

namespace fk = framecalc::kernel;

namespace {

constexpr std::array<double, 3> kSpanDivisors{150, 200, 250};
constexpr std::array<double, 2> kFixedLimits{30, 40};

}  // namespace

std::string DeflectionLimitText(int index) {
  // Indices 0 to 2 are span fractions and 3 to 4 fixed limits; any other index gives an empty text
  // here and a limit of 0 below.
  if (index >= 0 && index < 3) return "lo/" + fk::FloatToText(3, 0, kSpanDivisors[static_cast<std::size_t>(index)]);
  if (index >= 3 && index < 5) return fk::FloatToText(3, 0, kFixedLimits[static_cast<std::size_t>(index - 3)]) + " mm";
  return {};
}

double DeflectionLimit(int index, double length) {
  // Metres become millimetres before the division: 6 m with index 1 gives 6 * 1000 / 200 = 30 mm.
  if (index >= 0 && index < 3) return length * 1000 / kSpanDivisors[static_cast<std::size_t>(index)];
  if (index >= 3 && index < 5) return kFixedLimits[static_cast<std::size_t>(index - 3)];
  return 0;
}

PanelView DeflectionView(const DeflectionInput& in) {
  PanelView v;
  v.Texts[230] = fk::FloatToText(8, 2, in.Creep);
  v.Texts[301] = fk::FloatToText(8, 1, in.A);
  v.Checked[201] = in.LongTerm;
  v.Checked[202] = !in.LongTerm;
  v.Enabled[215] = in.LongTerm;
  if (in.LongTerm) {
    const double limit = DeflectionLimit(in.LimitIndex, in.Length);
    // Only a strictly smaller deflection gets " < "; equal values show " > ".
    v.Texts[402] = fk::FloatToText(8, 1, in.A) + (in.A < limit ? " < " : " > ") + fk::FloatToText(8, 1, limit);
  } else {
    v.Texts[402] = fk::FloatToText(8, 1, in.A);
  }
  // This comes last because it has to override the texts set above.
  if (in.OverSupport) v.Texts[301] = v.Texts[402] = "";
  return v;
}

}  // namespace concdes

namespace concdes {

std::string CrackLimitText(int index) { return fk::FloatToText(3, 1, (index + 1) / 10.0); }

// Index 0 stands for 0.1 and index 2 for 0.3, the same steps as in CrackLimitText.
double CrackLimit(int index) { return (index + 1) / 10.0; }

PanelView CrackView(const CrackInput& in) {
  PanelView v;
  v.Texts[220] = fk::FloatToText(8, 2, in.Beta);
  v.Texts[222] = fk::FloatToText(8, 0, in.A1 * 1000);
  v.Texts[230] = fk::FloatToText(8, 2, in.Creep);
  for (const int id : {311, 312, 321, 322, 325, 331, 332, 402}) v.Texts[id].clear();
  const TPrzekRs* s = in.Station;
  if (s == nullptr) return v;
  const auto force = [&](double x) { return fk::FloatToText(8, in.Digits, x); };
  v.Texts[311] = force(s->M);
  v.Texts[312] = force(s->Mcr);
  v.Texts[321] = force(s->N);
  v.Texts[322] = force(s->Ncr);
  if (in.StirrupsOn) v.Texts[325] = force(std::fabs(s->V));
  if (s->Cracked != 0) v.Texts[331] = fk::FloatToText(5, 2, s->Wk);
  if (s->Inclined != 0) v.Texts[332] = fk::FloatToText(5, 2, s->WkIncl);
  if (s->Cracked != 0 || s->Inclined != 0) {
    // The larger width governs, and a width whose flag is off counts as 0: 0.18 and an inclined
    // 0.24 against 0.3 show 0.24 < 0.3.
    const double w = std::max(s->Cracked != 0 ? s->Wk : 0.0, s->Inclined != 0 ? s->WkIncl : 0.0);
    const double limit = CrackLimit(in.LimitIndex);
    v.Texts[402] = fk::FloatToText(5, 2, w) + (w < limit ? " < " : " > ") + fk::FloatToText(3, 1, limit);
  }
  return v;
}

double CrackBetaEntry(double typed) { return std::fabs(typed); }

}  // namespace concdes
