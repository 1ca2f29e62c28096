/*
 * Picks the oblique section whose middle lies nearest a cursor position and turns its values into
 * panel texts, lengths going from metres to centimetres. Two further tests decide whether the
 * panel suits a member and whether its depth varies.
 */
#include "concdesold/dialog/panels/oblique84.h"

#include <cctype>
#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace concdesold {

namespace fk = framecalc::kernel;

TPrzekUkos* NearestObliqueSection(const TPrzekUkosList& sections, double x) {
  TPrzekUkos* nearest = nullptr;
  double best = 0;
  for (const auto& s : sections) {
    const double d = std::abs(s->x0 + s->c / 2 - x);
    if (nearest == nullptr || d < best) {
      nearest = s.get();
      best = d;
    }
  }
  return nearest;
}

ObliqueTexts ObliqueTextsOf(const TPrzekUkos* s, double a, int decimals) {
  ObliqueTexts t;
  if (s == nullptr) return t;
  t.Ho = fk::FloatToText(8, 1, (s->hB - a) * 100);
  t.X = fk::FloatToText(8, 1, s->x0 * 100);
  t.Q = fk::FloatToText(8, decimals, s->Q);
  t.Cs = fk::FloatToText(8, 1, s->c * 100);
  t.Qs = fk::FloatToText(8, decimals, s->qs);
  t.Qsb = fk::FloatToText(8, decimals, s->Qsb);
  t.Qo = fk::FloatToText(8, decimals, s->Qo);
  const double q = std::abs(s->Q);
  const double r = s->Capacity();
  // Equality counts as not fulfilled: 120 against 120 prints " > ".
  t.Condition = fk::FloatToText(8, decimals, q) + (q < r ? " < " : " > ") + fk::FloatToText(8, decimals, r);
  return t;
}

bool ShearPanelApplies(bool bentInPlane, bool bentOutOfPlane, char shapeAtA) {
  // toupper is undefined for a negative char, hence the cast through unsigned char.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(shapeAtA)));
  return (bentInPlane || bentOutOfPlane) && (c == 'B' || c == 'I' || c == 'T');
}

bool DepthVaries(double depthA, double depthB, double length) {
  // The limit is a slope: over 6 m, depths up to 0.06 mm apart pass as constant.
  return length > 0 && std::abs((depthB - depthA) / length) > 1e-5;
}

}  // namespace concdesold
