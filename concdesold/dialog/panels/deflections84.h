#pragma once
// The deflections panel of the 1984-code design dialog without its
// widgets: the allowed deflection of the limit table, the combo items, the
// condition f < f dop, the coefficients stored as absolute values, the
// report key, and the support pictures of the static schemes as lines and
// triangles in item pixels.
#include <optional>
#include <string>
#include <vector>

namespace concdesold {

// Indexes 0-3: L/150, L/200, L/250, L/300 (L in m, the limit in mm);
// 4-6: 25, 30, 40 mm.
double AllowedDeflection(int index, double lengthM);
// "lo/150" … "lo/300", "25 mm", "30 mm", "40 mm".
std::string AllowedDeflectionItem(int index);
inline constexpr int kAllowedDeflectionCount = 7;

struct DeflectionTexts {
  std::string First, Second;  // 220, 230
  std::string Condition;      // 402: "f < f dop", mm
};
// A deflection worked out with a zone that has no stiffness (checked:
// false) reads "nie sprawdzono !" instead of a comparison.
DeflectionTexts DeflectionTextsOf(double deflectionM, int limitIndex, double lengthM, double first, double second,
                                  bool checked = true);

// A coefficient typed: its absolute value, or none within 1e-5 of the
// stored one.
std::optional<double> DeflectionCoefficientFrom(double typed, double stored);

// "9" for one section along the bar, "9z" for a haunched one.
inline std::string DeflectionPageLabel(bool sameSectionAtBothEnds) { return sameSectionAtBothEnds ? "9" : "9z"; }

// The picture of a static scheme (0 pinned–roller, 1 clamped–free, 2
// free–clamped, 3 clamped–roller, 4 roller–clamped) in an item rectangle
// at (left, top) of height h in a combo of client width w.
struct SchemeLine {
  int x1, y1, x2, y2;
};
struct SchemeTriangle {
  int apexX, apexY, leftX, rightX, baseY;
};
struct SchemeText {
  int x, y;
  const char* text;
};
struct SchemePicture {
  std::vector<SchemeText> Texts;
  std::vector<SchemeLine> Lines;  // the axis first
  std::vector<SchemeTriangle> Pins;
};
SchemePicture SchemePictureOf(int scheme, int left, int top, int h, int w);
// The combo's item height for the dialog font's size (8 the design size).
int SchemeItemHeight(int designHeight, int fontSize);

}  // namespace concdesold
