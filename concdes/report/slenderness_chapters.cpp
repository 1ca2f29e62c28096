/*
 * Turns the slenderness results of a column into the text of two report chapters. Each writer
 * derives a small record per plane, U and P, from the same free formulas, then settles the keyed
 * groups of its template with flags and last fills the named fields. The text is taken by value
 * and returned, so no state passes between the chapters. Groups must be settled before the fill,
 * since the flags and the printed numbers describe the same case.
 */
#include "concdes/report/slenderness_chapters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framecalc/kernel/float_text.h"

namespace concdes::report {

namespace fk = framecalc::kernel;

// A free end, k = 0, gives 1; k = 4 gives 0.5; the 1e20 of a fixed end gives about 4e-20,
// practically 0.
double EndKappa(double restraint) { return 1 / (1 + restraint / 4); }
double SwayKappa(double sway) { return 1 / (1 + sway); }
// The two scales run opposite ways: with method 1 a stiffer end lowers the result, with methods 0
// and 2 it raises it.
double EndFactor(int method, double restraint) { return method == 1 ? EndKappa(restraint) : restraint / 4; }

double KwFactor(double ka, double kb) {
  const double kw = std::max(ka, kb);
  // The 1 in place of 0 keeps 1 / KW finite in the buckling chapter.
  return fk::FloatSign(kw) == 0 ? 1.0 : kw;
}

// With ea + ee = 0.05, h = 0.4, l0 = 4 and fcd = 20 the candidates are 0.05, 0.125 and 0.5 −
// 0.01·(10 + 20) = 0.2, so 0.2 governs. A zero depth drops both ratios instead of dividing by it.
double RelativeEccentricity(double ea, double ee, double h, double l0, double fcd) {
  const double own = h > 0 ? (ea + ee) / h : 0;
  const double byCode = 0.5 - 0.01 * ((h > 0 ? l0 / h : 0) + fcd);
  return std::max({0.05, own, byCode});
}

// Moments keep their signs: M1 = 100 and M2 = −50 give 60 − 20 = 40 in case 1. Cases 0 and 3
// return M1 unchanged.
double EquivalentMoment(int eeCase, double m1, double m2) {
  if (eeCase == 1) return 0.6 * m1 + 0.4 * m2;
  if (eeCase == 2) return 0.4 * m1;
  return m1;
}

double AccidentalBase(double length, double kappaV, int storeys) {
  // A record without storeys counts as one storey.
  const int n = std::max(storeys, 1);
  // The 1.0 forces a floating-point quotient; an integer 1 / n would vanish from two storeys on.
  // For 6 m and n = 2 the results are 0.01 and 0.015 m.
  return kappaV <= 0.1 ? length / 600 : (1.0 / n + 1) * length / 600;
}

namespace {

// A plane's own length wins when it is positive; otherwise the plane takes the member's length.
double ColumnLength(const BucklingPlane& p, double length) { return p.ColumnLength > 0 ? p.ColumnLength : length; }

}  // namespace

std::string WriteBucklingChapter(std::string text, const ReportContext& context, const SlendernessFacts& f) {
  // Holds a reference into the facts, so it must not outlive the call.
  struct Plane {
    const BucklingPlane& b;
    double kappaA, kappaB, kappaV, KA, KB, KW;
  };
  auto plane = [&](const BucklingPlane& b) {
    const double ka = EndFactor(f.Method, b.RestraintA), kb = EndFactor(f.Method, b.RestraintB);
    return Plane{b, EndKappa(b.RestraintA), EndKappa(b.RestraintB), SwayKappa(b.Sway), ka, kb, KwFactor(ka, kb)};
  };
  const Plane u = plane(f.U), p = plane(f.P);
  auto nz = [](double v) { return fk::FloatSign(v) != 0; };
  ResolveKeyGroup(text, {{"kapAU>0", nz(u.kappaA)},
                         {"kapBU>0", nz(u.kappaB)},
                         {"kapAP>0", nz(p.kappaA)},
                         {"kapBP>0", nz(p.kappaB)},
                         {"kapWU>0", nz(1 / u.KW)},
                         {"kapWP>0", nz(1 / p.KW)}});
  // κv ≤ 0.01 means a sway restraint of about 99 or more. This is a stricter bound than the 0.1
  // used for the accidental eccentricity.
  ResolveKeyGroup(text, {{"PNpU", !(u.kappaV <= 0.01)}, {"PNpP", !(p.kappaV <= 0.01)}});
  ResolveKeyGroup(text, {{"T11U", !nz(u.KA) || !nz(u.KB)}, {"T11P", !nz(p.KA) || !nz(p.KB)}});
  // Exact complement of the group above for each plane: there at least one end factor is zero,
  // here neither is.
  ResolveKeyGroup(text, {{"T00U", !nz(u.KA) && !nz(u.KB)}, {"T00P", !nz(p.KA) && !nz(p.KB)}});
  ResolveKeyGroup(text, {{"wgPN", f.Method != 1}});

  FieldList fl;
  fl.Add("NrPr", Num(8, 0, context.Bar));
  fl.Add("Zadanie", RtfUserText(context.TaskName));
  // A fixed end comes as a restraint of 1e20 or so: the factor prints as
  // infinite, not as a number of seventeen digits.
  const auto factor = [](double k) { return std::fabs(k) >= 1e10 ? std::string("\\u8734?") : Num(8, 3, k); };
  // KW, KA and KB may be k / 4 of a fixed end and so go through the infinity check; the κ values
  // stay within 0 to 1 for restraints that are not negative.
  auto add = [&](const Plane& q, const char* s) {
    const std::string k(s);
    const double lcol = ColumnLength(q.b, context.Length);
    fl.Add("Lo" + k, Num(8, 3, lcol));
    fl.Add("kapW" + k, factor(q.KW));
    fl.Add("kappA" + k, Num(8, 3, q.kappaA));
    fl.Add("kappB" + k, Num(8, 3, q.kappaB));
    fl.Add("kapV" + k, Num(8, 3, q.kappaV));
    fl.Add("kapA" + k, factor(q.KA));
    fl.Add("kapB" + k, factor(q.KB));
    fl.Add("Wbeta" + k, Num(8, 3, q.b.Beta));
    fl.Add("Lw" + k, Num(7, 3, q.b.Beta * lcol));
  };
  add(u, "U");
  add(p, "P");
  fl.Fill(text);
  return text;
}

std::string WriteEccentricityChapter(std::string text, const ReportContext& context, const SlendernessFacts& f) {
  const int n = context.Digits;
  struct Plane {
    const BucklingPlane& b;
    const SlendernessPlane& s;
    double l0, h, e0h, byCode, own, m, a, ea, kappaV;
  };
  auto plane = [&](const BucklingPlane& b, const SlendernessPlane& s) {
    const double l0 = b.Beta * ColumnLength(b, context.Length);
    const double h = s.Depth;
    const double kappaV = SwayKappa(b.Sway);
    // The accidental eccentricity uses the member length, even where the plane has its own column
    // length for l0.
    const double a = AccidentalBase(context.Length, kappaV, f.Storeys);
    // The values are matched to the members by position. Most are plain doubles, so a swapped pair
    // would still compile and print under the wrong field.
    return Plane{b,
                 s,
                 l0,
                 h,
                 RelativeEccentricity(s.AddEccentricity, s.Ee, h, l0, f.Fcd),
                 0.5 - 0.01 * ((h > 0 ? l0 / h : 0) + f.Fcd),
                 h > 0 ? (s.AddEccentricity + s.Ee) / h : 0,
                 EquivalentMoment(s.Case, s.M1, s.M2),
                 a,
                 std::max({a, 0.01, h / 30}),
                 kappaV};
  };
  const Plane u = plane(f.U, f.SU), p = plane(f.P, f.SP);
  const double klt = 1 + 0.5 * f.Creep * f.LongTermRatio;

  // The bound must equal the one in AccidentalBase, or the text would show a different formula
  // from the one that gave the number.
  ResolveKeyGroup(text, {{"UklPU", !(u.kappaV <= 0.1)}, {"UklPP", !(p.kappaV <= 0.1)}});
  ResolveKeyGroup(text, {{"peU=2", u.s.Case == 2},
                         {"peU=1", u.s.Case == 1},
                         {"peP=2", p.s.Case == 2},
                         {"peP=1", p.s.Case == 1},
                         {"LwPN", f.Method != 1},
                         {"DefFZ", !f.HasBarGroups},
                         {"SPU", f.OutOfPlane}});
  ResolveKeyGroup(text, {{"MU=0", fk::FloatSign(u.m) == 0}, {"MP=0", fk::FloatSign(p.m) == 0}});
  ResolveKeyGroup(text, {{"eoU=0", !f.SU.Slender}, {"eoP=0", !(f.SP.Slender && f.OutOfPlane)}});

  FieldList fl;
  fl.Add("NrPr", Num(8, 0, context.Bar));
  fl.Add("Zadanie", RtfUserText(context.TaskName));
  fl.Add("h_U", Num(6, 3, u.h));
  fl.Add("h_P", Num(6, 3, p.h));
  fl.Add("kond", Num(3, 0, f.Storeys));
  fl.Add("L_U", Num(6, 3, context.Length));
  auto addEcc = [&](const Plane& q, const std::string& k) {
    fl.Add("F_en" + k, Num(5, 3, q.a) + ", " + Num(5, 3, q.h / 30) + ", 0,010");
    fl.Add("en" + k, Num(5, 3, q.ea));
    fl.Add("en_" + k, Num(5, 3, q.s.AddEccentricity));
    fl.Add("M1" + k, Num(12, n, q.s.M1));
    fl.Add("M2" + k, Num(12, n, q.s.M2));
    fl.Add("Mmax" + k, Num(12, n, q.m));
    fl.Add("NN" + k, Num(12, n, q.s.N));
    fl.Add("es_" + k, Num(8, 3, q.s.Ee));
    fl.Add("Weo" + k, Num(8, 3, q.s.AddEccentricity + q.s.Ee));
  };
  addEcc(u, "U");
  addEcc(p, "P");
  fl.Add("LwU", Num(8, 3, u.l0));
  fl.Add("LwP", Num(8, 3, p.l0));
  fl.Add("Ebetonu", Num(5, 1, f.Ecm / 1000));
  // m⁴ are printed in units of 10⁻⁴ m⁴: 0.0054 appears as 54.
  fl.Add("Ib_U", Num(9, 4, u.s.Ic * 1e4));
  fl.Add("Ia_U", Num(9, 4, u.s.Is * 1e4));
  fl.Add("Ib_P", Num(9, 4, p.s.Ic * 1e4));
  fl.Add("Ia_P", Num(9, 4, p.s.Is * 1e4));
  fl.Add("Feo_hU", Num(8, 3, u.own) + ", 0,05, " + Num(8, 3, u.byCode));
  fl.Add("eo_hU", Num(8, 3, u.e0h));
  fl.Add("Feo_hP", Num(8, 3, p.own) + ", 0,05, " + Num(8, 3, p.byCode));
  fl.Add("eo_hP", Num(8, 3, p.e0h));
  fl.Add("FWkd", "1 + 0,5\xD7" + Num(5, 3, f.LongTermRatio) + "\xD7" + Num(5, 2, f.Creep) + " = " + Num(8, 3, klt));
  const ReportPictureHooks& pics = context.Pictures;
  // Skips the drawing when the template lacks the field, and adds no field when the hook is unset
  // or returns nothing.
  auto picture = [&](const std::string& field, const Plane& q, bool critical) {
    if (text.find("$" + field + "$") == std::string::npos) return;
    std::string made;
    if (critical && pics.CriticalForce) {
      made = pics.CriticalForce(q.s.Ncrit, klt, q.s.Is, q.s.Ic, f.Ecm, q.e0h, q.l0);
    } else if (!critical && pics.Magnifier) {
      made = pics.Magnifier(q.s.Eta, q.s.Ncrit, q.s.N);
    }
    if (!made.empty()) fl.Add(field, made);
  };
  picture("WZ4NkrU", u, true);
  picture("WZ4NkrP", p, true);
  picture("WZ4etaU", u, false);
  picture("WZ4etaP", p, false);
  fl.Fill(text);
  return text;
}

}  // namespace concdes::report
