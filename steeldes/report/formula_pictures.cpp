/*
 * Draws the report's formulas, with the numbers of a check filled in, as metafile pictures wrapped
 * for the RTF text. Each formula function creates a Canvas with a baseline and a height, adds its
 * parts from left to right and ends with Picture, which takes the width from the position reached.
 * The results are mostly passed in and printed, not recalculated, so a picture shows what the
 * evaluation found. SectionPicture works differently: it has a fixed size and draws through the
 * shared world mapping, which it changes.
 */
#include "steeldes/report/formula_pictures.h"

#include <algorithm>
#include <cmath>

#include "designkernel/rtf_picture.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_drawing.h"
#include "platform/core/cp1250.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"
#include "steeldes/report/page_template.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

// The unit of the layout: baselines, root signs and fraction parts are placed by multiples of this
// height.
constexpr std::int32_t kH = 240;         // main font
constexpr std::int32_t kIndexH = 160;    // exponents and indices
constexpr std::int32_t kBracketH = 600;  // tall brackets, round(2.5 H)
constexpr std::int32_t kFwThin = 100;

std::int32_t Round(double v) { return static_cast<std::int32_t>(std::lround(v)); }

// Text widths decide where every part of a formula lands, so the measure chosen here shapes the
// whole layout. Without one in the context, the report's reference device is used.
const platform::TextMeasure& MeasureOf(const FormulaContext& c) {
  return c.Measure != nullptr ? *c.Measure : framecalc::results::ReportReferenceDevice().Measure();
}

platform::Font TimesFont(std::int32_t height, std::int32_t weight = 0, bool italic = false) {
  platform::Font font;
  font.face = "Times New Roman";
  font.height = height;
  font.weight = weight;
  font.italic = italic;
  font.charSet = platform::kAnsiCharset;
  return font;
}

std::string PicNum(int width, int decimals, double x) { return FieldNumber(width, decimals, x); }
std::string PicNumSet(double x) { return FieldNumberSet(12, x); }

// One formula drawn left to right from x = 0 on the baseline y0: texts that
// move x on by their width, raised indices, fractions with centred parts,
// tall brackets and root signs; then played into a picture of the width
// reached and the routine's height.
class Canvas {
 public:
  // `y0` is the baseline of inline text and also the height of fraction bars. The settings are
  // recorded before any drawing because a metafile replays its records in order. With
  // `startsWithFraction` the centred alignment stays on for the whole picture, and Text allows for
  // that.
  Canvas(const FormulaContext& context, std::int32_t y0, std::int32_t height, bool startsWithFraction = false)
      : wmf_(MeasureOf(context)), y0_(y0), height_(height) {
    wmf_.SetWindowOrg(0, 0);
    wmf_.SetTextColor(platform::Color{0});
    wmf_.SetBkMode(platform::BkMode::Transparent);
    wmf_.SetTextAlign(platform::kTaBottom | (startsWithFraction ? platform::kTaCenter : platform::kTaLeft));
    wmf_.SelectFont(TimesFont(kH));
  }

  // The left edge of the next part and, at the end, the width of the picture. Callers may move it
  // on to leave a gap.
  std::int32_t x = 0;
  std::int32_t Y0() const { return y0_; }
  // Bottom line for text beside a fraction. Half a line below the bar, text 240 high reaches 120
  // above and 120 below it, so it looks centred on the bar.
  std::int32_t Middle() const { return y0_ + kH / 2; }

  // Centred on cx with its bottom at y; x stays.
  void CentredAt(std::int32_t cx, std::int32_t y, std::string_view text) {
    if (text.empty()) return;
    // The old alignment must come back afterwards, because Text reads it to place what follows.
    const platform::TextAlign old = wmf_.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
    wmf_.TextOut({cx, y}, text);
    wmf_.SetTextAlign(old);
  }
  void Line(platform::Point from, platform::Point to) {
    wmf_.MoveTo(from);
    wmf_.LineTo(to);
  }

  // Measured in the font selected at the time, so it has to be called while the font that will
  // draw the text is active.
  std::int32_t Width(std::string_view text) const { return text.empty() ? 0 : wmf_.GetTextExtent(text).cx; }

  // Text with its bottom at y.
  void Text(std::string_view text, std::int32_t y) {
    if (text.empty()) return;
    const std::int32_t w = Width(text);
    // With centred alignment the point given to TextOut is the middle of the text. At x = 100 and
    // a width of 60 the text goes to 130 and x moves to 160, the same result as with left
    // alignment.
    const bool centred = (wmf_.State().textAlign & platform::kTaHorizontalMask) == platform::kTaCenter;
    wmf_.TextOut({centred ? x + w / 2 : x, y}, text);
    x += w;
  }
  void Inline(std::string_view text) { Text(text, y0_); }
  void Mid(std::string_view text) { Text(text, Middle()); }
  void Italic(std::string_view text) {
    InFont(TimesFont(kH, 0, true), [&] { Inline(text); });
  }
  void Raised(std::string_view text, std::int32_t y) {
    // Text is called inside the small font, so x moves on by the width of the index as drawn, not
    // by its width in the main font.
    InFont(TimesFont(kIndexH), [&] { Text(text, y); });
  }
  // Raised over inline text.
  void Power(std::string_view text) { Raised(text, y0_ - kH / 2); }

  // The wider part sets the length of the bar, and both parts are centred on its middle. Widths of
  // 300 and 200 at x = 50 give a bar from 50 to 350 with both centres at 200. The numerator stands
  // on the bar and the denominator's bottom is one line below it.
  void Fraction(std::string_view numerator, std::string_view denominator) {
    const platform::TextAlign old = wmf_.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
    const std::int32_t w = std::max(Width(numerator), Width(denominator));
    if (!numerator.empty()) wmf_.TextOut({x + w / 2, y0_}, numerator);
    if (!denominator.empty()) wmf_.TextOut({x + w / 2, y0_ + kH}, denominator);
    wmf_.MoveTo({x, y0_});
    wmf_.LineTo({x + w, y0_});
    x += w;
    wmf_.SetTextAlign(old);
  }
  void TallBracket(std::string_view bracket) {
    // The bottom lies 264 below the bar, so a bracket 600 high reaches 336 above it and encloses
    // both parts of a fraction.
    InFont(TimesFont(kBracketH, kFwThin), [&] { Text(bracket, y0_ + Round(1.1 * kH)); });
  }

  // Root sign over inline text on the baseline b (form A: the tick's foot
  // 0.1 H below it; form B: on it); the radicand starts at the x returned.
  std::int32_t OpenRoot(std::int32_t b, bool formB = false) {
    // For a baseline of 350 the tick starts at 230, the foot of form A is at 374 and the top at
    // 38. The baseline therefore has to be more than 312 for the sign to stay inside the picture.
    return Sign(b - kH / 2, formB ? b : b + Round(0.1 * kH), b - Round(1.3 * kH));
  }
  // Call it after the radicand is drawn, with the same baseline as OpenRoot and the x it returned.
  // The bar then starts at the top of the sign and ends at the current x.
  void CloseRoot(std::int32_t b, std::int32_t x0) { Bar(x0, b - Round(1.3 * kH), b - kH); }
  // Root sign over a fraction whose bar is at y0 (form C).
  std::int32_t OpenFractionRoot() { return Sign(y0_, y0_ + Round(0.4 * kH), y0_ - Round(1.2 * kH)); }
  void CloseFractionRoot(std::int32_t x0) {
    // The extra blank carries the bar a little beyond the fraction. Top and hook must match
    // OpenFractionRoot, so the two kinds of root cannot be mixed.
    x += Width(" ");
    Bar(x0, y0_ - Round(1.2 * kH), y0_ - kH);
  }

  std::string Picture() const {
    // The width is known only when the last part is drawn, so the recorded drawing is played into
    // a second writer whose window is set first. Anything added to the canvas after this call is
    // not in the returned picture.
    platform::WmfWriter out(wmf_.Measure());
    out.SetWindowExt(x, height_);
    (void)platform::PlayWmf(wmf_.Bytes(), out);
    return FormulaPictureGroup(out.Bytes(), x, height_);
  }

 private:
  template <typename Draw>
  void InFont(const platform::Font& font, Draw draw) {
    // The former font returns after the drawing, so nested parts do not change the size of what
    // follows. `draw` runs at once, which is why callers may capture by reference.
    const platform::Font old = wmf_.SelectFont(font);
    draw();
    wmf_.SelectFont(old);
  }
  // Draws a short tick, the stroke down to the foot and the stroke up to the top. The widths of
  // "i" and "a" scale the sign with the current font. x ends at the top of the sign, where the bar
  // has to begin.
  std::int32_t Sign(std::int32_t tick, std::int32_t foot, std::int32_t top) {
    const std::int32_t wi = Width("i"), wa = Width("a");
    wmf_.MoveTo({x, tick});
    wmf_.LineTo({x + wi / 2, tick});
    x += wi;
    wmf_.LineTo({x + wa / 2, foot});
    wmf_.LineTo({x + wa, top});
    x += wa;
    return x;
  }
  // The horizontal bar followed by a short hook down at its right end.
  void Bar(std::int32_t x0, std::int32_t top, std::int32_t end) {
    wmf_.MoveTo({x0, top});
    wmf_.LineTo({x, top});
    wmf_.LineTo({x, end});
  }

  // Holds the recorded drawing as well as the current font and alignment, on which Width and Text
  // depend.
  platform::WmfWriter wmf_;
  std::int32_t y0_;
  std::int32_t height_;
};

// × is the byte 0xD7 in both character sets; the superscript two is the
// Western set's 0xB2, which the fonts' character set shows as ².
const char* const kTimes = "×";
const std::string kSquare = platform::Cp1250ToUtf8("\xB2");

// π² × E × J / l² × 10⁻² (π written as 3,14).
void EulerTerm(Canvas& c, double e, double inertia, double length) {
  // The warping part of the torsional force uses this term too, with its own stiffness and length.
  // For e = 205, inertia = 1000 and length = 6 the term stands for 9.87 * 205 * 1000 / 36 / 100,
  // about 562.
  c.Fraction(PicNum(8, 2, 3.14159265358979) + kSquare + kTimes + PicNum(8, 0, e) + kTimes + PicNum(8, 1, inertia),
             PicNum(8, 3, length) + kSquare);
  c.Mid(" 10");
  // Text written by Mid ends half a line below y0, so an exponent at y0 is raised by the same 120
  // that Power gives inline text.
  c.Raised("-2", c.Y0());
}

// |s| / R as a fraction of numbers in the user's decimals.
void DrawRatio(Canvas& c, double s, double r) { c.Fraction(PicNumSet(std::abs(s)), PicNumSet(r)); }

// The condition pictures of bending: the N term, the x and y terms.
std::string BendingTerms(const CheckData& d, bool flagX, bool flagY, bool withShear, double u,
                         const FormulaContext& context) {
  // The bar at 319 lies halfway down a picture 639 high, leaving equal room above and below.
  Canvas c(context, 319, 639);
  c.Mid(" =  ");
  // A zero axial force drops both its fraction and the plus sign behind it. Otherwise the sign of
  // N selects the resistance, as in the rows.
  if (fk::FloatSign(d.N) != 0) {
    DrawRatio(c, d.N, d.N < 0 ? d.Buckling.NRc : d.Axial.NR);
    c.Mid(" + ");
  }
  if (flagX) {
    // The moment includes the share from the eccentricity of N, matching the moment columns of
    // BendingRow and BendingShearRow.
    const double mx = std::abs(d.N * d.EccY * 0.001 + d.Mx);
    // With shear the reduced resistance stands alone; without it the x resistance is multiplied by
    // BendingData2. The y term has no such factor and just changes its resistance.
    if (withShear)
      c.Fraction(PicNumSet(mx), PicNumSet(d.Bending.MRVx));
    else
      c.Fraction(PicNumSet(mx), PicNum(6, 3, d.BendingData2) + kTimes + PicNumSet(d.Bending.MRx));
  }
  if (flagX && flagY) c.Mid(" + ");
  if (flagY)
    c.Fraction(PicNumSet(std::abs(d.My - d.N * d.EccX * 0.001)), PicNumSet(withShear ? d.Bending.MRVy : d.Bending.MRy));
  // `u` is printed as evaluated, not summed from the fractions shown, so the caller must pass the
  // value that belongs to these terms.
  c.Mid(" = " + PicNum(9, 3, u) + RelationText(u, 1) + "1");
  return c.Picture();
}

}  // namespace

std::string FormulaPictureGroup(std::string_view wmfBytes, std::int32_t width, std::int32_t height) {
  return designkernel::RtfPictureGroup(wmfBytes, width, height);
}

// Draws the section in proportion, centred in a picture of fixed size. It writes to the shared
// world mapping and does not restore it, so later drawing through that mapping starts from these
// values.
std::string SectionPicture(fs::TPrzekroj& section, std::int32_t width, std::int32_t height,
                           const FormulaContext& context) {
  platform::WmfWriter wmf(MeasureOf(context));
  wmf.SetWindowExt(width, height);
  wmf.SetWindowOrg(0, 0);
  fk::WorldMappingState& m = fk::WorldMapping();
  m.WorldTextScale = 15.0;
  double w = section.MaxX - section.MinX, h = section.MaxY - section.MinY;
  // The origin leaves 0.2 of the size free at the left and the top, and the factor 1.6 below
  // leaves 0.4 at the right and the bottom. A section from 0 to 100 is shown from -20 to 140.
  m.WorldOriginX = section.MinX - 0.2 * w;
  m.WorldOriginY = section.MaxY + 0.2 * h;
  w *= 1.6;
  h *= 1.6;
  // The smaller scale fits both directions: 160 by 320 in a picture of 1600 by 1600 gives min(10,
  // 5) = 5.
  const double scale = w > 0 && h > 0 ? std::min(width / w, height / h) : 0;
  if (scale > 0) {  // a box of no size keeps the mapping as it was
    m.WorldScaleX = m.WorldScaleY = scale;
    // Half of the spare room goes to each side. In that example the picture shows 320 across, so
    // the origin moves left by (320 - 160) / 2 = 80; nothing is spare in height.
    m.WorldOriginX -= (width / scale - w) / 2;
    m.WorldOriginY += (std::abs(height / scale) - h) / 2;
  }
  // The mapping must be complete before this point, since the outline, the axes and the dimensions
  // are all placed by it.
  fs::DrawSection(section, wmf, true, platform::PenStyle::Solid);
  fs::DrawSectionAxes(section, wmf);
  fs::DrawSectionOverallDims(section, wmf);
  return FormulaPictureGroup(wmf.Bytes(), width, height);
}

// Shows the stresses SigmaAtRed and TauAtRed, which belong to the reduced stress and are separate
// from the Sigma and TauMax used in HoleRow.
std::string ReducedStressPicture(const CheckData& d, const FormulaContext& context) {
  const auto& s = d.Stress;
  Canvas c(context, 350, 420);
  const std::int32_t x0 = c.OpenRoot(c.Y0());
  c.Inline(" " + PicNumSet(s.SigmaAtRed));
  c.Power(" 2");
  c.Inline(std::string(" + 3") + kTimes + PicNumSet(s.TauAtRed));
  c.Power(" 2");
  c.Inline(" ");
  c.CloseRoot(c.Y0(), x0);
  c.Inline(" = " + PicNumSet(s.SigmaRed) + RelationText(s.SigmaRed, s.FdRed) + PicNum(8, 0, s.FdRed) + " ");
  return c.Picture();
}

std::string EulerForcePicture(double e, double i, double l, double n, const FormulaContext& context) {
  // Starting with a fraction, it asks for centred alignment, as do the other formulas that open
  // this way.
  Canvas c(context, 321, 639, true);
  EulerTerm(c, e, i, l);
  c.Mid(" = " + PicNumSet(n) + " kN ");
  return c.Picture();
}

std::string TorsionalForcePicture(double is, double e, double jw, double mul, double jt, double n,
                                  const FormulaContext& context) {
  // Twice the baseline as height gives the tall brackets and the fractions the same room above and
  // below the bar.
  Canvas c(context, 441, 880, true);
  c.Fraction("1", PicNum(8, 1, is) + kSquare);
  // A gap between the first fraction and the bracket, made by moving x because nothing needs to be
  // drawn there.
  c.x += c.Width(" ");
  c.TallBracket("(");
  EulerTerm(c, e, jw, mul);
  c.Mid(std::string(" + 80") + kTimes + PicNum(8, 1, jt) + kTimes + "10");
  c.Raised("2", c.Y0());
  c.TallBracket(")");
  c.Mid(" = " + PicNumSet(n) + " kN ");
  return c.Picture();
}

std::string FlexuralTorsionalForcePicture(double n1, double n2, double n, double mu, double e, double i,
                                          const FormulaContext& context) {
  Canvas c(context, 480, 920);
  // The same factor appears under the root and in the denominator, so it is built once and the two
  // cannot differ.
  const std::string reduction =
      "(1 - " + PicNum(8, 3, mu) + kTimes + PicNum(8, 1, e) + kSquare + "/ " + PicNum(8, 1, i) + kSquare + ")";
  c.Inline(PicNumSet(n1) + " + " + PicNumSet(n2) + " - ");
  const std::int32_t x0 = c.OpenRoot(c.Y0());
  c.Inline(" (" + PicNumSet(n1) + " + " + PicNumSet(n2) + ")" + kSquare + " - 4" + kTimes + PicNumSet(n1) + kTimes +
           PicNumSet(n2) + kTimes + reduction + "  ");
  c.CloseRoot(c.Y0(), x0);
  // This fraction is too wide and mixed for Fraction, so it is built by hand. The numerator comes
  // first because its final x gives the length of the bar, and the denominator is then centred on
  // half of that. With the baseline at 480 the bar is at 528 and the result's text ends at 648,
  // half a line below it.
  const std::int32_t bar = c.Y0() + Round(0.2 * kH);
  c.Line({0, bar}, {c.x, bar});
  c.CentredAt(c.x / 2, c.Y0() + Round(1.4 * kH), std::string("2") + kTimes + reduction);
  c.Text("  = " + PicNumSet(n) + " kN ", c.Y0() + Round(0.7 * kH));
  return c.Picture();
}

std::string MomentResistancePicture(double w, double fd, double v, double s, double p1, double vr, double p2, double p3,
                                    double m, const FormulaContext& context) {
  Canvas c(context, 470, 940);
  c.Mid(PicNum(8, 1, w) + kTimes + PicNum(8, 0, fd));
  c.TallBracket("[");
  c.Mid("0,85 - ");
  c.TallBracket("(");
  c.Fraction(PicNumSet(std::abs(v)) + kTimes + PicNum(8, 1, std::abs(s)) + kTimes + PicNum(8, 1, p1),
             PicNumSet(vr) + kTimes + PicNum(8, 1, p2) + kTimes + PicNum(8, 1, p3));
  c.TallBracket(")");
  // Half a line above the fraction bar, so the exponent sits at the upper part of the tall
  // bracket.
  c.Raised("2 ", c.Y0() - kH / 2);
  c.TallBracket("]");
  c.Mid(std::string(kTimes) + "10");
  // The factor 10⁻³ scales the product to kNm: 500 * 215 * 10⁻³ = 107.5, before the reduction in
  // the brackets.
  c.Raised("-3", c.Y0());
  c.Mid(" = " + PicNumSet(m) + " kNm ");
  return c.Picture();
}

// Shows the term for one bending plane; the caller passes the slenderness, moment and resistances
// of that plane together. Signs of beta, the moment and N are dropped in the picture.
std::string DeltaTermPicture(double phi, double lambda, double beta, double m, double mr, double n, double nrc,
                             double delta, const FormulaContext& context) {
  Canvas c(context, 290, 580);
  c.Mid(std::string("1,25") + kTimes + PicNum(8, 3, phi) + kTimes + PicNum(8, 3, lambda));
  c.Raised(" 2  ", c.Y0());
  c.Fraction(PicNum(8, 3, std::abs(beta)) + kTimes + PicNumSet(std::abs(m)), PicNumSet(mr));
  c.Mid(kTimes);
  c.Fraction(PicNumSet(std::abs(n)), PicNumSet(nrc));
  c.Mid(" = " + PicNum(8, 3, delta) + " ");
  return c.Picture();
}

// Covers one buckling plane per call, with `phi` and `delta` of that plane, while both moment
// terms appear in either case.
std::string CompressionBendingConditionPicture(const CheckData& d, double betaX, double betaY, double phi, double delta,
                                               double u, const FormulaContext& context) {
  Canvas c(context, 310, 620, true);
  c.Fraction(PicNumSet(std::abs(d.N)), PicNum(8, 3, phi) + kTimes + PicNumSet(d.Buckling.NRc));
  const double mx = d.N * d.EccY * 0.001 + d.MaxAbsMx;
  // A moment that is zero after the shift for eccentricity leaves out its whole term, plus sign
  // included.
  if (fk::FloatSign(mx) != 0) {
    c.Mid(" + ");
    c.Fraction(PicNum(8, 3, std::abs(betaX)) + kTimes + PicNumSet(std::abs(mx)),
               PicNum(8, 3, d.Interaction.PhiL) + kTimes + PicNumSet(d.Bending.MRx));
  }
  const double my = d.MaxAbsMy - d.N * d.EccX * 0.001;
  if (fk::FloatSign(my) != 0) {
    c.Mid(" + ");
    c.Fraction(PicNum(8, 3, std::abs(betaY)) + kTimes + PicNumSet(std::abs(my)), PicNumSet(d.Bending.MRy));
  }
  // The limit is 1 - delta rather than 1: delta = 0.05 compares `u` with 0.950, and the end of the
  // line shows where that limit comes from.
  c.Mid(" = " + PicNum(8, 3, u) + RelationText(u, 1 - delta) + PicNum(8, 3, 1 - delta) + " = 1 - " +
        PicNum(8, 3, delta) + " ");
  return c.Picture();
}

std::string RelativeSlendernessPicture(double nr, double ncr, double lambda, const FormulaContext& context) {
  // Form B has its foot on the baseline, so 36 units below it are enough; the top of the sign is
  // at 340 - 312 = 28.
  Canvas c(context, 340, 376);
  c.Inline(std::string("1,15") + kTimes);
  const std::int32_t x0 = c.OpenRoot(c.Y0(), true);
  c.Inline(" " + PicNumSet(nr) + " / " + PicNumSet(ncr) + " ");
  c.CloseRoot(c.Y0(), x0);
  c.Inline(" = " + PicNum(8, 3, lambda));
  return c.Picture();
}

// The caller chooses the `phi` and `nr` that belong together, as just the absolute value of the
// force is shown.
std::string AxialConditionPicture(double n, double phi, double nr, double u, const FormulaContext& context) {
  Canvas c(context, 310, 620, true);
  c.Fraction(PicNumSet(std::abs(n)), PicNum(8, 3, phi) + kTimes + PicNumSet(nr));
  c.Mid(" = " + PicNum(8, 3, u) + " " + RelationText(u, 1) + "1 ");
  return c.Picture();
}

std::string BendingConditionPicture(const CheckData& d, bool flagX, bool flagY, const FormulaContext& context) {
  return BendingTerms(d, flagX, flagY, false, d.BendingValue, context);
}

std::string BendingShearConditionPicture(const CheckData& d, bool flagX, bool flagY, const FormulaContext& context) {
  return BendingTerms(d, flagX, flagY, true, d.BendingShearValue, context);
}

// Shows how shear lowers a moment resistance. The flag selects the fixed form 1,1 - 0,3 in place
// of 1 minus the quotient of `iv` and `i`; the squared shear ratio follows in both forms.
std::string ShearReducedMomentPicture(bool flag, double mr, double iv, double i, double v, double vr, double mrv,
                                      const FormulaContext& context) {
  Canvas c(context, 400, 800);
  c.Mid(PicNumSet(mr) + kTimes);
  c.TallBracket("[");
  if (flag) {
    c.Mid(std::string("1,1 - 0,3") + kTimes);
  } else {
    c.Mid("1 - ");
    c.Fraction(PicNumSet(std::abs(iv)), PicNumSet(std::abs(i)));
  }
  c.TallBracket("(");
  c.Fraction(PicNumSet(std::abs(v)), PicNumSet(std::abs(vr)));
  c.TallBracket(")");
  c.Raised("2 ", c.Y0() - kH / 2);
  c.TallBracket("]");
  c.Mid(" = " + PicNumSet(mrv) + " kNm ");
  return c.Picture();
}

// The axial resistance under the root follows the sign of `n`: `nrc` for compression, `nrt`
// otherwise.
std::string ShearAxialPicture(double v, double vrn, double vr, double n, double nrt, double nrc,
                              const FormulaContext& context) {
  Canvas c(context, 350, 420);
  c.Italic("V");
  c.Inline(" = " + PicNumSet(std::abs(v)) + RelationText(std::abs(v), vrn) + PicNumSet(vrn) + " = " + PicNumSet(vr) +
           kTimes + " ");
  const std::int32_t x0 = c.OpenRoot(c.Y0());
  c.Inline(" 1 - ( " + PicNumSet(std::abs(n)) + " / " + PicNumSet(n < 0 ? nrc : nrt) + " )");
  c.Power("2");
  c.Inline(" ");
  c.CloseRoot(c.Y0(), x0);
  return c.Picture();
}

std::string WebStockinessPicture(double k, double a, double tf, double t, double c0, double fd,
                                 const FormulaContext& context) {
  Canvas c(context, 360, 700);
  c.Mid(std::string("( 15 + 25") + kTimes);
  c.Fraction(PicNum(8, 1, c0), PicNum(8, 1, a));
  c.Mid(std::string(" ) ") + kTimes + " ");
  // The root covers a fraction here, so it needs the taller form: the sign's top is at 360 - 288 =
  // 72, above the numerator.
  const std::int32_t x0 = c.OpenFractionRoot();
  c.Fraction(PicNum(8, 1, tf) + kTimes + "215", PicNum(8, 1, t) + kTimes + PicNum(8, 0, fd));
  c.CloseFractionRoot(x0);
  c.Mid(" = " + PicNum(8, 3, k) + " ");
  return c.Picture();
}

std::string WebStockinessLimitPicture(double c0, double a1, double fd, const FormulaContext& context) {
  const bool ratio = 2 * c0 > a1;
  Canvas c(context, 360, 700, ratio);
  // Unlike most pictures, this one works out its result itself. A strength of zero or less gives 0
  // instead of a division by zero.
  const double root = fd > 0 ? std::sqrt(215 / fd) : 0;
  double limit = 20 * root;
  if (ratio) {
    c.Fraction(PicNum(8, 1, c0), PicNum(8, 1, a1));
    c.Mid(std::string(" ") + kTimes + "40");
    // Both cases meet at 2 * c0 = a1, where c0 * 40 / a1 is 20. With c0 = 100, a1 = 150 and fd =
    // 215 the limit is 26.667.
    limit = a1 != 0 ? c0 * 40 / a1 * root : 0;
  } else {
    c.Mid(std::string("20") + kTimes + " ");
  }
  const std::int32_t x0 = c.OpenFractionRoot();
  c.Fraction("215", PicNum(8, 0, fd));
  c.CloseFractionRoot(x0);
  c.Mid(" = " + PicNum(8, 3, limit) + " ");
  return c.Picture();
}

std::string WebComplexStressPicture(const std::array<double, 10>& w, double u, const FormulaContext& context) {
  Canvas c(context, 290, 580, true);
  // Draws w[i] over w[i + 1], so parts 1, 3, 6 and 8 are the same four pairs that
  // WebComplexStressRow prints as quotients. The value w[0] is a factor and w[5] is not used.
  const auto part = [&](int i) { DrawRatio(c, w[static_cast<std::size_t>(i)], w[static_cast<std::size_t>(i) + 1]); };
  c.Mid("( ");
  part(1);
  c.Mid(" + ");
  part(3);
  c.Mid(" + ");
  part(6);
  c.Mid(" ) ");
  c.Raised("2", c.Y0());
  c.Mid(std::string(" - 3") + kTimes + PicNum(8, 3, w[0]) + kTimes + "( ");
  part(1);
  c.Mid(" + ");
  part(3);
  c.Mid(" ) ");
  part(6);
  c.Mid(" + ");
  c.Mid(" ( ");
  part(8);
  c.Mid(" ) ");
  c.Raised("2 ", c.Y0());
  c.Mid(" = " + PicNum(9, 3, u) + RelationText(u, 1) + "1");
  return c.Picture();
}

std::string BracingLimit35Picture(double i, double beta, double fd, double lim, double l,
                                  const FormulaContext& context) {
  Canvas c(context, 310, 620, true);
  // `i` is multiplied by 10 and `l` by 1000 so that the limit and the length compare in one unit:
  // l = 6 is shown as 6000.
  c.Fraction(std::string("35") + kTimes + PicNum(8, 0, i * 10), PicNum(8, 3, std::abs(beta)));
  c.Mid(std::string(" ") + kTimes + " ");
  // The text under this root is written with Mid, so opening and closing both take Middle() as
  // their baseline; with y0 the bar would cross the text.
  const std::int32_t x0 = c.OpenRoot(c.Middle(), true);
  c.Mid(" 215 / " + PicNum(8, 0, fd) + " ");
  c.CloseRoot(c.Middle(), x0);
  c.Mid(" = " + PicNum(8, 0, lim) + RelationText(lim, l * 1000) + PicNum(8, 0, l * 1000));
  return c.Picture();
}

std::string BracingLimit100Picture(double b, double fd, double lim, double l, const FormulaContext& context) {
  // Without a fraction the formula stays on the inline baseline, so a much lower picture is
  // enough.
  Canvas c(context, 360, 400);
  c.Inline(std::string("100") + kTimes + PicNum(8, 1, b) + kTimes + " ");
  const std::int32_t x0 = c.OpenRoot(c.Y0(), true);
  c.Inline(" 215 / " + PicNum(8, 0, fd) + " ");
  c.CloseRoot(c.Y0(), x0);
  c.Inline(" = " + PicNum(8, 0, lim) + RelationText(lim, l * 1000) + PicNum(8, 0, l * 1000));
  return c.Picture();
}

std::string CriticalMomentPicture(double s, double a, double ny, double b, double is, double nz, double mcr,
                                  const FormulaContext& context) {
  Canvas c(context, 350, 420);
  const std::string at = PicNum(8, 3, a);
  // A negative value gets brackets, as it stands in front of a multiplication and again inside the
  // squared group.
  const std::string aText = fk::FloatSign(a) == -1 ? "(" + at + ")" : at;
  if (s < 0) c.Inline("- ");
  c.Inline(aText + kTimes + PicNumSet(ny) + " + ");
  const std::int32_t x0 = c.OpenRoot(c.Y0());
  c.Inline(" (" + aText + kTimes + PicNumSet(ny) + ")");
  c.Power("2");
  c.Inline(" + " + PicNum(8, 3, b));
  c.Power("2");
  // Divided by 100 to suit the unit of the other terms; 12.5 is shown as 0.125.
  c.Inline(kTimes + PicNum(8, 3, is / 100));
  c.Power("2");
  c.Inline(kTimes + PicNumSet(ny) + kTimes + PicNumSet(nz) + " ");
  c.CloseRoot(c.Y0(), x0);
  c.Inline(" = " + PicNumSet(mcr));
  return c.Picture();
}

std::string ReferenceSlendernessPicture(double fd, const FormulaContext& context) {
  Canvas c(context, 340, 376);
  c.Inline(std::string("84") + kTimes);
  const std::int32_t x0 = c.OpenRoot(c.Y0(), true);
  c.Inline(" 215 / " + PicNum(8, 0, fd) + " ");
  c.CloseRoot(c.Y0(), x0);
  // Calculated here from the strength: fd = 305 gives 84 * sqrt(215 / 305) = 70.53, and fd = 215
  // gives 84. A strength of zero or less prints 0.
  c.Inline(" = " + PicNum(8, 2, fd > 0 ? 84 * std::sqrt(215 / fd) : 0));
  return c.Picture();
}

std::string ResultantPicture(double b, double a, const FormulaContext& context) {
  Canvas c(context, 350, 420);
  const std::int32_t x0 = c.OpenRoot(c.Y0());
  c.Inline(" " + PicNum(8, 1, b));
  c.Power(" 2");
  c.Inline(" + " + PicNum(8, 1, a));
  c.Power(" 2");
  c.Inline(" ");
  c.CloseRoot(c.Y0(), x0);
  // The root is calculated here from the unrounded values; 3 and 4 give 5.0.
  c.Inline(" = " + PicNum(8, 1, std::sqrt(a * a + b * b)) + " ");
  return c.Picture();
}

std::string ConnectorForcePicture(double n, double m, double f, double q, double l, double h,
                                  const FormulaContext& context) {
  Canvas c(context, 310, 620, true);
  // `l` and `h` need the same unit, since their ratio leaves a force: 10 * 1000 / (2 * (2 - 1) *
  // 400) = 12.5 kN.
  c.Fraction(PicNumSet(q) + kTimes + PicNum(8, 1, l),
             PicNum(8, 0, m) + kTimes + "(" + PicNum(8, 0, n) + "-1)" + kTimes + PicNum(8, 1, h));
  c.Mid(" = " + PicNumSet(f) + " kN ");
  return c.Picture();
}

std::string ConnectorMomentPicture(double n, double m, double mm, double q, double l, const FormulaContext& context) {
  Canvas c(context, 310, 620, true);
  // Here the length remains in the result, so it is shown times 0.001 to give kNm: 10 * 1.0 / (2 *
  // 2) = 2.5 for a length of 1000.
  c.Fraction(PicNumSet(q) + kTimes + PicNum(8, 1, l * 0.001), PicNum(8, 0, n) + kTimes + PicNum(8, 0, m));
  c.Mid(" = " + PicNumSet(mm) + " kNm ");
  return c.Picture();
}

std::string SlendernessRatioRootPicture(double p, double q, double r, double v, const FormulaContext& context) {
  Canvas c(context, 310, 620, true);
  c.Fraction(PicNum(8, 2, p), PicNum(8, 2, q));
  c.Mid(std::string(" ") + kTimes + " ");
  // The root stands beside a fraction, so sign and text share the middle line.
  const std::int32_t x0 = c.OpenRoot(c.Middle(), true);
  c.Mid(" " + PicNum(8, 3, r) + " ");
  c.CloseRoot(c.Middle(), x0);
  c.Mid(" = " + PicNum(8, 3, v));
  return c.Picture();
}

std::string EquivalentSlendernessPicture(double m, double lambda, double lambdaV, double lambdaM,
                                         const FormulaContext& context) {
  Canvas c(context, 350, 420);
  const std::int32_t x0 = c.OpenRoot(c.Y0());
  c.Inline(" " + PicNum(8, 2, lambda));
  c.Power(" 2");
  c.Inline(" + " + PicNum(8, 2, lambdaV));
  c.Power(" 2");
  // The factor m / 2 applies to the second square alone, and with m = 2 it changes nothing: 60 and
  // 40 give sqrt(3600 + 1600) = 72.11.
  c.Inline(std::string(" ") + " " + kTimes + PicNum(2, 0, m) + "/2 ");
  c.CloseRoot(c.Y0(), x0);
  c.Inline(" = " + PicNum(8, 2, lambdaM));
  return c.Picture();
}

std::string LacingSlendernessPicture(double n, bool flag, double lambdaV, double p, double q,
                                     const FormulaContext& context) {
  Canvas c(context, 360, 700);
  // The flag puts 1,25 in front, which raises the leading factor from 5.3 to 6.625; `lambdaV` must
  // already include it.
  c.Mid(flag ? std::string("1,25") + kTimes + "5,3" + kTimes + " " : std::string("5,3") + kTimes + " ");
  const std::int32_t x0 = c.OpenFractionRoot();
  c.Fraction(PicNum(8, 2, p), PicNum(8, 0, n) + kTimes + PicNum(8, 3, q));
  c.CloseFractionRoot(x0);
  c.Mid(" = " + PicNum(8, 2, lambdaV) + " ");
  return c.Picture();
}

}  // namespace steeldes::report
