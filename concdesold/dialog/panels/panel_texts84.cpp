/*
 * Formats a section, its out-of-plane loads and its eccentricities as panel strings, and turns
 * typed numbers into values to store. The edits that return an optional compare the typed number
 * with the stored or shown one before any limit is applied; an empty result tells the caller to
 * store nothing. The remaining edits drop the sign and clamp. No state is kept between calls.
 */
#include "concdesold/dialog/panels/panel_texts84.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

std::string F(int width, int decimals, double x) { return fk::FloatToText(width, decimals, x); }

// The marks of the dialog font (code page 1250 bytes 0xB2, 0xA9, 0xB5).
constexpr const char* kAreaMark = "˛";
constexpr const char* kFourthPowerMark = "©";
constexpr const char* kRatioMark = "µ";
// A line break of the multi-line texts.
constexpr const char* kBreak = "\r\n";

// Picks the layout by shape letter in either case and converts mm to cm, so H = 500 prints as
// 50,0. An unlisted letter gives an empty text.
std::string Dimensions(const SectionPanelInput& in) {
  const auto cm = [](double mm) { return mm / 10; };
  switch (std::toupper(static_cast<unsigned char>(in.Shape))) {
    case 'B':
    case 'D':
      return "H=" + F(5, 1, cm(in.H)) + "  S=" + F(5, 1, cm(in.S));
    case 'H':
    case 'L':
    case 'T':
    case 'U':
    case 'Z':
      return "H=" + F(5, 1, cm(in.H)) + "  S=" + F(5, 1, cm(in.S)) + kBreak + "g=" + F(5, 1, cm(in.g)) +
             "  t=" + F(4, 1, cm(in.t)) + kBreak + "vx=" + F(4, 1, cm(in.vx)) + "  vy=" + F(4, 1, cm(in.vy));
    case 'I':
      return "H=" + F(5, 1, cm(in.H)) + "  S=" + F(5, 1, cm(in.S)) + "  S´=" + F(5, 1, cm(in.S2)) + kBreak +
             "g=" + F(5, 1, cm(in.g)) + "  t=" + F(4, 1, cm(in.t)) + "  t´=" + F(4, 1, cm(in.t2)) + kBreak +
             "vx=" + F(4, 1, cm(in.vx)) + "  vy=" + F(4, 1, cm(in.vy));
    case 'R': {
      std::string text = "D=" + F(5, 1, cm(in.H));
      if (in.g > 0) text += "  d=" + F(5, 1, cm(in.H - in.g));
      return text;
    }
    default:
      return {};
  }
}

}  // namespace

SectionPanelTexts SectionPanelTextsOf(const SectionPanelInput& in) {
  SectionPanelTexts out;
  out.Dimensions = Dimensions(in);
  out.Concrete = in.Concrete + " Rbk=" + F(4, 1, in.Rbk * in.Mb) + " Rb=" + F(4, 1, in.Rb) + " MPa";
  out.Area = "Fb=" + F(7, 0, in.Area) + " cm" + kAreaMark;
  const double fb = in.Area;
  // A zero area yields radius 0 instead of a division by zero. For 30×50 cm, √(312500 / 1500)
  // gives 14,4 cm.
  const auto radius = [fb](double i) { return fb > 0 ? std::sqrt(i / fb) : 0.0; };
  out.Ibx = "Ibx=" + F(12, 0, in.Ix) + " cm" + kFourthPowerMark + ", ix=" + F(6, 1, radius(in.Ix)) + " cm";
  out.Iby = "Iby=" + F(12, 0, in.Iy) + " cm" + kFourthPowerMark + ", iy=" + F(6, 1, radius(in.Iy)) + " cm";
  out.Steel = in.Steel + " Rak=" + F(3, 0, in.Rak) + "  Ra=" + F(3, 0, in.Ra) + " MPa";
  const double bars = in.Fa + in.Fac;
  // Without main bars the ratio and both steel inertias stay empty. With 9.42 cm² in 1500 cm² the
  // ratio is 100 · 9.42 / 1500, shown as 0,63.
  if (bars > 0) {
    out.MainBars = "Fa+Fac=" + F(7, 2, bars) + " cm" + kAreaMark + ",  " + kRatioMark + "=" +
                   F(5, 2, fb > 0 ? 100 * bars / fb : 0);
    out.Iax = "Iax=" + F(10, 0, in.Iax) + " cm" + kFourthPowerMark;
    out.Iay = "Iay=" + F(10, 0, in.Iay) + " cm" + kFourthPowerMark;
  }
  if (in.Fo > 0) {
    out.Fo = "Fo=" + F(7, 2, in.Fo) + " cm" + kAreaMark + ",  " + kRatioMark + "o=" + F(5, 2, fb > 0 ? 100 * in.Fo / fb : 0);
  }
  return out;
}

OutOfPlaneTexts OutOfPlaneTextsOf(const OutOfPlaneInput& in) {
  const int n = in.Decimals;
  OutOfPlaneTexts out;
  out.Ma = F(12, n, in.Ma);
  out.Mb = F(12, n, in.Mb);
  out.q = F(6, 2, in.q);
  out.Factor = F(6, 3, in.Factor);
  out.Mx = F(12, n, in.Mx);
  out.My = F(12, n, in.My);
  out.Qy = F(12, n, in.Qy);
  out.Qx = F(12, n, in.Qx);
  out.N = F(12, n, in.N);
  // Both eccentricities divide by N, so they stay empty when it counts as zero. N = −800 with Mx =
  // 40 gives ey = −0,050 m, and My = 40 gives ex = 0,050 m.
  if (fk::FloatSign(in.N) != 0) {
    out.LeftEccentricity = "ex = " + F(8, 3, -in.My / in.N) + " m";
    out.RightEccentricity = "ey = " + F(8, 3, in.Mx / in.N) + " m";
  }
  // The design moments arrive in N·mm, unlike the kNm values above; 1e6 brings them to kNm.
  out.MxDesign = F(10, n, in.MxDes / 1e6);
  out.MyDesign = F(10, n, in.MyDes / 1e6);
  return out;
}

std::optional<double> OutOfPlaneValue(double typed, double stored, bool absolute) {
  const double v = absolute ? std::abs(typed) : typed;
  if (fk::FloatSign(v - stored) == 0) return std::nullopt;
  return v;
}

// k = 0 shows as 1, k = 4 as 0.5, and a very large k approaches 0.
double EndRestraintCoefficient(double k) { return 1 / (k / 4 + 1); }
double SwayCoefficient(double k) { return 1 / (k + 1); }

std::optional<double> EndRestraintFromCoefficient(double c, double storedK, bool othersZero) {
  c = std::abs(c);
  // Comparing against the shown coefficient keeps rounding out of the record: k = 5 shows as
  // 0,444, which converted back would store about 5.009.
  if (std::abs(c - EndRestraintCoefficient(storedK)) <= 0.001) return std::nullopt;
  c = std::min(c, 1.0);
  if (c == 1 && othersZero) c = 0;
  // Inverts EndRestraintCoefficient: 0.5 gives 4 · (2 − 1) = 4. A coefficient of 0 would divide by
  // zero, so 1e20 stands for the rigid end.
  return c <= 1e-20 ? 1e20 : 4 * (1 / c - 1);
}

std::optional<double> SwayFromCoefficient(double c, double storedK, bool codeMethod, bool othersZero) {
  c = std::abs(c);
  if (std::abs(c - SwayCoefficient(storedK)) <= 0.001) return std::nullopt;
  c = std::min(c, 1.0);
  // Snapping comes before the all-free test, so 0.7 typed while the other restraints are 0 first
  // becomes 1, then 0, and is stored as 1e20.
  if (codeMethod) c = c >= 0.5 ? 1 : 0;
  if (c == 1 && othersZero) c = 0;
  return c <= 1e-20 ? 1e20 : 1 / c - 1;
}

std::optional<double> SecondCoefficientFrom(double c, double stored) {
  c = std::abs(c);
  // The unclamped value is compared, so 0.5 typed over a stored 0.6 still returns 0.6 rather than
  // none.
  if (std::abs(c - stored) <= 0.001) return std::nullopt;
  return std::clamp(c, 0.6, 1.0);
}

std::optional<double> BucklingLengthFrom(double c, double stored, double barLength) {
  c = std::abs(c);
  if (fk::FloatSign(c - stored) == 0) return std::nullopt;
  // Zero must be caught before the lower limit, which would otherwise turn it into 0.1 instead of
  // the bar's length.
  if (c == 0) return barLength;
  return std::max(c, 0.1);
}

std::string BucklingCoefficientLabel(int method) { return method == 0 ? "††o:" : "µ:"; }

// For method 0 the text is the product of both coefficients: 0.7 and 0.9 show as 0,630. Other
// methods ignore the second.
std::string BucklingCoefficientText(int method, double coefficient, double second) {
  return F(8, 3, method == 0 ? coefficient * second : coefficient);
}

std::string BucklingRequestFailure(int method, std::int32_t bar) {
  return fk::LoadResText(method == 0 ? 338 : 310) + " " + F(4, 0, bar);
}

// Rounding precedes the limits: 2.5 gives 2, while 0.5 rounds to 0 and is raised to 1. The upper
// limit is tested before the cast because converting a double beyond the byte's range is
// undefined.
std::uint8_t StoreysFrom(double typed) {
  const double n = designkernel::RoundHalfEven(std::abs(typed));
  if (n < 1) return 1;
  return n > 255 ? 255 : static_cast<std::uint8_t>(n);
}

double OutOfPlaneEccentricityFrom(double typed, double barLength) { return std::min(std::abs(typed), barLength / 100); }
double LongTermShareFrom(double typed) { return std::min(std::abs(typed), 1.0); }
// The sign is dropped before clamping, so −2 gives 2, while 0.4 is raised to 1 and 5 lowered to
// 3.5.
double CreepCoefficientFrom(double typed) { return std::clamp(std::abs(typed), 1.0, 3.5); }

// Half the share times the creep coefficient is added to 1: 0.5 and 2 show as 1,500.
std::string CreepFactorText(double longTermShare, double creep) { return F(5, 3, 1 + 0.5 * longTermShare * creep); }

std::string AmplificationText(double eta) {
  std::string text = F(8, 3, eta);
  // The sign test has a tolerance, so a tiny positive factor is marked as well.
  if (fk::FloatSign(eta) <= 0) text += "<0 !";
  return text;
}

// Negative values also print as "0".
std::string SteelInertiaText(double value) { return value <= 1e-12 ? "0" : F(12, 10, value); }

}  // namespace concdesold
