/*
 * Writes the report sections on materials, internal forces, main reinforcement and buckling
 * lengths into template blocks. Each writer first resolves the conditional blocks and then
 * replaces the fields, so values go into text that has already been settled. The figures come from
 * the section state, the design record and the report context, and are scaled to the printed units
 * on the way. Bar counts and their grammatical forms are worked out by helpers that both branches
 * of the main reinforcement share.
 */
#include "concdesold/report/report_sections84.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "concdesold/checks/strengths.h"
#include "concdesold/report/pictures84.h"
#include "concdesold/report/writer_support84.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace concdesold::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using namespace detail;

namespace {

const std::string kTimes = "\xD7";


// N as the report writes it (W.n) read back: what the reader sees decides.
bool ShownNonZero(const PictureContext& p, int width, double v) { return fk::TextToFloat(NumN(p, width, v)) != 0; }


}  // namespace

std::string SectionDimensionText(const fs::TPrzekroj& section) {
  // Without a usable first profile the text is empty, which removes the field from the report
  // rather than printing zeros.
  if (section.Profiles.empty() || section.Profiles.front() == nullptr) return {};
  const fs::TProfil& p = *section.Profiles.front();
  // Profile dimensions are held in mm and printed in cm, so an Fh of 500 appears as 50 with one
  // decimal.
  auto cm = [](int width, int decimals, double mm) { return Num(width, decimals, mm / 10); };
  switch (std::toupper(static_cast<unsigned char>(p.FKsztalt))) {
    case 'B':
    case 'D':
      return "H=" + cm(5, 1, p.Fh) + "  S=" + cm(5, 1, p.Fs);
    case 'H':
    case 'L':
    case 'T':
    case 'U':
    case 'Z':
      return "H=" + cm(5, 1, p.Fh) + ", S=" + cm(5, 1, p.Fs) + ", g=" + cm(5, 1, p.Fg) + ", t=" + cm(4, 1, p.Ft) +
             ", vx=" + cm(4, 1, p.Fvx) + ", vy=" + cm(4, 1, p.Fvy);
    case 'I':
      return "H=" + cm(5, 1, p.Fh) + ", S=" + cm(5, 1, p.Fs) + ", S\xB4=" + cm(5, 1, p.Fs2) + ", g=" +
             cm(5, 1, p.Fg) + ", t=" + cm(4, 1, p.Ft) + ", t\xB4=" + cm(4, 1, p.Ft2) + ", vx=" + cm(4, 1, p.Fvx) +
             ", vy=" + cm(4, 1, p.Fvy);
    case 'R': {
      std::string t = "D=" + cm(5, 1, p.Fh);
      if (p.Fg > 0) t += ", d=" + cm(5, 1, p.Fh - p.Fg);
      return t;
    }
    default:
      return {};
  }
}

std::string LoadGroupsText(std::uint32_t first, std::uint32_t second) {
  std::string t;
  for (char c = 'A'; c <= 'X'; ++c) {
    if (!framecalc::model::GroupSetHas(first, c)) continue;
    // Only the first set decides which letters appear. With A and C in the first and C and D in
    // the second the text is "Ac", and D is left out.
    t += framecalc::model::GroupSetHas(second, c) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
  }
  return t;
}

void RaportMaterialy(std::string& text, const ReportContext84& report, fs::TPrzekroj& section,
                     const rcdesign::ZelbetRecord& record, int barNumber, SectionStateRec84 state, double fromEnd,
                     double fromStart) {
  DesignContext& dc = report.Design;
  // Zb follows the bar groups of the record, Zba and Zbo the areas in the state. A member with bar
  // groups but no steel area at this section therefore keeps Zb and loses Zba.
  const Block blocks[] = {{"Zb", !record.BarGroups.empty()},
                          {"Zba", state.Fa + state.Fac > 0},
                          {"Zbo", state.Fo > 0}};
  ResolveBlocks(text, blocks);

  // The product of the four factors reduces the rbk value to the one shown as Wrbk: factors 1,
  // 0.9, 1 and 1 turn 20 into 18.
  const double mb = record.FactorMb1 * record.FactorMb2 * record.FactorMb3 * record.FactorMb4;
  const double fbet = FirstProfileArea(section);
  // Steel area as a percentage of the first profile's area, both in cm²: 12 on 1500 gives 0.80. A
  // profile area of zero shows kNoValue, which avoids the division.
  auto percent = [fbet](double area) { return fbet > 0 ? Num(5, 2, area * 100 / fbet) : kNoValue; };
  const fs::TBeton84Mat& concrete = Concrete84(record, dc);
  const fs::TStalZbr84Mat& steel = MainSteel84(record, dc);
  const std::vector<Field> fields{
      F("0.1", 8, 0, barNumber),
      F("0.01", [&] { return RtfUserText(report.TaskName); }),
      F("0.2", [&] { return RtfUserText(section.Name); }),
      F("Odpocz", 6, 2, fromStart),
      F("Odkon", 6, 2, fromEnd),
      F("wym_przek", [&] { return SectionDimensionText(section); }),
      F("klbet", [&] { return RtfUserText(concrete.FKlasa); }),
      F("rbk", 4, 1, BetonRbk(record, dc)),
      F("mb1", 4, 2, record.FactorMb1),
      F("mb2", 4, 2, record.FactorMb2),
      F("mb3", 4, 2, record.FactorMb3),
      F("mb4", 4, 2, record.FactorMb4),
      F("Wrbk", 4, 1, BetonRbk(record, dc) * mb),
      F("rbo", 4, 1, BetonRbo(record, dc)),
      F("gb1", 4, 2, record.FactorGb1),
      F("gb2", 4, 2, record.FactorGb2),
      F("gb3", 4, 2, record.FactorGb3),
      F("Wrbo", 4, 1, BetonRb(record, dc)),
      F("Fbet", 8, 0, fbet),
      F("Ibx", 12, 0, section.Jx),
      F("Iby", 12, 0, section.Jy),
      F("znstal", [&] { return RtfUserText(steel.FNazwa); }),
      F("klstal", [&] { return RtfUserText(steel.FKlasa); }),
      F("rak", 3, 0, StalRak(record, dc)),
      F("rao", 3, 0, StalRa(record, dc) / record.FactorMa1 / record.FactorMa2 / record.FactorMa3),
      F("ma1", 4, 2, record.FactorMa1),
      F("ma2", 4, 2, record.FactorMa2),
      F("ma3", 4, 2, record.FactorMa3),
      F("Wrao", 3, 0, StalRa(record, dc)),
      F("KsiGr", 5, 2, state.KsiGr),
      F("Fa+Fac", 7, 2, state.Fa + state.Fac),
      F("Ia_x", 12, 0, state.IaxCm),
      F("Ia_y", 12, 0, state.IayCm),
      F("W_mi", [&] { return percent(state.Fa + state.Fac); }),
      F("F_odg", 7, 2, state.Fo),
      F("W_mio", [&] { return percent(state.Fo); }),
  };
  // The width and height are those of the frame that stands before the field in the template, so
  // the picture's box is set there and not here.
  const PictureField pictures[] = {{"Przek", [&](std::int32_t w, std::int32_t h) {
                                      return SectionPicture(dc, section, w, h, report.Pictures);
                                    }}};
  (void)FillFields(text, fields, pictures);
}

void RaportSilyPrzekrojowe(std::string& text, const ReportContext84& report, const rcdesign::ZelbetRecord& record,
                           SectionStateRec84 state, double fromEnd, double fromStart) {
  const PictureContext& p = report.Pictures;
  const rcdesign::LoadSetPair& groups = report.Design.Shared.ActiveLoadSet;
  // Printed with two decimals, an N of 0.004 reads as zero and counts as no axial force. This also
  // keeps the divisions below away from a vanishing N.
  const bool axial = ShownNonZero(p, 10, state.N);
  // These values of 100 only carry the direction of the moments and hold while there is no axial
  // force to divide by. They still steer the signs sx and sy below.
  double ey = 100 * fk::FloatSign(state.Mx), ex = -100 * fk::FloatSign(state.My);
  if (axial) {
    // An Mx of 50 with an N of -200 gives ey = -0.25. The minus in ex reverses the sense of My, so
    // a My of 50 gives ex = 0.25.
    ey = state.Mx / state.N;
    ex = -state.My / state.N;
  }
  // yc settles the sign only while ey counts as zero. Otherwise the sign of ey takes over, so that
  // a positive added eccentricity acts in the same direction as ey and enlarges it.
  int sy = state.yc > 0 ? -1 : 1;
  if (fk::FloatSign(ey) != 0) sy = fk::FloatSign(ey);
  // The same rule for the other axis: xc is only the fallback, and the sign of ex overrides it
  // when there is one.
  int sx = state.xc >= 0 ? 1 : -1;
  if (fk::FloatSign(ex) != 0) sx = fk::FloatSign(ex);

  // Without an axial force at the section there is no eccentricity to
  // print, nor a design moment formed from one.
  const Block blocks[] = {{"Ms", axial},
                          {"USU", axial && state.slender1 != 0 && state.compressed != 0},
                          {"USP", axial && state.slender2 != 0 && state.compressed != 0}};
  ResolveBlocks(text, blocks);

  // NDes is divided by 1000 and the design moments by 1e6, so that the printed formula multiplies
  // out: 1 × (0.02 + 0.18) × 250 = 50 for an NDes of 250000 and an MxDes of 50e6.
  const std::string nDes = NumN(p, 12, state.NDes / 1000);
  const std::vector<Field> fields{
      F("obc", [&] { return LoadGroupsText(groups.Id1, groups.Id2); }),
      F("Odpocz", 6, 2, fromStart),
      F("Odkon", 6, 2, fromEnd),
      F("MomX", [&] { return NumN(p, 10, state.Mx); }),
      F("MomY", [&] { return NumN(p, 10, state.My); }),
      F("PopX", [&] { return NumN(p, 10, state.Q2); }),
      F("PopY", [&] { return NumN(p, 10, state.Q1); }),
      F("Osiowa", [&] { return NumN(p, 10, state.N); }),
      F("Wex", 10, 3, ex),
      F("Wey", 10, 3, ey),
      F("FMoU",
        [&] {
          // The sign of ey is written as the operator and its absolute value after it. With ey =
          // -0.18 and an added 0.02, sy is -1 and the bracket reads -0.020 - 0.180.
          return Num(6, 3, state.eta1) + kTimes + "(" + Num(6, 3, record.AddEccentricityY * sy) +
                 (ey > 0 ? " +" : " -") + Num(10, 3, std::abs(ey)) + ")" + kTimes + "(" + nDes +
                 ") = " + NumN(p, 12, state.MxDes / 1e6);
        }),
      // The eccentricity reads as -ex: the sign, then "-" and |ex|; after a
      // minus the negative term stands in brackets, and |ex| shown as zero
      // goes without a minus of its own.
      F("FMoP",
        [&] {
          const std::string shownEx = Num(10, 3, std::abs(ex));
          std::string term = ex > 0 ? " +-" + shownEx : " -(-" + shownEx + ")";
          if (fk::TextToFloat(shownEx) == 0) term = (ex > 0 ? " +" : " -") + shownEx;
          // The factor the design moment was formed with: 1 while slenderness
          // out of the plane is not considered.
          const double eta2 = record.SlendernessOutOfPlane != 0 ? state.eta2 : 1.0;
          return "-" + Num(6, 3, eta2) + kTimes + "(" + Num(6, 3, record.AddEccentricityX * sx) + term + ")" +
                 kTimes + "(" + nDes + ") = " + NumN(p, 12, state.MyDes / 1e6);
        }),
  };
  (void)FillFields(text, fields);
}

int BarCount(double area, double ds) {
  // Area of one bar in cm² from a diameter in mm: the 400 joins the 4 of the circle formula with
  // the 100 mm² in a cm². A 16 mm bar gives 2.01.
  const double a1 = fk::kPi * ds * ds / 400;
  // The negated comparison catches a NaN diameter as well as a zero one, and both count no bars.
  if (!(a1 > 0)) return 0;
  // Adding 0.49 before rounding to the nearest whole number rounds up but forgives a hundredth of
  // a bar. With 16 mm bars, 6.10 cm² is 3.03 bars and becomes 4, while 6.04 cm² is 3.004 bars and
  // stays 3.
  const double n = std::nearbyint(area / a1 + 0.49);
  // The clamp has to come before the cast, since a double outside the range of int has no defined
  // conversion. A negative area ends as 0 bars.
  return static_cast<int>(std::clamp(n, 0.0, 65535.0));
}

namespace {

// The noun after a count of bars, by blocks named after the count's field:
// "_1" exactly one, "_24" the few-form (2 to 4, not 12 to 14, in their
// last digits), "_5" the Polish many-form; "_r1" and "_r5" the Russian
// one- and many-forms, where 21, 31, ... take the one-form.
void ResolveCountWords(std::string& text, std::string_view field, int n) {
  // Two families of blocks are settled at once and share the few-form. 1 keeps "_1" and "_r1", 22
  // keeps "_24" alone, 12 keeps "_5" and "_r5", and 21 keeps "_5" and "_r1". Zero takes the
  // many-forms.
  const int last = n % 10, lastTwo = n % 100;
  const bool few = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
  const bool russianOne = last == 1 && lastTwo != 11;
  const std::string base(field);
  const std::string names[] = {base + "_1", base + "_24", base + "_5", base + "_r1", base + "_r5"};
  const Block blocks[] = {{names[0], n == 1},
                          {names[1], few},
                          {names[2], n != 1 && !few},
                          {names[3], russianOne},
                          {names[4], !russianOne && !few}};
  ResolveBlocks(text, blocks);
}

}  // namespace

void RaportZbrojenieGlowne(std::string& text, const ReportContext84& report, fs::TPrzekroj& section,
                           SectionStateRec84 state, double fromEnd, double fromStart, double ds) {
  const PictureContext& p = report.Pictures;
  const double a1 = fk::kPi * ds * ds / 400;
  const double fbet = FirstProfileArea(section);
  // Any designed area on either side selects the full calculation. Without one, only the minimum
  // reinforcement is written; the return at the end of this branch keeps the second set of fields
  // off the same text.
  if (state.FaDes + state.FacDes > 0) {
    // The larger of the required and the minimum area governs each side. An FaReq of 3.2 with an
    // FaMin of 4.5 counts bars for 4.5, which is 3 of 16 mm, and keeps the Mina block that goes
    // with the minimum.
    const double fa = std::max(state.FaMin, state.FaReq), fac = std::max(state.FacMin, state.FacReq);
    const int na = BarCount(fa, ds), nac = BarCount(fac, ds);
    const Block blocks[] = {{"W_a", state.a > 0},
                            {"W_ac", state.ac > 0},
                            {"Fbc_", state.Fbc > 0},
                            {"Mina", state.FaReq < state.FaMin && state.FaMin > 0},
                            {"Minac", state.FacReq < state.FacMin && state.FacMin > 0},
                            {"Fac<>0", fac > 0}};
    // The words first: their blocks stand inside the others.
    ResolveCountWords(text, "npa", na);
    ResolveCountWords(text, "npac", nac);
    ResolveBlocks(text, blocks);
    // M_o is the resultant of both design moments, so 30 and 40 print as 50. Fda and Fdac are the
    // areas of the whole bars counted, which differ from the required F_a and F_ac.
    const std::vector<Field> fields{
        F("Odpocz", 6, 2, fromStart),
        F("Odkon", 6, 2, fromEnd),
        F("N_o", [&] { return NumN(p, 12, state.NDes / 1000); }),
        F("M_o", [&] { return NumN(p, 12, std::hypot(state.MxDes, state.MyDes) / 1e6); }),
        F("R_b", 5, 1, state.Rb),
        F("R_a", 3, 0, state.Ra),
        F("W_ksiGr", 5, 2, state.KsiGr),
        F("Wx_", 6, 1, state.x / 10),
        F("W_ksi", 6, 3, state.xi),
        F("F_bc", 10, 0, state.Fbc),
        F("W_h", 6, 1, state.h / 10),
        F("Who", 6, 1, state.h0 / 10),
        F("Wa_", 6, 1, state.a / 10),
        F("Wac", 6, 1, state.ac / 10),
        F("F_a", 6, 2, state.FaReq),
        F("F_ac", 6, 2, state.FacReq),
        F("Fbet", 9, 0, fbet),
        F("mina", 7, 4, state.muMin),
        F("minac", 7, 4, state.muMinC),
        F("mFa", 6, 2, state.FaMin),
        F("mFac", 6, 2, state.FacMin),
        F("npa", 3, 0, na),
        F("ds", 2, 0, ds),
        F("Fda", 6, 2, na * a1),
        F("npac", 3, 0, nac),
        F("Fdac", 6, 2, nac * a1),
    };
    const PictureField pictures[] = {{"Przek", [&](std::int32_t w, std::int32_t h) {
                                        return SectionDesignPicture(report.Design, state, section, w, h, p);
                                      }}};
    (void)FillFields(text, fields, pictures);
    return;
  }
  // muMin and muMinC are fractions, not percentages: 0.0015 of 1500 cm² is 2.25 cm², or 2 bars of
  // 16 mm. A side whose count is zero loses its block below.
  const int na = BarCount(state.muMin * fbet, ds), nac = BarCount(state.muMinC * fbet, ds);
  const Block blocks[] = {{"Wymac", nac > 0}, {"Wyma", na > 0}};
  ResolveCountWords(text, "Npa", na);
  ResolveCountWords(text, "Npac", nac);
  ResolveBlocks(text, blocks);
  // F_a and F_ac hold the areas of the counted bars here, while in the branch above the same names
  // hold the required areas.
  const std::vector<Field> fields{
      F("Odpocz", 6, 2, fromStart),   F("Odkon", 6, 2, fromEnd),
      F("min_mac", 6, 4, state.muMinC), F("Fbet", 9, 0, fbet),
      F("minFac", 5, 2, state.muMinC * fbet), F("Npac", 3, 0, nac),
      F("Dpr", 3, 0, ds),              F("F_ac", 6, 2, nac * a1),
      F("min_ma", 6, 4, state.muMin),  F("minFa", 5, 2, state.muMin * fbet),
      F("Npa", 3, 0, na),              F("F_a", 6, 2, na * a1),
  };
  (void)FillFields(text, fields);
}

// Both planes pass through one formula and differ only in their inputs: field names ending in U
// take the In values of the record, those ending in P the Out values. BucklingMethod selects how
// the end values and the length are formed.
void RaportDlugosciWyboczeniowe(std::string& text, const ReportContext84&, const rcdesign::ZelbetRecord& r) {
  // 1 / (sway + 1); a sway factor of -1 has no finite value and shows 0.
  auto swayValue = [](double s) { return fk::FloatSign(s + 1) == 0 ? 0.0 : 1 / (s + 1); };
  // Maps a restraint of 0 to 1 and of 4 to 0.5, falling towards 0 as the restraint grows.
  auto released = [](double restraint) { return 1 / (restraint / 4 + 1); };
  struct Plane {
    double kA, kB, kW, lw;
  };
  auto plane = [&](double ra, double rb, double length, double coef, double carried) {
    // With a method other than 0 the carried factor stays out of the length and kW is 0. A length
    // of 4 and a coefficient of 0.7 give 2.8 here, against 3.36 under method 0 with a carried
    // factor of 1.2.
    if (r.BucklingMethod != 0) return Plane{released(ra), released(rb), 0, length * coef};
    // Under method 0 the end values are plain quarters of the restraints, so kA and kB mean
    // something different from the branch above: a restraint of 0 gives 0 here but 1 there.
    const double kA = ra / 4, kB = rb / 4;
    return Plane{kA, kB, std::max(kA, kB), length * (coef * carried)};
  };
  const Plane u = plane(r.RestraintAIn, r.RestraintBIn, r.ColumnLengthIn, r.BucklingCoefIn, r.CarriedFactor1);
  const Plane pp = plane(r.RestraintAOut, r.RestraintBOut, r.ColumnLengthOut, r.BucklingCoefOut, r.CarriedFactor2);
  // The tests look at the end values, not at the restraints. A restraint of 0 therefore meets them
  // under method 0 and not under the others, where it yields 1.
  auto either = [](const Plane& v) { return fk::FloatSign(v.kA) == 0 || fk::FloatSign(v.kB) == 0; };
  auto both = [](const Plane& v) { return fk::FloatSign(v.kA) == 0 && fk::FloatSign(v.kB) == 0; };
  // The limit of 0.01 drops the block for sway factors of 99 and more, and also for -1, whose
  // value is set to 0.
  const Block loop1[] = {{"PNpU", swayValue(r.SwayFactorIn) > 0.01}, {"PNpP", swayValue(r.SwayFactorOut) > 0.01}};
  const Block loop2[] = {{"T11U", either(u)}, {"T11P", either(pp)}};
  // Both ends at zero also satisfies the either test, so the T11 block of that plane is kept
  // together with its T00 block.
  const Block loop3[] = {{"T00U", both(u)}, {"T00P", both(pp)}};
  const Block loop4[] = {{"wgPN", r.BucklingMethod == 0}};
  ResolveBlocks(text, loop1);
  ResolveBlocks(text, loop2);
  ResolveBlocks(text, loop3);
  ResolveBlocks(text, loop4);
  const std::vector<Field> fields{
      F("LoU", 8, 3, r.ColumnLengthIn),        F("LoP", 8, 3, r.ColumnLengthOut),
      F("Psiou", 5, 2, r.CarriedFactor1),      F("Psiop", 5, 2, r.CarriedFactor2),
      F("kapWU", 8, 3, u.kW),                  F("kapWP", 8, 3, pp.kW),
      F("kappAU", 8, 3, released(r.RestraintAIn)), F("kappAP", 8, 3, released(r.RestraintAOut)),
      F("kappBU", 8, 3, released(r.RestraintBIn)), F("kappBP", 8, 3, released(r.RestraintBOut)),
      F("kapVU", 8, 3, swayValue(r.SwayFactorIn)), F("kapVP", 8, 3, swayValue(r.SwayFactorOut)),
      F("kapAU", 8, 3, u.kA),                  F("kapAP", 8, 3, pp.kA),
      F("kapBU", 8, 3, u.kB),                  F("kapBP", 8, 3, pp.kB),
      F("WpsiU", 8, 3, r.BucklingCoefIn),      F("WpsiP", 8, 3, r.BucklingCoefOut),
      F("LwU", 7, 3, u.lw),                    F("LwP", 7, 3, pp.lw),
  };
  (void)FillFields(text, fields);
}

}  // namespace concdesold::report
