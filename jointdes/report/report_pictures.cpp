/*
 * Typesets calculation formulas and the node drawing as metafiles and returns them as RTF picture
 * groups. A formula is built left to right by one Formula object whose x is the running pen
 * position: the pieces move it on, and its final value becomes the picture's width. The formula
 * routines show the numbers they are given and do not evaluate the root or the quotient. The
 * drawing takes another path: its extent is measured, widened by a margin, fitted to the window
 * and drawn. The fit works through the kernel's shared world mapping, so it must come before the
 * drawing.
 */
#include "jointdes/report/report_pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "designkernel/property_functions.h"
#include "designkernel/rtf_picture.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/cp1250.h"
#include "platform/core/measuring_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"

namespace jointdes::report {

namespace fk = framecalc::kernel;

// In cp1250 these bytes are the ogonek and ł, and that is what the strings hold; they look like ²
// and ³ only in a font of the Western character set. They are built at program start, so static
// initialisers of other files must not read them.
const std::string kSup2 = platform::Cp1250ToUtf8("\xB2");
const std::string kSup3 = platform::Cp1250ToUtf8("\xB3");

namespace {

constexpr std::int32_t kMainHeight = 240;
constexpr std::int32_t kExponentHeight = 160;
constexpr std::int32_t kIndexHeight = 180;

std::string F(int width, int decimals, double x) { return fk::FloatToText(width, decimals, x); }

platform::Font FormulaFont(std::int32_t height) {
  platform::Font font;
  font.face = "Times New Roman";
  font.height = height;
  font.weight = 0;
  font.charSet = platform::kAnsiCharset;
  return font;
}

// Heights of a root sign: tick, foot and top.
struct RootHeights {
  // y grows downwards, so Foot is the largest value and Top the smallest, as 340 against 28 in
  // kSmallRoot.
  std::int32_t Tick = 0, Foot = 0, Top = 0;
};

// One formula line: texts left to right on the baseline, root signs with
// their overbars, fractions and exponents, then the picture of the width
// reached and the formula's fixed height.
class Formula {
 public:
  Formula(const PictureContext& context, std::int32_t height, std::int32_t baseline, RootHeights root = {})
      : wmf_(*context.Measure), height_(height), y0_(baseline), root_(root) {
    wmf_.SetTextAlign(platform::kTaBottom | platform::kTaLeft);
    wmf_.SetTextColor(platform::Color{0});
    wmf_.SetBkMode(platform::BkMode::Transparent);
    wmf_.SelectFont(FormulaFont(kMainHeight));
  }

  // Left edge of the next piece. It is public because callers add gaps themselves, and because
  // TextAt leaves it where it was.
  std::int32_t x = 0;

  // Measures in the font selected at the moment, so a smaller text must be measured before InFont
  // puts the main font back.
  std::int32_t Width(std::string_view text) const { return text.empty() ? 0 : wmf_.GetTextExtent(text).cx; }

  void Text(std::string_view text) {
    if (text.empty()) return;
    wmf_.TextOut({x, y0_}, text);
    x += Width(text);
  }
  void TextAt(std::int32_t px, std::int32_t py, std::string_view text) {
    if (!text.empty()) wmf_.TextOut({px, py}, text);
  }
  // The raise of 120 is half the main height. A blank inside the text is the only gap to the
  // neighbouring pieces, hence texts such as "-1 " and " 2  ".
  void Exponent(std::string_view text = " 2") { InFont(kExponentHeight, [&] { Text2(text, y0_ - 120); }); }
  // A root's index above the sign, x unchanged.
  void Index(std::string_view text) { InFont(kIndexHeight, [&] { TextAt(x, 180, text); }); }

  // Takes its widths from the letters i and a of the current font and leaves x where the radicand
  // starts. That place is kept in a single xr_, so roots cannot be nested: call Root, draw the
  // radicand, then call Overbar.
  void Root() {
    const std::int32_t wi = Width("i"), wa = Width("a");
    wmf_.MoveTo({x, root_.Tick});
    wmf_.LineTo({x + wi / 2, root_.Tick});
    x += wi;
    wmf_.LineTo({x + wa / 2, root_.Foot});
    wmf_.LineTo({x + wa, root_.Top});
    x += wa;
    xr_ = x;
  }
  // The bar from the root's top over everything drawn since, with a short
  // hook down at its end.
  void Overbar() {
    wmf_.MoveTo({xr_, root_.Top});
    wmf_.LineTo({x, root_.Top});
    wmf_.LineTo({x, y0_ - kMainHeight});
  }
  // The wider text sets the width and both are centred on it: with widths 600 and 400, both centre
  // at x + 300 and the bar runs from x to x + 600. Texts stand on their bottom edge, so the
  // numerator ends at the bar yb and the denominator one line height below it.
  void Fraction(std::string_view numerator, std::string_view denominator, std::int32_t yb) {
    const platform::TextAlign old = wmf_.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
    const std::int32_t w = std::max(Width(numerator), Width(denominator));
    TextAt(x + w / 2, yb, numerator);
    TextAt(x + w / 2, yb + kMainHeight, denominator);
    wmf_.MoveTo({x, yb});
    wmf_.LineTo({x + w, yb});
    x += w;
    wmf_.SetTextAlign(old);
  }
  // A text centred on x + its half width at the height y.
  void CentredText(std::string_view text, std::int32_t y) {
    const platform::TextAlign old = wmf_.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
    const std::int32_t w = Width(text);
    TextAt(x + w / 2, y, text);
    x += w;
    wmf_.SetTextAlign(old);
  }

  // The drawing played into a metafile of window (x, height).
  std::string Picture() const {
    // The window width is known only after the last piece, so the recorded calls are replayed into
    // a second metafile that gets its window first.
    platform::WmfWriter out(wmf_.Measure());
    out.SetWindowOrg(0, 0);
    out.SetWindowExt(x, height_);
    (void)platform::PlayWmf(wmf_.Bytes(), out);
    return RtfPictureText(out.Bytes(), x, height_);
  }

 private:
  template <typename Draw>
  void InFont(std::int32_t height, Draw draw) {
    // The old font must come back after the drawing, since later pieces rely on the main font
    // without selecting it.
    const platform::Font old = wmf_.SelectFont(FormulaFont(height));
    draw();
    wmf_.SelectFont(old);
  }
  void Text2(std::string_view text, std::int32_t y) {
    if (text.empty()) return;
    wmf_.TextOut({x, y}, text);
    x += Width(text);
  }

  platform::WmfWriter wmf_;
  std::int32_t height_;
  std::int32_t y0_;
  RootHeights root_;
  std::int32_t xr_ = 0;
};

// Each root belongs to a baseline: 340 for the small, 350 for the wide and 360 for the tall one.
// The tall root has to enclose a whole fraction, so its foot lies below the baseline.
constexpr RootHeights kSmallRoot{220, 340, 28};
constexpr RootHeights kWideRoot{230, 374, 38};
constexpr RootHeights kTallRoot{360, 456, 72};

std::string Times() { return std::string(kTimes); }

}  // namespace

std::string RtfPictureText(std::string_view wmfBytes, std::int32_t width, std::int32_t height) {
  return designkernel::RtfPictureGroup(wmfBytes, width, height);
}

// Both sides must be greater than zero, since each serves as a divisor. A rectangle of 200 by 100
// gives the extents 8640 and 4320 and the scale 43.2. The origin is the upper left corner, x1 and
// y2, because world y grows upwards and window y downwards.
MetafileExtent MetafileFit(double x1, double x2, double y1, double y2) {
  const double w = x2 - x1, h = y2 - y1;
  fk::WorldMappingState& m = fk::WorldMapping();
  m.WorldOriginX = (x1 + x2) / 2 - w / 2;
  m.WorldOriginY = (y1 + y2) / 2 + h / 2;
  MetafileExtent ext;
  if (w > h) {
    ext.Y = static_cast<std::int32_t>(std::lround(h / w * 8640));
  } else {
    ext.X = static_cast<std::int32_t>(std::lround(w / h * 8640));
  }
  // Rounding the shorter extent can make the two ratios differ slightly; the smaller one keeps the
  // whole rectangle inside, and the origin shift below splits the leftover evenly between both
  // edges.
  const double scale = std::min(ext.X / w, ext.Y / h);
  m.WorldScaleX = scale;
  m.WorldScaleY = scale;
  m.WorldOriginX -= (ext.X / scale - w) / 2;
  m.WorldOriginY += (std::fabs(ext.Y / scale) - h) / 2;
  return ext;
}

std::optional<std::string> DrawingRtfPicture(const designkernel::DrawingList& list, const PictureContext& context) {
  if (list.Empty()) return std::nullopt;
  platform::MeasuringDc reference(*context.Measure);
  // Set before measuring, so that the extent and the later drawing work with the same text scale.
  fk::WorldMapping().WorldTextScale = 15;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The limits start inside out, so a list whose objects add no extent leaves them that way and
  // the test below returns nothing.
  double xmin = kInf, xmax = -kInf, ymax = -kInf, ymin = kInf;
  designkernel::DrawingExtent(&list, reference, xmin, xmax, ymax, ymin);
  if (!(xmin <= xmax && ymin <= ymax)) return std::nullopt;
  const double margin = fk::Parametry2D().SkalaEksportu;
  xmin -= margin, xmax += margin, ymin -= margin, ymax += margin;
  const MetafileExtent ext = MetafileFit(xmin, xmax, ymin, ymax);
  platform::WmfWriter wmf(*context.Measure);
  wmf.SetWindowExt(ext.X, ext.Y);
  wmf.SetWindowOrg(0, 0);
  designkernel::DrawDrawingList(&list, wmf, reference);
  return RtfPictureText(wmf.Bytes(), ext.X, ext.Y);
}

std::string RootFormulaPicture(const PictureContext& context, std::string_view prefix, std::string_view radicand,
                               std::string_view suffix) {
  Formula f(context, 376, 340, kSmallRoot);
  f.Text(prefix);
  f.Root();
  f.Text(radicand.empty() ? std::string() : std::string(radicand) + " ");
  f.Overbar();
  f.Text(suffix);
  return f.Picture();
}

namespace {

// √(numerator / denominator) from the formula's x on.
void RootFraction(Formula& f, std::string_view numerator, std::string_view denominator) {
  f.Root();
  f.x += f.Width(" ");
  // The bar height 360 equals the baseline both callers give their Formula.
  f.Fraction(numerator, denominator, 360);
  f.x += f.Width(" ");
  f.Overbar();
  f.x += f.Width(" ");
}

}  // namespace

std::string RootFractionPicture(const PictureContext& context, std::string_view numerator,
                                std::string_view denominator) {
  Formula f(context, 700, 360, kTallRoot);
  RootFraction(f, numerator, denominator);
  return f.Picture();
}

std::string EndPlateMinThicknessPicture(const PictureContext& context, double cMin, double sRt, double bs,
                                        double fd) {
  Formula f(context, 700, 360, kTallRoot);
  const std::string factor = "1,2" + Times();
  // The bottom edge at 480 lies 120 below the fraction bar at 360, which centres the factor on the
  // bar. TextAt does not move x, so the next line does.
  f.TextAt(0, 480, factor);
  f.x += f.Width(factor);
  RootFraction(f, F(8, 0, cMin) + Times() + F(12, context.Digits, sRt) + Times() + "10" + kSup3,
               F(8, 0, bs) + Times() + F(8, 0, fd));
  return f.Picture();
}

std::string EndPlateCubeRootPicture(const PictureContext& context, double boltDiameter, double boltRm) {
  Formula f(context, 376, 340, kSmallRoot);
  f.Text(F(8, 0, boltDiameter) + Times());
  // The index goes first, because Root moves x past the sign it belongs to.
  f.Index("3");
  f.Root();
  f.Text(" " + F(8, 0, boltRm) + " / 1000 ");
  f.Overbar();
  return f.Picture();
}

std::string GussetStressPicture(const PictureContext& context, const GussetButtWeld& weld) {
  const double alpha = weld.AngleDeg * std::numbers::pi / 180;
  // Areas are shown in cm², so 1500 mm² prints as 15 with two decimals; the eccentricity likewise
  // goes from mm to cm.
  const std::string area = F(8, 2, 0.01 * weld.Area);
  Formula f(context, 420, 350, kWideRoot);
  f.Text(area + Times() + F(8, 0, weld.Fd) + Times() + "10");
  f.Exponent("-1 ");
  f.Text(" / ");
  f.Root();
  f.Text(" (" + area + Times() + F(8, 1, std::fabs(weld.Eccentricity) / 10) + Times() + F(8, 3, std::cos(alpha)) +
         " / " + F(8, 2, 0.001 * weld.Modulus) + Times() + F(8, 3, weld.AlfaPerp) + ")");
  f.Exponent(" 2");
  f.Text(" + (" + F(8, 3, std::sin(alpha)) + " / " + F(8, 1, weld.AlfaPar) + ")");
  f.Exponent(" 2  ");
  f.Overbar();
  return f.Picture();
}

std::string FractionPicture(const PictureContext& context, std::string_view numerator, std::string_view denominator) {
  // With the bar at 319 the two lines fill 79 to 559, which leaves nearly equal margins in the
  // height of 639.
  Formula f(context, 639, 319);
  f.Fraction(numerator, denominator, 319);
  return f.Picture();
}

std::string WeldStressPicture(const PictureContext& context, double p1, double p2, double p3, double p4) {
  const int n = context.Digits;
  Formula f(context, 420, 350, kWideRoot);
  f.Text(F(8, 2, p1) + Times() + " ");
  f.Root();
  f.Text(" " + F(12, n, std::fabs(p2)));
  f.Exponent();
  // p4 is printed before p3. Signs are dropped throughout the root, as the values are squared.
  f.Text(" + 3" + Times() + "(" + F(12, n, std::fabs(p4)));
  f.Exponent();
  f.Text(" + " + F(12, n, std::fabs(p3)));
  f.Exponent();
  f.Text(") ");
  f.Overbar();
  return f.Picture();
}

std::string WeldEqualSplitStressPicture(const PictureContext& context, double k, double force) {
  const int n = context.Digits;
  // One share stands for both stresses: a force of 100 gives 70.711 at three decimals, printed in
  // both squares.
  const std::string part = F(12, n, std::fabs(force / std::sqrt(2.0)));
  Formula f(context, 420, 350, kWideRoot);
  f.Text(F(8, 2, k) + Times() + " ");
  f.Root();
  f.Text(" " + part);
  f.Exponent();
  f.Text(" + 3" + Times() + part);
  f.Exponent();
  f.Text(" ");
  f.Overbar();
  return f.Picture();
}

std::string RootSumOfSquaresPicture(const PictureContext& context, double a1, double a2, double a3, double a4) {
  const int n = context.Digits;
  // The sign comes from the product and the factors are printed as magnitudes, so a2 = -2 and a3 =
  // 3 show a minus before 2 × 3. The second bracket starts with its product and therefore gets no
  // plus.
  const std::string s1 = fk::FloatSign(a2 * a3) < 0 ? "-" : "+";
  const std::string s2 = fk::FloatSign(a2 * a4) < 0 ? "-" : "";
  Formula f(context, 420, 350, kWideRoot);
  f.Root();
  f.Text(" (" + F(12, n, a1) + s1 + F(12, n, std::fabs(a2)) + Times() + F(8, 2, std::fabs(a3)) + ")");
  f.Exponent(" 2");
  f.Text(" + (" + s2 + F(12, n, std::fabs(a2)) + Times() + F(8, 2, std::fabs(a4)) + ")");
  f.Exponent(" 2  ");
  f.Overbar();
  return f.Picture();
}

std::optional<std::string> StressSumPicture(const PictureContext& context, double px, double py, double mx,
                                            double my, double n, double ix, double iy, double area) {
  const int digits = context.Digits;
  // Tested at the printed precision: with three digits a moment of 0.0004 counts as zero, so no
  // fraction with a zero numerator appears.
  const bool hasMx = designkernel::RoundToDigits(digits, mx) != 0;
  const bool hasMy = designkernel::RoundToDigits(digits, my) != 0;
  const bool hasN = designkernel::RoundToDigits(digits, n) != 0;
  if (!hasMx && !hasMy && !hasN) return std::nullopt;
  Formula f(context, 639, 319);
  constexpr std::int32_t yb = 319;
  if (hasMx) {
    // Mx goes with the distance py, My with px. For a moment in kNm and sizes in mm, 10³ brings
    // the result to N/mm²: 5 kNm at 50 mm with ix 2,000,000 reads 5 × 5 × 10³ / 200, which is 125.
    f.Fraction(F(12, digits, std::fabs(mx)) + Times() + F(8, 1, std::fabs(py) / 10) + Times() + "10" + kSup3,
               F(8, 1, ix * 1e-4), yb);
    // A plus is set only when a later term follows; 120 below the bar centres it on the bar.
    if (hasMy || hasN) f.CentredText(" + ", yb + 120);
  }
  if (hasMy) {
    f.Fraction(F(12, digits, std::fabs(my)) + Times() + F(8, 1, std::fabs(px) / 10) + Times() + "10" + kSup3,
               F(8, 1, iy * 1e-4), yb);
    if (hasN) f.CentredText(" + ", yb + 120);
  }
  if (hasN) f.Fraction(F(12, digits, std::fabs(n)) + Times() + "10", F(8, 2, area * 0.01), yb);
  return f.Picture();
}

}  // namespace jointdes::report
