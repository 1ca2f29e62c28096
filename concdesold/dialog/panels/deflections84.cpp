/*
 * Works out the allowed deflection, writes the deflection condition and builds pictures of static
 * schemes as plain coordinates. Both limit functions go through TableIndex into one table, so the
 * item text and the number used in the comparison come from the same entry. SchemePictureOf places
 * the axis and the end letters, then adds the supports through the pin, roller and clamp helpers;
 * it collects shapes and draws nothing itself.
 */
#include "concdesold/dialog/panels/deflections84.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

constexpr int kDeflectionTable[kAllowedDeflectionCount] = {150, 200, 250, 300, 25, 30, 40};
// Entries before this index are divisors of the length, and those from it on are limits in mm.
// Inserting a ratio into the table means moving this index too.
constexpr int kFirstAbsolute = 4;

int TableIndex(int index) { return std::clamp(index, 0, kAllowedDeflectionCount - 1); }

// A support at x on the axis y; `outward` −1 at A, +1 at B.
void AddPin(SchemePicture& p, int x, int y, int s) { p.Pins.push_back({x, y, x - s, x + s, y + s}); }
void AddRoller(SchemePicture& p, int x, int y, int s) {
  AddPin(p, x, y, s);
  p.Lines.push_back({x - s - 2, y + s + 2, x + s + 2, y + s + 2});
}
// The solid form is three adjacent vertical lines, the other two lines with a one-pixel gap.
// `outward` points away from the beam, so the hatching falls outside the span.
void AddClamp(SchemePicture& p, int x, int y, int s, int outward, bool solid) {
  if (solid) {
    for (int i = 0; i < 3; ++i) p.Lines.push_back({x + outward * i, y - s, x + outward * i, y + s + 1});
  } else {
    p.Lines.push_back({x, y - s, x, y + s + 1});
    p.Lines.push_back({x + outward * 2, y - s, x + outward * 2, y + s + 1});
  }
  // The strokes lie two pixels apart from y - s to y + s: an s of 5 gives six of them.
  for (int i = 0; i <= s; ++i) {
    const int yy = y - s + 2 * i;
    p.Lines.push_back({x + outward * s, yy, x + outward * 2, yy});
  }
}

}  // namespace

double AllowedDeflection(int index, double lengthM) {
  const int i = TableIndex(index);
  const int value = kDeflectionTable[i];
  // For a length of 6 m, index 1 gives 6000 / 200 = 30 mm; the absolute limits ignore the length.
  return i < kFirstAbsolute ? lengthM * 1000 / value : value;
}

std::string AllowedDeflectionItem(int index) {
  const int i = TableIndex(index);
  const std::string value = fk::FloatToText(3, 0, kDeflectionTable[i]);
  return i < kFirstAbsolute ? "lo/" + value : value + " mm";
}

DeflectionTexts DeflectionTextsOf(double deflectionM, int limitIndex, double lengthM, double first, double second,
                                  bool checked) {
  DeflectionTexts t;
  t.First = fk::FloatToText(8, 2, first);
  t.Second = fk::FloatToText(8, 2, second);
  // The coefficients are already written at this point, so they remain visible when the check was
  // not made.
  if (!checked) {
    t.Condition = "nie sprawdzono !";
    return t;
  }
  const double f = std::abs(deflectionM) * 1000;
  const double allowed = AllowedDeflection(limitIndex, lengthM);
  t.Condition = fk::FloatToText(8, 1, f) + (f < allowed ? " < " : " > ") + fk::FloatToText(8, 1, allowed);
  return t;
}

std::optional<double> DeflectionCoefficientFrom(double typed, double stored) {
  // The sign is dropped before the comparison, so typing -0.5 over a stored 0.5 is no change.
  const double v = std::abs(typed);
  if (std::abs(v - stored) <= 1e-5) return std::nullopt;
  return v;
}

SchemePicture SchemePictureOf(int scheme, int left, int top, int h, int w) {
  SchemePicture p;
  // The margins leave room for the letters and clamps. With left and top 0, h = 18 and w = 200,
  // the axis runs from 36 to 137 at y = 8, and the support size is 6.
  const int xA = left + 2 * h;
  const int xB = left + w - (7 * h) / 2;
  const int y = top + h / 2 - 1;
  const int s = h / 3;
  p.Texts.push_back({xA - (3 * h) / 2, top, "A"});
  p.Texts.push_back({xB + h, top, "B"});
  p.Lines.push_back({xA, y, xB, y});
  switch (scheme) {
    case 0:
      AddPin(p, xA, y, s);
      AddRoller(p, xB, y, s);
      break;
    case 1:
      AddClamp(p, xA, y, s, -1, true);
      break;
    case 2:
      AddClamp(p, xB, y, s, +1, true);
      break;
    case 3:
      AddClamp(p, xA, y, s, -1, false);
      AddRoller(p, xB, y, s);
      break;
    case 4:
      AddRoller(p, xA, y, s);
      AddClamp(p, xB, y, s, +1, false);
      break;
    // An unknown scheme keeps the letters and the axis but gets no supports.
    default:
      break;
  }
  return p;
}

// Multiplying before the integer division keeps the precision: 18 * 10 / 8 gives 22, whereas 10 /
// 8 taken first would give 18.
int SchemeItemHeight(int designHeight, int fontSize) { return designHeight * fontSize / 8; }

}  // namespace concdesold
