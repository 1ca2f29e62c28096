/*
 * Builds each formula by moving a pen position from left to right: every piece is measured in the
 * font it is drawn in, recorded, and then added to x, so the next piece starts where the last one
 * ended. Heights are taken from an axis, the level of the fraction bars, and each picture function
 * fixes its own axis and height. A fraction that stands over another expression is drawn from
 * below: first the expression on the lower axis, then the bar and numerator above it, once the
 * width is known. The results after "=" come from the caller, except in the Z5_27 picture.
 */
#include "concdesold/report/formula_pictures84.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framecalc/kernel/float_text.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"

namespace concdesold::report {

namespace fk = framecalc::kernel;

namespace {

constexpr std::int32_t kH = 240;
constexpr std::int32_t kSmallH = 160;
constexpr std::int32_t kLargeH = 600;  // nearest(2.5 H)
constexpr std::int32_t kThin = 100;
constexpr std::int32_t kA1 = 312;        // nearest(1.3 H)
// A numerator on this lower axis reaches up to 612 - 240 = 372, which leaves 60 twips below the
// big fraction's bar at 312.
constexpr std::int32_t kA2 = kA1 + 300;  // + nearest(1.25 H)

// Texts are UTF-8 standing for cp1250 bytes; the fonts read the bytes as
// Windows-1252, so 0xD7, 0xB2 and 0xB3 show as ×, ² and ³.
constexpr const char* kX = "\u00D7";
// These two must stay the odd-looking letters: cp1250 has no superscript two or three, so the real
// characters could not be turned into the bytes 0xB2 and 0xB3.
constexpr const char* kSq = "\u02DB";    // byte 0xB2
constexpr const char* kCube = "\u0142";  // byte 0xB3

// Halves go away from zero. Offsets such as 0.4 * 240 = 96 come out as whole twips even when the
// product is not exact in binary.
std::int32_t Nearest(double v) { return static_cast<std::int32_t>(std::lround(v)); }

platform::Font Times(std::int32_t height, std::int32_t weight = platform::kFwNormal) {
  platform::Font f;
  f.face = "Times New Roman";
  f.height = height;
  f.weight = weight;
  f.charSet = platform::kAnsiCharset;
  return f;
}

// One formula drawn left to right from x = 0 around the axis `a`.
class Formula {
 public:
  // The context is kept by reference, so it must outlive the Formula. The default argument of the
  // picture functions does, as that temporary lives until the call's full expression ends.
  // Bottom-left alignment is the state all the drawing methods count on: a y passed to them is the
  // bottom of the text.
  Formula(const PictureContext& context, std::int32_t axis, std::int32_t height)
      : a(axis), context_(context), wmf_(MeasureOf(context)), height_(height) {
    wmf_.SetWindowOrg(0, 0);
    wmf_.SetTextAlign(platform::kTaBottom | platform::kTaLeft);
    wmf_.SetTextColor(platform::kBlack);
    wmf_.SetBkMode(platform::BkMode::Transparent);
    wmf_.SelectFont(Times(kH));
  }

  // The pen position, and at the end also the width of the picture. A piece drawn without moving
  // it can be overdrawn or cut off at the right.
  std::int32_t x = 0;
  std::int32_t a;  // the axis of the level being drawn

  // Draws (or measures) in another font, then selects the previous one back.
  template <typename Draw>
  std::int32_t InFont(const platform::Font& font, Draw draw) {
    // Both measuring and drawing use the selected font, so the two have to happen inside the same
    // call; a width taken outside would belong to the 240 font.
    const platform::Font old = wmf_.SelectFont(font);
    const std::int32_t result = draw();
    wmf_.SelectFont(old);
    return result;
  }

  std::string N(int width, int decimals, double v) const { return Num(width, decimals, v); }
  // Takes its decimals from the context, whereas N gets them from the caller.
  std::string Nn(int width, double v) const { return NumN(context_, width, v); }

  std::int32_t Width(std::string_view t) { return t.empty() ? 0 : wmf_.GetTextExtent(t).cx; }
  std::int32_t SmallWidth(std::string_view t) {
    return InFont(Times(kSmallH), [&] { return Width(t); });
  }

  // Left-aligned with its bottom at y; no move.
  void Put(std::string_view t, std::int32_t px, std::int32_t y) {
    if (!t.empty()) wmf_.TextOut({px, y}, t);
  }
  // Switches the alignment only for this one text and puts it back, because Put and its callers
  // rely on left alignment. Does not move x.
  void Centred(std::string_view t, std::int32_t cx, std::int32_t y) {
    if (t.empty()) return;
    const platform::TextAlign old = wmf_.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
    wmf_.TextOut({cx, y}, t);
    wmf_.SetTextAlign(old);
  }
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    wmf_.MoveTo({x1, y1});
    wmf_.LineTo({x2, y2});
  }

  // Centred on the axis.
  void Text(std::string_view t) { TextAt(t, a + kH / 2); }
  // Text passes a + 120 as the bottom, so the 240 high line reaches equally far above and below
  // the axis and its middle meets the fraction bars.
  void TextAt(std::string_view t, std::int32_t bottom) {
    Put(t, x, bottom);
    x += Width(t);
  }
  void Blank() { x += Width(" "); }
  void Sup(std::string_view t, std::int32_t bottom) {
    InFont(Times(kSmallH), [&] {
      Put(t, x, bottom);
      x += Width(t);
      return 0;
    });
  }
  void SmallAt(std::string_view t, std::int32_t px, std::int32_t bottom) {
    InFont(Times(kSmallH), [&] {
      Put(t, px, bottom);
      return 0;
    });
  }
  // The bracket's bottom is at a + 264 and its 600 height takes it up to a - 336, so it encloses a
  // fraction, which spans a - 240 to a + 240.
  void Big(std::string_view bracket) {
    InFont(Times(kLargeH, kThin), [&] {
      Put(bracket, x, a + Nearest(1.1 * kH));
      x += Width(bracket);
      return 0;
    });
  }
  // Returns the common width w.
  std::int32_t Frac(std::string_view num, std::string_view den) {
    // The wider part sets the bar: for widths of 500 and 300 the bar is 500 long and both texts
    // are centred at x + 250. The numerator stands on the bar and the denominator's bottom is one
    // text height below it.
    const std::int32_t w = std::max(Width(num), Width(den));
    Centred(num, x + w / 2, a);
    Centred(den, x + w / 2, a + kH);
    Line(x, a, x + w, a);
    x += w;
    return w;
  }
  // A power of ten as a numerator piece: the mantissa text with "×10" and
  // the exponent raised 0.4 H in the small font, centred as one on cx.
  struct Power {
    std::string Main, Exp;
  };
  std::int32_t PowerWidth(const Power& p) { return Width(p.Main) + SmallWidth(p.Exp); }
  // With a mantissa text 400 wide, an exponent 100 wide and cx = 300, the pair starts at 50 and
  // the exponent at 450, its bottom 96 above the main text's.
  void PutPower(const Power& p, std::int32_t cx, std::int32_t bottom) {
    const std::int32_t left = cx - PowerWidth(p) / 2;
    Put(p.Main, left, bottom);
    SmallAt(p.Exp, left + Width(p.Main), bottom - Nearest(0.4 * kH));
  }

  // The root sign: tick at t, foot at a + d1, top at a - r1.
  std::int32_t OpenRoot(std::int32_t t, std::int32_t d1, std::int32_t r1) {
    // The widths of two letters give the sign its proportions, so it follows the font. The
    // returned x is where the radicand begins; the caller keeps it for CloseRoot, which draws the
    // top line once the radicand's end is known.
    const std::int32_t wi = Width("i"), wa = Width("a");
    wmf_.MoveTo({x, t});
    wmf_.LineTo({x + wi / 2, t});
    x += wi;
    wmf_.LineTo({x + wa / 2, a + d1});
    wmf_.LineTo({x + wa, a - r1});
    x += wa;
    return x;
  }
  void CloseRoot(std::int32_t x0, std::int32_t r1) {
    // Needs the same r1 and the same axis as OpenRoot, or the top line would not meet the sign. It
    // ends in a short stroke down to a - 240 at the current x.
    wmf_.MoveTo({x0, a - r1});
    wmf_.LineTo({x, a - r1});
    wmf_.LineTo({x, a - kH});
  }

  // Big fraction: the expression was drawn on A2 from x0; the bar at A1
  // and the numerator centred over it; then back on A1.
  void CloseBigFraction(std::int32_t x0, std::string_view numerator) {
    // The bar spans exactly what was drawn since x0; the numerator's own width is not considered.
    // Resetting the axis puts the text that follows level with this bar.
    Line(x0, kA1, x, kA1);
    Centred(numerator, (x0 + x) / 2, kA1);
    a = kA1;
  }

  std::string Picture() {
    // The extent has to stand before the drawing records, but the width is known only after the
    // last piece, so the recording is played into a second writer.
    platform::WmfWriter out(wmf_.Measure());
    out.SetWindowExt(x, height_);
    (void)platform::PlayWmf(wmf_.Bytes(), out);
    return PictureText(out.Bytes(), x, height_);
  }

 private:
  const PictureContext& context_;
  platform::WmfWriter wmf_;
  std::int32_t height_;
};

// "1,8 + " (1 + 5×(p1+p2)) / (10×p3×p4), on A2.
void Z5Expression(Formula& f, double p1, double p2, double p3, double p4) {
  // Leaves the axis on kA2. The caller has to finish with CloseBigFraction, with x0 = 0 as this is
  // the first piece drawn.
  f.a = kA2;
  f.Text("1,8 + ");
  f.Frac("1 + 5" + std::string(kX) + "(" + f.N(8, 3, p1) + "+" + f.N(8, 3, p2) + ")",
         "10" + std::string(kX) + f.N(8, 2, p3) + kX + f.N(8, 4, p4));
}

}  // namespace

// Works on the written number, so the mantissa is already rounded when it is split off: a text
// "1.23E+04" would give 1.23 and 4. At most three characters after the E are read. Infinite and
// NaN values give 0 and 0 like zero does, and a text without an E is returned whole with exponent
// 0.
MantissaExponent SplitMantissaExponent(int digits, double x) {
  if (x == 0 || !std::isfinite(x)) return {};
  const std::string text = fk::FloatToText(digits + 7, -1, x);
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return {fk::TextToFloat(text), 0};
  const int k = static_cast<int>(std::lround(fk::TextToFloat(text.substr(e + 1, 3))));
  return {fk::TextToFloat(text.substr(0, e)), k};
}

std::string FormulaPictureNkr(double p1, double p2, double p3, double p4, double p5, double p6, double p7, double r,
                              const PictureContext& context) {
  Formula f(context, 390, 780);
  auto power = [&](int digits, int width, int decimals, double v) {
    const MantissaExponent me = SplitMantissaExponent(digits, v);
    return Formula::Power{f.N(width, decimals, me.Mantissa) + kX + "10", " " + f.N(3, 0, me.Exponent)};
  };
  f.Text(" 6,4 ");
  {
    // The factor 1000 is multiplied in before splitting, so it goes into the exponent: p1 = 30
    // becomes 30000 and is written as 3 × 10 to the 4th.
    const Formula::Power num = power(2, 5, 2, p1 * 1000);
    const std::string den = f.N(7, 3, p2) + " ";
    // Laid out by hand because Frac measures in one font, while this numerator mixes two. The
    // blank ending the denominator keeps the small 2, set at its right edge, clear of the digits.
    const std::int32_t w = std::max(f.PowerWidth(num), f.Width(den));
    f.PutPower(num, f.x + w / 2, f.a);
    f.Centred(den, f.x + w / 2, f.a + kH);
    f.SmallAt("2", f.x + w / 2 + f.Width(den) / 2, f.a + Nearest(0.65 * kH));
    f.Line(f.x, f.a, f.x + w, f.a);
    f.x += w;
  }
  f.Big("[");
  {
    const Formula::Power num = power(3, 5, 3, p3);
    const std::string den = f.N(7, 3, p4);
    const std::int32_t w = std::max(f.PowerWidth(num), f.Width(den));
    f.PutPower(num, f.x + w / 2, f.a);
    f.Centred(den, f.x + w / 2, f.a + kH);
    f.Line(f.x, f.a, f.x + w, f.a);
    f.x += w;
  }
  f.Big("(");
  f.Frac("0,11", "0,1 + " + f.N(7, 3, p5));
  f.Text(" + 0,1");
  f.Big(")");
  const MantissaExponent is = SplitMantissaExponent(3, p7);
  f.Text(" + " + f.N(5, 2, p6) + kX + f.N(6, 3, is.Mantissa) + kX + "10");
  // The text's bottom is a + 120, so the exponent, raised by 96, has its bottom at a + 24, the
  // same rise as in PutPower.
  f.Sup(" " + f.N(3, 0, is.Exponent), f.a + kH / 2 - Nearest(0.4 * kH));
  f.Big("]");
  f.Text(" = " + f.Nn(10, r) + " kN ");
  return f.Picture();
}

std::string FormulaPictureEta(double p1, double p2, double r, const PictureContext& context) {
  Formula f(context, 340, 680);
  // The force is written without its sign, so the formula reads the same for tension and
  // compression values.
  f.Frac(" 1 ", "1 - (" + f.Nn(10, std::abs(p1)) + " / " + f.Nn(10, p2) + ")");
  f.Text(" = " + f.N(7, 3, r));
  return f.Picture();
}

std::string FormulaPictureW45(double p1, double p2, double p3, double p4, double p5, const PictureContext& context) {
  Formula f(context, 360, 700);
  // The root's top is at 360 - 288 = 72, which is 48 above the top of the numerator at 120.
  constexpr std::int32_t d1 = 96, r1 = 288;  // nearest(0.4 H), nearest(1.2 H)
  f.Text(" ");
  const std::int32_t x0 = f.OpenRoot(f.a, d1, r1);
  f.Blank();
  f.Frac(f.N(8, 2, p1) + kX + f.N(8, 1, p2) + kX + "10" + kCube + kX + f.N(8, 3, p3) + kX + f.N(8, 3, p4) + kSq,
         f.Nn(12, p5));
  f.Blank();
  f.CloseRoot(x0, r1);
  f.Text(" ");
  return f.Picture();
}

std::string FormulaPictureW45u(double p1, double p2, double p3, double p4, double p5, double p6,
                               const PictureContext& context) {
  constexpr std::int32_t bar = 280;
  // The axis comes to 280 + 336 = 616 and the root's top to 328, so the sign stays 48 below the
  // outer bar.
  Formula f(context, bar + Nearest(1.4 * kH), 1060);
  constexpr std::int32_t d1 = 192, r1 = 288;  // nearest(0.8 H), nearest(1.2 H)
  const std::int32_t x0 = f.OpenRoot(f.a, d1, r1);
  f.Blank();
  f.Text(f.N(8, 3, p2));
  f.Sup("2", f.a);
  f.Text(" + ");
  f.Frac(f.Nn(12, p3), f.N(8, 2, p4) + kX + f.N(8, 1, p5) + kX + "10" + kCube + kX + f.N(8, 3, p6));
  f.Blank();
  f.CloseRoot(x0, r1);
  // The outer bar is drawn last because it runs over the whole width reached, with p1 centred on
  // it.
  f.Line(0, bar, f.x, bar);
  f.Centred(f.N(8, 3, p1), f.x / 2, bar);
  return f.Picture();
}

std::string FormulaPictureW47(double p1, double p2, double p3, double p4, double p5, double p6, double p7, double r,
                              const PictureContext& context) {
  Formula f(context, 350, 420);
  constexpr std::int32_t d1 = 24, r1 = 312;  // nearest(0.1 H), nearest(1.3 H)
  // This formula is a single line with its text bottoms at f.a, not centred on it. The exponents
  // and the root's tick therefore go half a text height higher, at 230.
  const std::int32_t up = f.a - kH / 2;
  f.TextAt("2" + std::string(kX) + " ", f.a);
  const std::int32_t x0 = f.OpenRoot(up, d1, r1);
  f.TextAt(" " + f.N(8, 2, p1) + kX + f.N(8, 1, p2) + kX + "10", f.a);
  f.Sup("3", up);
  f.TextAt(kX + f.N(8, 3, p3) + kX + f.N(8, 3, p4), f.a);
  f.Sup("2", up);
  f.TextAt(kX + f.Nn(12, p5), f.a);
  f.CloseRoot(x0, r1);
  f.TextAt(" - " + f.N(8, 0, p6) + kX + f.N(8, 2, p7) + kX + "10", f.a);
  f.Sup("-1", up);
  f.TextAt(" = " + f.Nn(12, r) + " kN", f.a);
  return f.Picture();
}

std::string FormulaPictureWar83(double p1, double p2, double p3, double p4, double p5, double p6, double p7,
                                double p8, const PictureContext& context) {
  Formula f(context, kA1, 1200);
  f.Text(f.Nn(12, p1) + (p1 < p2 ? " < " : " > ") + f.Nn(12, p2) + " =  ");
  // The comparison stays outside the big fraction, so the bar starts here and not at 0.
  const std::int32_t x0 = f.x;
  f.a = kA2;
  f.Frac(f.N(8, 1, p4), f.N(8, 1, p5));
  f.Big("[");
  f.Text("1 + ");
  f.Big("(");
  f.Frac(f.N(8, 1, p6), "70" + std::string(kX) + f.N(8, 1, p7));
  f.Big(")");
  f.Sup("2 ", kA2 - kH / 2);
  f.Big("]");
  f.Text(" -  ");
  f.Frac("1", f.N(8, 1, p8));
  f.CloseBigFraction(x0, f.N(8, 2, p3));
  f.Text(" " + std::string(kX) + "10");
  f.Sup("-1  ", kA1);
  return f.Picture();
}

std::string FormulaPictureZ5_24(double p1, double p2, double p3, double p4, double p5, double p6, double p7,
                                double p8, double p9, double r, const PictureContext& context) {
  // The sign picks two texts independently: -1 gives "+" and "- 5", 0 gives "-" and "- 5", 1 gives
  // "-" and "+ 5".
  const int s = fk::FloatSign(p9);
  Formula f(context, kA1, 1020);
  Z5Expression(f, p1, p2, p3, p4);
  f.CloseBigFraction(0, "1");
  f.Text(s < 0 ? "  +  " : "  -  ");
  const std::int32_t x1 = f.x;
  f.a = kA2;
  f.Text("11,5" + std::string(kX) + " ");
  f.Frac(f.N(8, 1, p7), f.N(8, 1, p8));
  f.Text(s < 1 ? " - 5" : " + 5");
  const std::string num = "1,5 + " + f.N(8, 3, p5) + " + " + f.N(8, 3, p6);
  f.Put(num, x1, kA1);
  // Here the numerator can be wider than the expression below it, so the bar takes the larger
  // width and x moves to its end. CloseBigFraction would ignore the numerator's width, and the
  // result could run into it.
  const std::int32_t w = std::max(f.Width(num), f.x - x1);
  f.Line(x1, kA1, x1 + w, kA1);
  f.x = x1 + w;
  f.a = kA1;
  f.Text("  = " + f.N(8, 3, r) + "  ");
  return f.Picture();
}

std::string FormulaPictureZ5_13(double p1, double p2, double p3, double p4, double r, const PictureContext& context) {
  Formula f(context, kA1, 980);
  Z5Expression(f, p1, p2, p3, p4);
  f.CloseBigFraction(0, "1");
  f.Text("  = " + f.N(8, 3, r) + "  ");
  return f.Picture();
}

std::string FormulaPictureZ5_9(double p1, double p2, double p3, double p4, double p5, double p6, double r,
                               const PictureContext& context) {
  Formula f(context, 400, 800);
  // The parentheses avoid a plus directly followed by a minus and make the square drawn after b
  // apply to the negative number as a whole.
  const std::string b = p6 < 0 ? "(" + f.N(8, 3, p6) + ")" : f.N(8, 3, p6);
  const std::string s1 = f.N(8, 1, p1), s3 = f.N(8, 3, p3), s5 = f.N(8, 3, p5);
  f.Text(s1 + kX + " ");
  f.Big("[");
  f.Text(" 1 - ");
  f.Frac(f.N(8, 1, p2) + "/" + s1 + " " + kX + s3 + " + 2" + kX + f.N(8, 1, p4) + "/" + s1 + " " + kX + s5 + " + " +
             b + kSq,
         "2" + std::string(kX) + " (" + s3 + "+" + s5 + "+" + b + ")");
  f.Big("]");
  f.Text(" = " + f.N(8, 2, r) + " ");
  return f.Picture();
}

std::string FormulaPictureZ4_14(double p1, double p2, double p3, double p4, double p5, double r,
                                const PictureContext& context) {
  Formula f(context, 340, 680);
  f.Frac(f.Nn(12, std::abs(p1)),
         f.N(8, 3, p2) + kX + f.N(8, 2, p3) + kX + f.N(8, 2, p4) + kX + f.N(8, 2, p5));
  f.Text(" " + std::string(kX) + "10 - 2 = " + f.N(8, 2, r) + " ");
  return f.Picture();
}

double Z5_27Value(double p1, double p2) {
  // Returns before the division by p2. For p1 = 50 and p2 = 100, q is 0.5 and the result is 1.3 -
  // 0.4 - 0.5 / 3.75 = 0.767.
  if (fk::FloatSign(p2) == 0) return 0;
  const double q = p1 / p2;
  return 1.3 - 0.8 * q - (1 - q) / (6 - 4.5 * q);
}

std::string FormulaPictureZ5_27(double p1, double p2, const PictureContext& context) {
  Formula f(context, 340, 680);
  // The quotient is shown as p1/p2 at each place q stands in the formula, while the result is
  // computed here from the same two numbers, so the two cannot disagree.
  const std::string q = f.Nn(12, p1) + "/" + f.Nn(12, p2);
  f.Text("1,3 - 0,8" + std::string(kX) + q + " - ");
  f.Frac("1 - " + q, "6 - 4,5" + std::string(kX) + q);
  f.Text(" = " + f.N(8, 3, Z5_27Value(p1, p2)) + " ");
  return f.Picture();
}

std::string FormulaPictureZ4_21(double p1, double p2, double p3, double p4, double p5, double p6, double r,
                                const PictureContext& context) {
  Formula f(context, kA1, 1040);
  // Starts on the lower axis at x = 0, because the whole bracket is the denominator under the 1
  // that CloseBigFraction adds.
  f.a = kA2;
  f.Text("3" + std::string(kX) + " ");
  f.Big("[");
  f.Frac(f.N(8, 4, p1), f.N(8, 1, p2) + kX + f.N(8, 0, p3));
  f.Text(" + ");
  f.Frac(f.N(8, 4, p4), f.N(8, 1, p5) + kX + f.N(8, 0, p6));
  f.Big("]");
  f.CloseBigFraction(0, "1");
  f.Text(" = " + f.N(8, 2, r) + " ");
  return f.Picture();
}

std::string FormulaPictureZ4_15(double p1, double p2, double p3, double p4, double p5, double r,
                                const PictureContext& context) {
  Formula f(context, 360, 720);
  // In the denominator p4 is given in whole thousands in front of 10³: 30000 is written as 30 ×
  // 10³, and anything below a thousand is rounded away.
  f.Frac("4" + std::string(kX) + f.N(8, 2, p1) + kSq + kX + f.N(8, 2, p2),
         f.N(8, 4, p3) + kX + f.N(8, 0, p4 * 0.001) + kX + "10" + kCube + kX + f.N(8, 1, p5));
  f.Text(" = " + f.N(8, 2, r) + " ");
  return f.Picture();
}

}  // namespace concdesold::report
