/*
 * Draws the checks' formulas as pictures with the numbers already put in; no strength result is
 * computed here beyond the notch limit. Each function creates a Formula of a given size and
 * alignment, appends texts, fractions, brackets and roots from left to right, and returns the
 * finished picture. The order of the calls is therefore the order on the page. The context
 * supplies the digit count for forces, moments and stresses, and TermShown decides whether a
 * moment is written at all.
 */
#include "timbdesold/report/check_pictures.h"

#include <cmath>

#include "timbdesold/report/formula_layout.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::report {

namespace {

using Align = Formula::Align;

// Moments in kNm over cm³ need this factor to give MPa: 4/3200·10³ = 1.25.
const std::string kTen3 = " " + kX + "10" + kCube;  // " ×10ł"
// π² as the formulas write it.
const std::string kPiSquared = "3,142" + kSq + kX;

// (12, d): forces, moments and stresses.
std::string D(const PictureContext& c, double x) { return Num(12, c.Digits, x); }
std::string D(const PictureContext& c, double x, bool absolute) { return D(c, absolute ? std::fabs(x) : x); }

// The moments' stresses |Mx|/Wx and |My|/Wy, those shown, in brackets when
// both are, then a blank.
void MomentTerms(Formula& f, const PictureContext& c, double mx, double wx, double my, double wy, const char* plus) {
  // Brackets and plus sign hang on the same two tests as the terms, so a single moment stands
  // bare.
  const bool x = TermShown(mx, c.Digits), y = TermShown(my, c.Digits);
  if (x && y) f.B("(");
  if (x) f.F(D(c, mx, true), Num(8, 1, wx));
  if (x && y) f.T(plus);
  if (y) f.F(D(c, my, true), Num(8, 1, wy));
  if (x && y) f.B(")");
  f.T(" ");
}

}  // namespace

// ---- strength checks

std::string NotchShearStressPicture(const PictureContext& c, double v, double b, double he, double tau, double k,
                                    double r) {
  // 1.5·V/(b·he) in kN and mm: 10 kN on 100 × 150 gives 1.5·10/15000·10³ = 1.0 MPa.
  Formula f(c, 620, 310, Align::BottomCentre);
  f.F("1,5" + kX + D(c, v, true), Num(8, 0, b) + kX + Num(8, 0, he));
  // The limit is worked out here because it is printed next to its factors; a stress equal to it
  // reads " > ".
  const double limit = k * r;
  const char* relation = tau < limit ? " < " : " > ";
  f.T(kTen3 + " = " + D(c, tau) + " " + relation + D(c, limit) + " = " + Num(8, 3, k) + kX + Num(8, 1, r));
  return f.Picture();
}

std::string NotchShearLimitPicture(const PictureContext& c, double a, double h, double he, double r) {
  // Writes (he/h + a/(3·h))·R. For he = 150, h = 200 and a = 60 the bracket is 0.75 + 0.1 = 0.85.
  Formula f(c, 620, 310, Align::BottomLeft);
  f.T(" = ");
  f.B("(");
  f.F(Num(8, 0, he), Num(8, 0, h));
  f.T(" + ");
  f.F(Num(8, 0, a), "3" + kX + Num(8, 0, h));
  f.B(")");
  f.T(" " + kX + Num(8, 1, r) + " ");
  return f.Picture();
}

std::string NotchShearLimitGluedPicture(const PictureContext& c, double a, double h, double he, double r) {
  // Writes {1 - 2.8·(h - he)/h·[1 - a/(14·(h - he))]}·R. For h = 200, he = 150 and a = 70 the
  // braces hold 1 - 2.8·0.25·0.9 = 0.37. The differences are only spelled out, so he = h divides
  // nothing here.
  Formula f(c, 620, 310, Align::BottomLeft);
  f.T(" = ");
  f.B("{");
  f.T("1 - 2,8" + kX + " ");
  f.F(Num(8, 0, h) + " - " + Num(8, 0, he), Num(8, 0, h));
  f.B("[");
  f.T("1 - ");
  f.F(Num(8, 0, a), "14" + kX + "(" + Num(8, 0, h) + "-" + Num(8, 0, he) + ")");
  f.B("]");
  f.B("}");
  f.T(" " + kX + Num(8, 1, r) + " ");
  return f.Picture();
}

std::string AxialBendingStressPicture(const PictureContext& c, double n, double a, double mx, double wx, double my,
                                      double wy, double r1, double r2) {
  Formula f(c, 660, 330, Align::BottomLeft);
  // This must be the same test as in MomentTerms, or a plus sign or the strength ratio could stand
  // without a moment.
  const bool x = TermShown(mx, c.Digits), y = TermShown(my, c.Digits);
  f.F(D(c, n, true), Num(8, 1, a));
  f.T(" " + kX + "10 ");
  if (x || y) f.T(" + ");
  MomentTerms(f, c, mx, wx, my, wy, " + ");
  if (x || y) {
    // The ratio r1/r2 scales the bending part only, which is why two moments are bracketed before
    // it.
    f.F(Num(8, 1, r1), Num(8, 1, r2));
    f.T(kTen3 + " ");
  }
  return f.Picture();
}

std::string BendingStressPicture(const PictureContext& c, double mx, double wx, double my, double wy) {
  Formula f(c, 660, 330, Align::BottomLeft);
  const bool x = TermShown(mx, c.Digits), y = TermShown(my, c.Digits);
  // Each term carries its own ×10³ here, so two moments need no brackets and MomentTerms is not
  // used.
  if (x) {
    f.F(D(c, mx, true), Num(8, 1, wx));
    f.T(kTen3 + " ");
  }
  if (x && y) f.T(" + ");
  if (y) {
    f.F(D(c, my, true), Num(8, 1, wy));
    f.T(kTen3 + " ");
  }
  f.T(" ");
  return f.Picture();
}

std::string LateralSlendernessPicture(const PictureContext& c, double ld, double h, double rdm, double b,
                                      double emin, double emean, double gmean) {
  // Two nested roots: the outer covers ld·h·Rdm/(π·b²·Emin) and, inside it, the root of
  // Emean/Gmean. Both signs are drawn by hand, the outer one higher at 288 against 240, so that
  // its bar clears the inner bar.
  Formula f(c, 700, 360, Align::BottomLeft);
  const std::int32_t wi = f.Width("i"), wa = f.Width("a"), ws = f.Width(" ");
  // The taller root sign: its foot 0.4 H below the base line, its top t
  // above it.
  auto rootSign = [&](std::int32_t t) {
    f.MoveTo(f.x, f.y0);
    f.LineTo(f.x + wi / 2, f.y0);
    f.x += wi;
    f.LineTo(f.x + wa / 2, f.y0 + 96);
    f.LineTo(f.x + wa, f.y0 - t);
    f.x += wa;
  };
  rootSign(288);
  // The start of the outer bar is kept, since its length is known only once the content has been
  // placed.
  const std::int32_t xo = f.x;
  f.F(Num(8, 1, ld) + kX + Num(8, 1, h) + kX + Num(8, 1, rdm),
      "3,142" + kX + Num(8, 1, b) + kSq + kX + Num(8, 0, emin));
  f.x += ws;
  rootSign(240);
  const std::int32_t xi = f.x;
  f.x += ws;
  f.F(Num(8, 0, emean), Num(8, 0, gmean));
  f.x += ws;
  // The inner bar is closed first with a short stroke down; the outer one then runs on over it to
  // the new end.
  f.MoveTo(xi, f.y0 - 240);
  f.LineTo(f.x, f.y0 - 240);
  f.LineTo(f.x, f.y0 - 216);
  f.x += ws;
  f.MoveTo(xo, f.y0 - 288);
  f.LineTo(f.x, f.y0 - 288);
  f.LineTo(f.x, f.y0 - 240);
  return f.Picture();
}

std::string BucklingBendingStressPicture(const PictureContext& c, double n, double a, double kw, double ke,
                                         double mx, double wx, double my, double wy, double rdc, double rdm,
                                         double rc) {
  Formula f(c, 980, 312, Align::BottomCentre);
  const bool x = TermShown(mx, c.Digits), y = TermShown(my, c.Digits);
  f.F(D(c, n, true), Num(8, 1, a) + kX + Num(8, 3, kw));
  f.T(" " + kX + "10 + ");
  MomentTerms(f, c, mx, wx, my, wy, " +  ");
  // The strength ratio and the factor with 1 - kw·N·10/(kE·A·Rc) apply to bending, so they are
  // left out when no moment shows. With kw = 0.4, N = 50, kE = 0.5, A = 480 and Rc = 20 the
  // expression is 1 - 200/4800 = 0.958.
  if (x || y) {
    f.F(Num(8, 1, rdc), Num(8, 1, rdm));
    f.T(kTen3 + " ");
    f.U([&] {
      f.T("1 - ");
      f.F(Num(8, 3, kw) + kX + D(c, n, true) + kX + "10",
          Num(8, 3, ke) + kX + Num(8, 1, a) + kX + Num(8, 1, rc));
    });
  }
  return f.Picture();
}

std::string BucklingAxialStressPicture(const PictureContext& c, double n, double a, double k1, double k2) {
  Formula f(c, 620, 310, Align::BottomCentre);
  // Both factors stand in the denominator, so each one below 1 raises the stress.
  f.F(D(c, n, true), Num(8, 1, a) + kX + Num(8, 3, k1) + kX + Num(8, 3, k2));
  f.T(" " + kX + "10");
  return f.Picture();
}

// ---- buckling and built-up members

std::string GyrationRadiusPicture(const PictureContext& c, double i, double a) {
  Formula f(c, 376, 340, Align::BottomLeft);
  // A section 120 × 400 mm has 64000 cm⁴ and 480 cm², so the root stands for 11.5 cm.
  f.R(" " + Num(8, 1, i) + " / " + Num(8, 1, a) + " ");
  return f.Picture();
}

std::string EulerRatioPicture(const PictureContext& c, double e, double r, double lambda) {
  Formula f(c, 620, 310, Align::BottomCentre);
  // The constant for π² already ends in a multiplication sign, so E follows it directly. With E =
  // 7000, R = 20 and λ = 80 the ratio is about 0.54.
  f.F(kPiSquared + Num(8, 0, e), Num(8, 1, r) + kX + Num(8, 2, lambda) + kSq);
  return f.Picture();
}

std::string BucklingParameterPicture(const PictureContext& c, double n, double lambda, double rdc, double rdm,
                                     double ke) {
  Formula f(c, 620, 310, Align::BottomLeft);
  f.T(" 1 + ");
  f.B("(");
  f.T("1 + " + Num(8, 4, n) + kX + Num(8, 2, lambda) + kX + " ");
  f.F(Num(8, 1, rdc), Num(8, 1, rdm));
  f.B(")");
  f.T(" " + kX + Num(8, 3, ke) + " ");
  return f.Picture();
}

std::string BucklingFactorPicture(const PictureContext& c, double b, double ke) {
  // Writes 0.5·(B - √(B² - 4·kE)), the smaller root of the buckling equation. B = 1.82 and kE =
  // 0.5 give 0.5·(1.82 - 1.146) = 0.337.
  Formula f(c, 376, 340, Align::BottomLeft);
  f.OnBase(" 0,5" + kX + " ");
  f.SmallB("(");
  f.OnBase(" " + Num(8, 3, b) + " - ");
  f.R(" " + Num(8, 3, b) + kSq + " - 4" + kX + Num(8, 3, ke) + " ");
  f.SmallB(" )");
  return f.Picture();
}

std::string ConnectionEfficiencyPicture(const PictureContext& c, double a, double l, double e, double k, double s) {
  Formula f(c, 980, 312, Align::BottomLeft);
  f.U([&] {
    f.T("1 + ");
    f.F(kPiSquared + Num(8, 1, a) + kX + Num(8, 0, e), Num(8, 2, l) + kSq + kX + Num(8, 1, k));
    // The spacing stands after the fraction and multiplies it, so wider spacing makes the sum
    // larger.
    f.T(kX + Num(8, 1, s));
  });
  return f.Picture();
}

std::string ConnectionEfficiencyPairPicture(const PictureContext& c, double a1, double a2, double l, double e,
                                            double k, double s) {
  Formula f(c, 980, 312, Align::BottomLeft);
  f.U([&] {
    f.T("1 + ");
    // As for one area, but with A1·A2/(A1 + A2) in its place: two parts of 100 cm² count as 50.
    f.F(kPiSquared + Num(8, 1, a1) + kX + Num(8, 1, a2) + kX + Num(8, 0, e),
        Num(8, 2, l) + kSq + kX + "(" + Num(8, 1, a1) + "+" + Num(8, 1, a2) + ")" + kX + Num(8, 1, k));
    f.T(kX + Num(8, 1, s));
  });
  return f.Picture();
}

std::string MomentFibreStressPicture(const PictureContext& c, double m, double z, double i) {
  Formula f(c, 620, 310, Align::BottomCentre);
  // kNm·cm over cm⁴ again needs ×10³: 2·6/5760·10³ = 2.08 MPa.
  f.F(D(c, m, true) + kX + Num(8, 1, z), Num(8, 1, i));
  f.T(kTen3);
  return f.Picture();
}

std::string PartCentroidStressPicture(const PictureContext& c, double m, double u, double v, double gamma,
                                      double i) {
  Formula f(c, 620, 310, Align::BottomCentre);
  f.F(D(c, m, true), Num(8, 1, i));
  f.T(" " + kX + Num(8, 3, gamma) + kX + "(" + Num(8, 1, u) + "/2 + " + Num(8, 1, v) + ")" + kX + "10" + kCube);
  return f.Picture();
}

std::string StressPlusHalfDepthPicture(const PictureContext& c, double sigma, double m, double z, double i) {
  Formula f(c, 620, 310, Align::BottomCentre);
  // The given stress keeps its sign, while the moment in the added term is written without one.
  f.T(D(c, sigma) + " + ");
  f.F(D(c, m, true), Num(8, 1, i));
  f.T(" " + kX + Num(8, 1, z) + "/2" + kTen3);
  return f.Picture();
}

std::string HalfDepthStressPicture(const PictureContext& c, double m, double z, double i) {
  Formula f(c, 620, 310, Align::BottomCentre);
  f.F(D(c, m, true), Num(8, 1, i));
  f.T(" " + kX + Num(8, 1, z) + "/2" + kTen3);
  return f.Picture();
}

namespace {

// Shared body of the two functions below; the sign text brings its own blanks. Only the moment
// loses its sign, so with u below v the difference is printed as it stands, such as (4,0 - 6,0)/2.
std::string HalfSumOrDifference(const PictureContext& c, double m, double u, double v, double gamma, double i,
                                const char* sign) {
  Formula f(c, 620, 310, Align::BottomCentre);
  f.F(D(c, m, true), Num(8, 1, i));
  f.T(" " + kX + Num(8, 3, gamma) + kX + "(" + Num(8, 1, u) + sign + Num(8, 1, v) + ")/2" + kTen3);
  return f.Picture();
}

}  // namespace

std::string HalfSumStressPicture(const PictureContext& c, double m, double u, double v, double gamma, double i) {
  return HalfSumOrDifference(c, m, u, v, gamma, i, " + ");
}

std::string HalfDifferenceStressPicture(const PictureContext& c, double m, double u, double v, double gamma,
                                        double i) {
  return HalfSumOrDifference(c, m, u, v, gamma, i, " - ");
}

}  // namespace timbdesold::report
