/*
 * Translates the design record and section state into what the panels show: texts, check marks and
 * enabled fields, keyed by control number. Each view function fills a new PanelView, converting
 * stored units to display units and blanking values that have no meaning at the moment. The input
 * rules in panel_rules supply bar counts, restraint factors and the button conditions.
 * MainReinforcementView is the exception to pure display, since in envelope mode it also writes
 * provided steel areas into the state.
 */
#include "concdes/dialog/panels/panel_views.h"

#include <cmath>

#include "concdes/dialog/panels/panel_rules.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "rcdesign/checks/member/member_forces.h"

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;

namespace {

std::string F(int width, int decimals, double x) { return fk::FloatToText(width, decimals, x); }

// The dimension texts of panel 0 by the profile's shape letter.
void DimensionTexts(const SectionPropertiesInput& in, PanelView& v) {
  // All eight fields are emptied first, so a shape with fewer dimensions shows no leftovers.
  for (int id = 101; id <= 108; ++id) v.Texts[id].clear();
  const char shape = static_cast<char>(std::toupper(static_cast<unsigned char>(in.Shape)));
  // Sizes arrive in millimetres and are shown in centimetres with one decimal: 300 becomes 30.0.
  auto put = [&](int id, const char* label, int width, double mm) { v.Texts[id] = label + F(width, 1, mm / 10); };
  switch (shape) {
    case 'B':
    case 'D':
      put(101, "H=", 5, in.H);
      put(102, "S=", 5, in.S);
      break;
    case 'I':
      put(107, "S\u00B4=", 5, in.S2);
      put(108, "t\u00B4=", 4, in.T2);
      [[fallthrough]];
    case 'H':
    case 'L':
    case 'T':
    case 'U':
    case 'Z':
      put(101, "H=", 5, in.H);
      put(102, "S=", 5, in.S);
      put(103, "g=", 5, in.G);
      put(104, "t=", 4, in.T);
      put(105, "vx=", 4, in.Vx);
      put(106, "vy=", 4, in.Vy);
      break;
    case 'R':
      put(101, "D=", 5, in.H);
      // The second diameter line is left out for a round section with G of 0.
      if (in.G > 0) put(102, "d=", 5, in.H - in.G);
      break;
    default:
      break;
  }
}

// "As > Amin=Amin" of 501/502; empty without bars and minimum.
std::string ActualText(double as, double asMin, bool floatSign) {
  const bool any = floatSign ? (fk::FloatSign(as) > 0 || fk::FloatSign(asMin) > 0) : (as > 0 || asMin > 0);
  if (!any) return {};
  // Equality counts as sufficient here and shows " > ".
  return F(6, 2, as) + (as >= asMin ? " > " : " < ") + F(6, 2, asMin) + "=Amin";
}

std::string RequiredText(double required, double provided, double phi, bool useExisting, bool envelope) {
  std::string text = useExisting ? "O.K." : "";
  if (fk::FloatSign(required) > 0) {
    // With existing bars in use the provided area is multiplied by 0, so the requirement is set
    // against 0.00 and not against the bars already there. Without them, 6.00 cm² at diameter 16
    // and 6.03 provided reads 6.00 (3) < 6.03, as one bar has 2.01 cm². "O.K." remains only when
    // nothing is required.
    const double j = useExisting ? 0 : 1;
    text = F(7, 2, required) + " (" + F(3, 0, BarCount(required, phi)) + ")" +
           (j * provided > required ? " < " : " > ") + F(7, 2, j * provided);
    if (envelope) text = "[ " + text + " ]";
  }
  return text;
}

}  // namespace

PanelView SectionPropertiesView(const SectionPropertiesInput& in, const rc::SectionStateRec& s) {
  PanelView v;
  DimensionTexts(in, v);
  v.Texts[200] = in.ConcreteName + " (fcd=" + F(4, 1, in.Fcd) + ")";
  v.Texts[201] = F(7, 0, in.Area);
  v.Texts[202] = F(12, 0, in.Ix);
  v.Texts[203] = F(12, 0, in.Iy);
  // The radius of gyration is the root of Ix / Area, so a section without area must stay blank. Ix
  // = 312500 and Area = 1500 give 14.4.
  v.Texts[204] = in.Area > 0 ? F(6, 1, std::sqrt(in.Ix / in.Area)) : std::string();
  v.Texts[205] = in.Area > 0 ? F(6, 1, std::sqrt(in.Iy / in.Area)) : std::string();
  v.Texts[210] = in.SteelClass + " (" + (in.SteelGrade.empty() ? std::string() : in.SteelGrade + ", ") + "fyd=" +
                 F(3, 0, in.Fyd) + ")";
  const double as = s.As1 + s.As2;
  const bool bars = as > 0;
  v.Texts[211] = bars ? F(7, 2, as) : std::string();
  // The ratio is in per cent of the section area: 15 on 1500 gives 1.00. It needs both bars and a
  // positive area.
  v.Texts[212] = bars && in.Area > 0 ? F(5, 2, 100 * as / in.Area) : std::string();
  v.Texts[213] = s.AsInclined > 0 ? F(7, 2, s.AsInclined) : std::string();
  v.Texts[214] = s.AsInclined > 0 && in.Area > 0 ? F(5, 2, 100 * s.AsInclined / in.Area) : std::string();
  v.Texts[215] = bars ? F(10, 0, s.SumAsY2) : std::string();
  v.Texts[216] = bars ? F(10, 0, s.SumAsX2) : std::string();
  return v;
}

PanelView ForcesView(const rc::ZelbetRecord& r, const rc::SectionStateRec& s, int digits) {
  PanelView v;
  v.Texts[201] = F(12, digits, r.MomentA);
  v.Texts[202] = F(12, digits, r.MomentB);
  v.Texts[203] = F(6, 2, r.LoadQ);
  v.Texts[204] = F(6, 3, r.LoadQFactor);
  v.Texts[206] = F(12, digits, r.TorsionMoment);
  v.Checked[205] = r.SlendernessOutOfPlane != 0;
  // The out-of-plane choice can be changed only when the state marks the section as both
  // compressed and slender in the second direction.
  v.Enabled[205] = s.Compressed != 0 && s.Slender2 != 0;
  v.Texts[211] = F(12, digits, s.ForceM1);
  v.Texts[212] = F(12, digits, s.ForceM2);
  v.Texts[221] = F(12, digits, s.ForceV1);
  v.Texts[222] = F(12, digits, s.ForceV2);
  if (fk::FloatSign(s.ForceN) != 0) {
    // Eccentricities are moment over axial force, hence the zero test. With N = 200 and both
    // moments 60, eex is -0.300 m and eey 0.300 m; only the first changes sign.
    v.Texts[241] = "eex = " + F(8, 3, -s.ForceM2 / s.ForceN) + " m";
    v.Texts[242] = "eey = " + F(8, 3, s.ForceM1 / s.ForceN) + " m";
  } else {
    v.Texts[241].clear();
    v.Texts[242].clear();
  }
  v.Texts[251] = F(9, digits, s.ForceN) + " kN";
  // The state keeps moments in N mm, so the resultant is divided by 1e6: 30e6 and 40e6 show 50
  // kNm.
  v.Texts[252] = F(10, digits, std::sqrt(s.Mx * s.Mx + s.My * s.My) / 1e6) + " kNm";
  return v;
}

// The state is not const because the envelope branch replaces As1 and As2 in it; code that reads
// these areas after this call sees the envelope values.
PanelView MainReinforcementView(const MainReinforcementInput& in, rc::SectionStateRec& s) {
  PanelView v;
  const rc::DesignOptionsRec& o = in.Options;
  const bool envelope = o.EnvelopeMode != 0;
  // An index past the table falls back to the last diameter instead of reading outside the array.
  const double phi = rc::BarDiameters[std::min<std::size_t>(o.BarDiameterIndex, rc::BarDiameters.size() - 1)];
  v.Checked[221] = o.UseExistingBars != 0;
  v.Checked[220] = o.SymmetricBars != 0;
  // A round section forces this mark on, and the field is disabled below so that it cannot be
  // cleared.
  v.Checked[170] = in.AllEdgesCover || in.Round;
  for (int kind = 0; kind < 3; ++kind) v.Checked[103 + kind] = in.EnvelopeKind == kind;
  v.Texts[101] = envelope ? fk::LoadResText(948) : "As2:";
  v.Texts[102] = envelope ? fk::LoadResText(949) : "As1:";
  v.Texts[160] = F(3, 0, in.EdgeCover);
  v.Enabled[221] = o.SymmetricBars == 0 && in.HasBarGroups;
  v.Enabled[222] = in.EnvelopeAvailable;
  v.Enabled[170] = !in.Round;
  for (int id = 103; id <= 105; ++id) v.Enabled[id] = envelope;
  const bool design = DesignEnabled(s, in.Digits);
  v.Enabled[210] = design;
  v.Enabled[230] = CheckEnabled(design, in.SectionBarCount, in.HasBarGroups, o);
  for (const int id : {401, 402, 403, 501, 502}) v.Texts[id].clear();
  const bool envelopeSection = envelope && in.HasCurrentSection;
  // Lambda = -2 marks a design without a solution, but a section in envelope mode is shown
  // regardless of it.
  if (fk::FloatSign(s.Lambda + 2) != 0 || envelopeSection) {
    double lower = s.AsReq1;
    double upper = s.AsReq2;
    if (envelopeSection && in.EnvelopeBlock) {
      // The block holds the lower and upper requirement first and then the provided areas in
      // reverse order, As2 before As1. They must be copied before the texts below, which read them
      // from the state.
      lower = (*in.EnvelopeBlock)[0];
      upper = (*in.EnvelopeBlock)[1];
      s.As2 = (*in.EnvelopeBlock)[2];
      s.As1 = (*in.EnvelopeBlock)[3];
    }
    v.Texts[501] = ActualText(s.As2, s.AsMin2, true);
    v.Texts[502] = ActualText(s.As1, s.AsMin1, true);
    if (fk::FloatSign(lower) < 0) lower = 0;
    if (fk::FloatSign(upper) < 0) upper = 0;
    const bool useExisting = o.UseExistingBars != 0;
    v.Texts[401] = RequiredText(upper, s.As2, phi, useExisting, envelopeSection);
    v.Texts[402] = RequiredText(lower, s.As1, phi, useExisting, envelopeSection);
  } else if (in.StatusTextId != 0) {
    // The message needs a status text as well; without one the fields stay empty.
    v.Texts[401] = v.Texts[402] = fk::LoadResText(kTextNoSolutionPanel);
  }
  return v;
}

std::string CapacityCheckText(const rc::SectionStateRec& s) {
  const double l = s.Lambda;
  // Lambda is the factor by which the forces may grow, so the use shown is its inverse: 1.25 gives
  // 0.800 < 1. Lambda must not be 0 here.
  const char* relation = l > 1 ? " < " : " > ";
  // "Ž" is the dialog font's index R.
  if (s.EccKind == 1) return "Nsd/NŽd=" + F(7, 3, 1 / l) + relation + "1";
  // The axial form has returned already, so zero moments are reported only where the moment ratio
  // would be shown.
  if (fk::FloatSign(std::sqrt(s.Mx * s.Mx + s.My * s.My)) <= 0) return fk::LoadResText(kTextZeroForces);
  return "Msd/MŽd=" + F(7, 3, 1 / l) + relation + "1";
}

PanelView BucklingView(const rc::ZelbetRecord& r) {
  PanelView v;
  // Restraint factors can be typed only with method 2; the resulting coefficients 243 and 248 stay
  // read-only with every method.
  const bool given = r.BucklingMethod == 2;
  for (const int id : {240, 241, 242}) v.Enabled[id] = given;
  v.Enabled[243] = v.Enabled[248] = false;
  const bool code = r.BucklingMethod == 0;
  v.Texts[261] = v.Texts[262] = code ? "\u03B2:" : "\u00B5:";
  v.Texts[303] = v.Texts[304] = code ? "\u03B2\u00D7lcol:" : "\u00B5\u00D7lcol:";
  // The effective length is coefficient times column length: 0.7 and 4 m give 2.800.
  v.Texts[301] = F(8, 3, r.BucklingCoefIn * r.ColumnLengthIn);
  v.Texts[302] = F(8, 3, r.BucklingCoefOut * r.ColumnLengthOut);
  // Restraint numbers are stored but factors are shown: an end number of 4 gives 1 / (4 / 4 + 1) =
  // 0.500, while a sway number of 1 already gives 0.500.
  v.Texts[240] = F(5, 3, EndFactor(r.RestraintAIn));
  v.Texts[241] = F(5, 3, EndFactor(r.RestraintBIn));
  v.Texts[245] = F(5, 3, EndFactor(r.RestraintAOut));
  v.Texts[246] = F(5, 3, EndFactor(r.RestraintBOut));
  v.Texts[242] = F(5, 3, SwayFactor(r.SwayFactorIn));
  v.Texts[247] = F(5, 3, SwayFactor(r.SwayFactorOut));
  v.Texts[243] = F(5, 3, r.BucklingCoefIn);
  v.Texts[248] = F(5, 3, r.BucklingCoefOut);
  v.Texts[244] = F(8, 3, r.ColumnLengthIn);
  v.Texts[249] = F(8, 3, r.ColumnLengthOut);
  for (int m = 0; m < 3; ++m) v.Checked[250 + m] = r.BucklingMethod == m;
  return v;
}

PanelView SlendernessView(const rc::ZelbetRecord& r, const rc::SectionStateRec& s, int digits) {
  PanelView v;
  v.Texts[201] = F(5, 3, s.Ee1);
  v.Texts[202] = F(5, 3, s.Ee2);
  v.Texts[211] = F(2, 0, r.StoreyCount);
  v.Texts[212] = F(5, 3, r.AddEccentricityY);
  v.Texts[213] = F(5, 3, r.AddEccentricityX);
  v.Enabled[213] = r.SlendernessOutOfPlane != 0;
  // The total eccentricity is the additional one plus the one from the state.
  v.Texts[222] = F(5, 3, r.AddEccentricityY + s.Ee1);
  v.Texts[223] = F(5, 3, r.AddEccentricityX + s.Ee2);
  v.Texts[231] = F(5, 3, r.LongTermRatio);
  v.Texts[232] = F(5, 2, r.CreepCoefficient);
  // The long-term factor is derived for display only: a ratio of 0.8 with creep 2 gives 1 + 0.5 *
  // 0.8 * 2 = 1.800.
  v.Texts[233] = F(5, 3, 1 + 0.5 * r.LongTermRatio * r.CreepCoefficient);
  v.Texts[251] = F(10, -1, s.Ic1);
  v.Texts[252] = F(10, -1, s.Ic2);
  v.Texts[253] = F(10, -1, s.Is1);
  v.Texts[254] = F(10, -1, s.Is2);
  v.Texts[241] = F(11, digits, s.Ncrit1);
  v.Texts[242] = F(11, digits, s.Ncrit2);
  // The mark is appended to the number, and it also appears when the factor is exactly 0.
  v.Texts[401] = F(8, 3, s.Eta1) + (s.Eta1 > 0 ? "" : "<0 !");
  v.Texts[402] = F(8, 3, s.Eta2) + (s.Eta2 > 0 ? "" : "<0 !");
  return v;
}

PanelView CapacityView(const rc::SectionStateRec& s, int digits, bool setupOnly) {
  PanelView v;
  for (const int id : {102, 103, 104, 105, 111, 112, 113, 114, 121, 122, 123, 124, 201, 202, 203, 211, 212, 213,
                       401, 402})
    v.Texts[id].clear();
  // A negative Lambda holds no capacity result, so the view returns with the fields just cleared.
  if (s.Lambda < 0 || setupOnly) return v;
  // Both helpers test the raw value but print the converted one. This one suits sizes, where zero
  // or less means not applicable; nonZero keeps negative strains and forces visible.
  auto positive = [&](int id, int width, int decimals, double value, double shown) {
    if (value > 0) v.Texts[id] = F(width, decimals, shown);
  };
  auto nonZero = [&](int id, int width, int decimals, double value, double shown) {
    if (value != 0) v.Texts[id] = F(width, decimals, shown);
  };
  positive(102, 6, 1, s.h, s.h / 10);
  positive(103, 6, 1, s.d, s.d / 10);
  positive(104, 6, 1, s.x, s.x / 10);
  positive(105, 7, 3, s.ksi, s.ksi);
  positive(111, 6, 1, s.a2, s.a2 / 10);
  positive(112, 6, 1, s.ac, s.ac / 10);
  positive(113, 6, 1, s.zc, s.zc / 10);
  positive(114, 6, 1, s.a1, s.a1 / 10);
  // Strains are shown in per mille: -0.0035 becomes -3.50.
  nonZero(121, 5, 2, s.EpsC, 1000 * s.EpsC);
  nonZero(122, 5, 2, s.EpsS2, 1000 * s.EpsS2);
  nonZero(123, 5, 2, s.EpsC1, 1000 * s.EpsC1);
  nonZero(124, 5, 2, s.EpsS1, 1000 * s.EpsS1);
  nonZero(201, 10, digits, s.Fs2, s.Fs2 / 1000);
  nonZero(202, 10, digits, s.Fc, s.Fc / 1000);
  nonZero(203, 10, digits, s.Fs1, s.Fs1 / 1000);
  nonZero(211, 10, digits, s.Ms2, s.Ms2 / 1e6);
  nonZero(212, 10, digits, s.Mc, s.Mc / 1e6);
  nonZero(213, 10, digits, s.Ms1, s.Ms1 / 1e6);
  // The parts are added with their signs before the absolute value is taken, so tension and
  // compression in the section offset each other.
  const double nrd = std::fabs(s.Fc + s.Fs1 + s.Fs2) / 1000;
  const double mrd = std::fabs(s.Mc + s.Ms1 + s.Ms2) / 1e6;
  const char* relation = s.Lambda > 1 ? " < " : " > ";
  // "Ž" is the dialog font's index R: NRd and MRd with R as an index.
  if (s.eN != 0 && 5 * s.h > std::fabs(s.eN)) {
    // The axial condition is shown only for a nonzero eccentricity below five section heights, for
    // h = 500 below 2500.
    const double nsd = std::fabs(s.N / 1000);
    // From Lambda 1 upwards the limit is the load scaled by Lambda: 800 kN at 1.25 gives 1000=Ngr.
    // Below 1 the sum of the internal forces is shown instead.
    v.Texts[402] = "Nsd=" + F(10, digits, nsd) + relation +
                   (s.Lambda >= 1 ? F(10, digits, std::fabs(s.N) * s.Lambda / 1000) + "=Ngr"
                                  : F(10, digits, nrd) + "=NŽd");
  }
  // Msd as shown decides whether the moment condition appears.
  const double msd = fk::TextToFloat(F(10, digits, std::sqrt(s.Mx * s.Mx + s.My * s.My) / 1e6));
  // With two digits a moment of 0.004 kNm reads back as 0 and the condition is dropped.
  if (msd != 0) {
    // The limit is scaled from the rounded moment, so both numbers shown match: 120 at Lambda 1.25
    // gives 150.
    v.Texts[401] = "Msd=" + F(10, digits, msd) + relation +
                   F(10, digits, s.Lambda >= 1 ? msd * s.Lambda : mrd) + "=MŽd";
  }
  return v;
}

}  // namespace concdes
