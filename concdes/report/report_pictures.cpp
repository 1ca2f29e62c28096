/*
 * Turns drawings into RTF picture text and fits sections and members into picture frames. The
 * formula pictures share one drawing class: it records texts and lines while a pen position x
 * moves to the right, then replays the record into a second metafile whose window is as wide as x
 * has become. A formula's parts are therefore drawn in reading order, and Picture() comes last.
 * The functions after the class compose the report's formulas from these parts, and
 * PictureGoalWidth reads a drawn width back out of the finished text.
 */
#include "concdes/report/report_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "designkernel/rtf_picture.h"
#include "framecalc/kernel/float_text.h"
#include "platform/core/cp1250.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"

namespace concdes::report {

using rcdesign::Line;

namespace fk = framecalc::kernel;

const std::string kSup2 = platform::Cp1250ToUtf8("\xB2");
const std::string kSup3 = platform::Cp1250ToUtf8("\xB3");
const std::string kDot = platform::Cp1250ToUtf8("\xB7");
const std::string kTimes = platform::Cp1250ToUtf8("\xD7");

namespace {

constexpr std::int32_t kMainHeight = 220;  // p: character height of the main font
constexpr std::int32_t kSmallCell = 160;
constexpr std::int32_t kBracketCell = 550;  // round(2.5 × 220)
constexpr std::int32_t kThinWeight = 100;

std::string F(int width, int decimals, double x) { return fk::FloatToText(width, decimals, x); }
std::int32_t R(double x) { return static_cast<std::int32_t>(std::lround(x)); }

// A negative height asks for a character height and a positive one for a cell height, as in the
// Windows font structure. The main font passes -220, the small and bracket fonts pass 160 and 550.
platform::Font FormulaFont(std::int32_t height, std::int32_t weight = 0) {
  platform::Font font;
  font.face = "Times New Roman";
  font.height = height;
  font.weight = weight;
  font.charSet = platform::kAnsiCharset;
  return font;
}

// One formula drawn left to right from x = 0 on the base line y0, then
// played into a metafile of window (x, H).
class Formula {
 public:
  // The recording gets an origin but no extent, because the width is known only once the last part
  // is drawn.
  Formula(const FormulaContext& context, std::int32_t baseline, std::int32_t height)
      : wmf_(*context.Measure), y0_(baseline), height_(height) {
    wmf_.SetWindowOrg(0, 0);
    wmf_.SetTextAlign(platform::kTaBottom | platform::kTaLeft);
    wmf_.SetTextColor(platform::Color{0});
    wmf_.SetBkMode(platform::BkMode::Transparent);
    wmf_.SelectFont(FormulaFont(-kMainHeight));
  }

  // Open to the formulas, which set it back to draw a denominator under a numerator and must leave
  // it at the right edge of what they drew: its last value is the picture's width.
  std::int32_t x = 0;
  std::int32_t Y0() const { return y0_; }

  // Measures in the font selected at the moment, so the width of small or bracket text has to be
  // asked inside InFont.
  std::int32_t Width(std::string_view text) const { return text.empty() ? 0 : wmf_.GetTextExtent(text).cx; }

  // Left-bottom at height y.
  void Text(std::string_view text, std::int32_t y) {
    if (text.empty()) return;
    wmf_.TextOut({x, y}, text);
    x += Width(text);
  }
  // Centre-bottom at height y.
  void Centred(std::string_view text, std::int32_t y) {
    if (text.empty()) return;
    // Text relies on left alignment, so the old alignment has to come back before returning.
    const platform::TextAlign old = wmf_.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
    const std::int32_t w = Width(text);
    wmf_.TextOut({x + w / 2, y}, text);
    wmf_.SetTextAlign(old);
    x += w;
  }
  // Numerator over denominator with the bar on the base line; the
  // denominator `drop` below it.
  void Fraction(std::string_view numerator, std::string_view denominator, std::int32_t drop) {
    const platform::TextAlign old = wmf_.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
    // The wider of the two texts sets the length of the bar, and both are centred on it. The
    // bottom of the numerator rests on the bar, so `drop` must leave room for the full height of
    // the denominator.
    const std::int32_t v = std::max(Width(numerator), Width(denominator));
    if (!numerator.empty()) wmf_.TextOut({x + v / 2, y0_}, numerator);
    if (!denominator.empty()) wmf_.TextOut({x + v / 2, y0_ + drop}, denominator);
    wmf_.MoveTo({x, y0_});
    wmf_.LineTo({x + v, y0_});
    wmf_.SetTextAlign(old);
    x += v;
  }
  // A mantissa, "·10" and the exponent raised in the small font.
  void Power(double value, int width, int decimals, std::int32_t y) {
    double mantissa = 0;
    int exponent = 0;
    // The exponent is written even when it is 0, so a value that needs none still reads as
    // mantissa·10 to the power 0. Its bottom is 88 units above that of the mantissa (0.4 × 220).
    SplitMantissaExponent(3, mantissa, exponent, value);
    Text(F(width, decimals, mantissa) + kDot + "10", y);
    InFont(FormulaFont(kSmallCell), [&] { Text(F(3, 0, exponent), y - R(0.4 * kMainHeight)); });
  }
  void Bracket(std::string_view text) {
    // The bottom lies 242 units under the bar, so the 550 high cell reaches from 308 above the bar
    // to 242 below it and encloses both halves of a fraction.
    InFont(FormulaFont(kBracketCell, kThinWeight), [&] { Text(text, y0_ + R(1.1 * kMainHeight)); });
  }
  void Line(platform::Point a, platform::Point b) {
    wmf_.MoveTo(a);
    wmf_.LineTo(b);
  }
  template <typename Draw>
  void InFont(const platform::Font& font, Draw draw) {
    const platform::Font old = wmf_.SelectFont(font);
    draw();
    wmf_.SelectFont(old);
  }

  std::string Picture() const {
    // The extent and origin are written ahead of the replayed records, so the drawing is scaled to
    // its final width from its first record on.
    platform::WmfWriter out(wmf_.Measure());
    out.SetWindowExt(x, height_);
    out.SetWindowOrg(0, 0);
    (void)platform::PlayWmf(wmf_.Bytes(), out);
    return RtfPictureText(out.Bytes(), x, height_);
  }

 private:
  platform::WmfWriter wmf_;
  std::int32_t y0_;
  std::int32_t height_;
};

}  // namespace

std::string RtfPictureText(std::string_view wmfBytes, std::int32_t width, std::int32_t height) {
  return designkernel::RtfPictureGroup(wmfBytes, width, height);
}

void SplitMantissaExponent(int digits, double& mantissa, int& exponent, double x) {
  // The mantissa comes back rounded to the digits of the text. From a text like 3.1E+07 the
  // mantissa is 3.1, and the three characters after the E, sign and two digits, give the exponent
  // 7. Without an E the whole number is the mantissa.
  const std::string text = fk::FloatToText(digits + 7, -1, x);
  const std::size_t e = text.find('E');
  if (e == std::string::npos) {
    mantissa = fk::TextToFloat(text);
    exponent = 0;
    return;
  }
  mantissa = fk::TextToFloat(text.substr(0, e));
  exponent = static_cast<int>(std::lround(fk::TextToFloat(text.substr(e + 1, 3))));
}

void ExtractTemplateTag(std::string& text, std::size_t position, std::string& body) {
  // Cleared first, so every early return leaves it empty. With "a<*row x*>b" and position 1 the
  // opening word goes first, leaving "ax*>b"; then the body "x" is taken and the text ends as
  // "ab".
  body.clear();
  if (position == std::string::npos || position >= text.size()) return;
  const std::size_t blank = text.find(' ', position);
  if (blank == std::string::npos) return;
  text.erase(position, blank - position + 1);
  const std::size_t close = text.find("*>", position);
  if (close == std::string::npos) return;
  body = text.substr(position, close - position);
  text.erase(position, close - position + 2);
}

PictureMapping SectionPictureMapping(double xmin, double xmax, double ymin, double ymax, std::int32_t width,
                                     std::int32_t height, double factor) {
  // Example: a section of 300 × 500 in a 4000 × 4000 picture with factor 1.6 gives sx = 8.33 and
  // sy = 5, so the scale is 5. The top keeps its 0.2 · 500 = 100 free, and the left margin grows
  // from 60 to 220 because 800 units are visible where 480 were asked for.
  const double w = xmax - xmin, h = ymax - ymin;
  PictureMapping m;
  m.OriginX = xmin - 0.2 * w;
  m.OriginY = ymax + 0.2 * h;
  const double sx = w > 0 ? width / (factor * w) : 0;
  const double sy = h > 0 ? height / (factor * h) : 0;
  // An axis without extent has scale 0 and leaves the choice to the other one. If both are 0 the
  // scale becomes 1, which the divisions below need.
  m.Scale = std::min(sx > 0 ? sx : sy, sy > 0 ? sy : sx);
  if (!(m.Scale > 0)) m.Scale = 1;
  m.OriginX -= (width / m.Scale - factor * w) / 2;
  m.OriginY += (std::fabs(height / m.Scale) - factor * h) / 2;
  return m;
}

MemberFrame MemberPictureFrame(double xm, double ym, double length, double cosine, double sine, double depth,
                               double margin) {
  // The box around the turned bar, widened by the margin. A horizontal bar of length 6 with depth
  // 1 and margin 0.2 gives 7.2 × 2.2, hence a frame of 8640 × 2640 and a scale of 1200.
  const double bw = std::fabs(cosine) * length + std::fabs(sine) * depth + margin * length;
  const double bh = std::fabs(sine) * length + std::fabs(cosine) * depth + margin * length;
  MemberFrame frame;
  frame.Mapping.OriginX = xm - bw / 2;
  frame.Mapping.OriginY = ym + bh / 2;
  if (bw > bh) {
    frame.Height = R(bh / bw * 8640);
  } else if (bh > 0) {
    frame.Width = R(bw / bh * 8640);
  }
  const double sx = bw > 0 ? frame.Width / bw : 1;
  const double sy = bh > 0 ? frame.Height / bh : 1;
  // The shorter side was rounded to a whole unit, so the two scales can differ slightly. The
  // smaller one keeps the box inside the frame, and the origin is then moved to centre it.
  frame.Mapping.Scale = std::min(sx, sy);
  frame.Mapping.OriginX -= (frame.Width / frame.Mapping.Scale - bw) / 2;
  frame.Mapping.OriginY += (std::fabs(frame.Height / frame.Mapping.Scale) - bh) / 2;
  return frame;
}

std::string FractionPicture(const FormulaContext& context, const std::string* prefix, const std::string& numerator,
                            const std::string& denominator, const std::string* suffix) {
  Formula f(context, 310, 620);
  // Half a character height below the bar, so prefix and suffix stand level with the bar instead
  // of on it.
  const std::int32_t side = f.Y0() + kMainHeight / 2;
  if (prefix != nullptr) f.Centred(*prefix, side);
  f.Fraction(numerator, denominator, kMainHeight + 80);
  if (suffix != nullptr) f.Centred(*suffix, side);
  return f.Picture();
}

std::string RootPicture(const FormulaContext& context, const std::string* prefix, const std::string& radicand,
                        const std::string* suffix) {
  Formula f(context, 340, 376);
  const std::int32_t y0 = f.Y0(), p = kMainHeight;
  if (prefix != nullptr) f.Text(*prefix, y0);
  // The widths of "i" and "a" give the lengths of the two parts of the root sign, so it grows with
  // the font. The roof runs 1.3 character heights above the base line and ends in a short downward
  // hook.
  const std::int32_t wi = f.Width("i"), wa = f.Width("a"), wr = f.Width(radicand);
  const platform::Point tick{f.x + wi / 2, y0 - p / 2};
  f.Line({f.x, y0 - p / 2}, tick);
  f.x += wi;
  f.Line(tick, {f.x + wa / 2, y0});
  f.Line({f.x + wa / 2, y0}, {f.x + wa, y0 - R(1.3 * p)});
  f.x += wa;
  const std::int32_t start = f.x;
  f.Text(radicand, y0);
  f.Line({start, y0 - R(1.3 * p)}, {start + wr, y0 - R(1.3 * p)});
  f.Line({start + wr, y0 - R(1.3 * p)}, {start + wr, y0 - p});
  f.x = start + wr;
  if (suffix != nullptr) f.Text(*suffix, y0);
  return f.Picture();
}

std::string MagnifierPicture(const FormulaContext& context, double eta, double ncrit, double nsd) {
  Formula f(context, 335, 680);
  const int d = context.Digits;
  // Nothing is recomputed here: the picture prints the eta it is given, so the three values must
  // come from the same calculation.
  f.Fraction(" 1 ", "1 - (" + F(10, d, std::fabs(nsd)) + " / " + F(10, d, ncrit) + ")", kMainHeight);
  f.Text(" = " + F(7, 3, eta), f.Y0() + kMainHeight / 2);
  return f.Picture();
}

std::string CriticalForcePicture(const FormulaContext& context, double ncrit, double klt, double is, double ic,
                                 double ecm, double e0h, double l0) {
  Formula f(context, 390, 780);
  const std::int32_t y0 = f.Y0(), p = kMainHeight, side = y0 + p / 2;
  // 9 over l0 with the small "2" right of the denominator; the bar runs under it.
  {
    const std::string den = F(6, 3, l0);
    const std::int32_t start = f.x;
    const std::int32_t w2 = [&] {
      std::int32_t w = 0;
      f.InFont(FormulaFont(kSmallCell), [&] { w = f.Width("2"); });
      return w;
    }();
    f.Fraction("9", den, p);
    // Fraction has already drawn a bar as wide as its texts. A second line from the same start
    // extends it under the small "2" when the denominator is the wider part.
    const std::int32_t barEnd = std::max(f.x, start + f.Width(den) + w2);
    f.InFont(FormulaFont(kSmallCell), [&] { f.Text("2", y0 + R(0.65 * p)); });
    f.Line({start, y0}, {barEnd, y0});
    f.x = std::max(f.x, barEnd);
  }
  f.Bracket("[");
  // Ecm·Ic over 2×klt: the numerator's powers left-aligned at the fraction's start.
  {
    // The numerator mixes two fonts, so Fraction cannot draw it. It is drawn first to learn its
    // width, then x goes back to centre the denominator, and finally x is set to the end of the
    // bar.
    const std::int32_t start = f.x;
    f.Power(ecm * 1000, 5, 3, y0);
    f.Text(kTimes, y0);
    f.Power(ic, 5, 3, y0);
    const std::int32_t numeratorEnd = f.x;
    const std::string den = "2" + kTimes + F(7, 3, klt);
    const std::int32_t wd = f.Width(den);
    const std::int32_t v = std::max(numeratorEnd - start, wd);
    f.x = start + (v - wd) / 2;
    f.Text(den, y0 + p);
    f.Line({start, y0}, {start + v, y0});
    f.x = start + v;
  }
  f.Bracket("(");
  f.Fraction("0,11", "0,1 + " + F(7, 3, e0h), p);
  f.Text(" + 0,1", side);
  f.Bracket(")");
  f.Text(" + ", side);
  f.Power(kSteelModulus * 1000, 4, 1, side);
  f.Text(kTimes, side);
  f.Power(is, 6, 3, side);
  f.Bracket("]");
  f.Text(" = " + F(10, context.Digits, ncrit) + " kN ", side);
  return f.Picture();
}

std::int32_t PictureGoalWidth(std::string_view picture) {
  // The number starts 9 characters on, after the control word itself, and atol skips the blanks
  // that pad it. Text without a picture group, such as an empty one, gives 0.
  const std::size_t at = picture.find("\\picwgoal");
  if (at == std::string_view::npos) return 0;
  return static_cast<std::int32_t>(std::atol(std::string(picture.substr(at + 9, 12)).c_str()));
}

}  // namespace concdes::report
