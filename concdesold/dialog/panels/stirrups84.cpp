/*
 * Finds the stirrup zone under the cursor, edits and splits zones, and formats their texts. Zone
 * edges are fractions of the member length and spacings are metres, while typed lengths come in
 * centimetres. Edge edits and the split work on the whole list so that neighbouring zones keep
 * meeting at one fraction. Each edit tests for an unchanged value first, then its limits, and
 * writes last, so a refusal leaves the zone as it was.
 */
#include "concdesold/dialog/panels/stirrups84.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {

constexpr double kZoneTolerance = 1e-5;
constexpr double kMinSpacing = 0.02;  // m
constexpr double kMaxSpacing = 0.5;   // m

// Matches by address, not by values. A zone outside the list yields zones.size(), which callers
// must allow for.
std::size_t ZoneIndex(const rcdesign::TStrefaList& zones, const rcdesign::TStrefa& zone) {
  const auto it = std::find_if(zones.begin(), zones.end(), [&](const auto& z) { return z.get() == &zone; });
  return static_cast<std::size_t>(it - zones.begin());
}

// The tolerance lets an edge typed at the member's end pass despite rounding; the value is stored
// as computed, not pulled back to 1.
bool InUnitRange(double c) { return c >= -kZoneTolerance && c <= 1 + kZoneTolerance; }

}  // namespace

rcdesign::TStrefa* StirrupZoneAt(rcdesign::TStrefaList* zones, bool stirrupsOn, double x, double length) {
  if (!stirrupsOn || zones == nullptr) return nullptr;
  // Both ends are inclusive, so at an edge shared by two zones the earlier one wins.
  for (const auto& z : *zones)
    if (z->Start * length <= x && x <= z->End * length) return z.get();
  return nullptr;
}

ZoneEdit EditZoneStart(rcdesign::TStrefaList& zones, rcdesign::TStrefa& zone, double cm, double length) {
  // Centimetres over a length in metres: 150 cm on 6 m is 0.25. The length must not be zero.
  const double c = cm / length * 0.01;
  if (std::abs(c - zone.Start) <= kZoneTolerance) return ZoneEdit::Unchanged;
  if (!InUnitRange(c)) return ZoneEdit::Refused;
  zone.Start = c;
  const std::size_t i = ZoneIndex(zones, zone);
  // The first zone has no predecessor, and an index equal to the size means the zone is not in the
  // list.
  if (i > 0 && i < zones.size()) zones[i - 1]->End = c;
  return ZoneEdit::Taken;
}

ZoneEdit EditZoneEnd(rcdesign::TStrefaList& zones, rcdesign::TStrefa& zone, double cm, double length) {
  const double c = cm / length * 0.01;
  if (std::abs(c - zone.End) <= kZoneTolerance) return ZoneEdit::Unchanged;
  if (!InUnitRange(c)) return ZoneEdit::Refused;
  zone.End = c;
  const std::size_t i = ZoneIndex(zones, zone);
  // One test covers both the last zone and a zone that is not in the list.
  if (i + 1 < zones.size()) zones[i + 1]->Start = c;
  return ZoneEdit::Taken;
}

ZoneEdit EditZoneSpacing(rcdesign::TStrefa& zone, double cm) {
  const double s = cm * 0.01;
  // Tested before the limits, so confirming a stored spacing outside them is not refused.
  if (s == zone.Spacing) return ZoneEdit::Unchanged;
  if (s < kMinSpacing || s > kMaxSpacing) return ZoneEdit::Refused;
  zone.Spacing = s;
  return ZoneEdit::Taken;
}

ZoneEdit EditZoneSpacingSo(rcdesign::TStrefa& zone, double cm) {
  const double so = cm * 0.01;
  if (so == zone.SpacingSo) return ZoneEdit::Unchanged;
  if (so > zone.Spacing) return ZoneEdit::Refused;
  zone.SpacingSo = so;
  return ZoneEdit::Taken;
}

// Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4; 300 ends as 255 and −1 as 0.
ZoneEdit EditZoneLegs(rcdesign::TStrefa& zone, double typed) {
  // The legs are a byte: what is typed is held within it.
  const double rounded = std::clamp(std::nearbyint(typed), 0.0, 255.0);
  const auto legs = static_cast<std::uint8_t>(rounded);
  if (legs == zone.Legs) return ZoneEdit::Unchanged;
  zone.Legs = legs;
  return ZoneEdit::Taken;
}

bool SplitZoneAt(rcdesign::TStrefaList& zones, rcdesign::TStrefa& zone, double x, double length) {
  if (length <= 0) return false;
  const double c = x / length;
  const double step = zone.Spacing / length;
  // Both parts must be at least one spacing long: with 0.15 m on 6 m the step is 0.025, so a cut
  // 0.1 m from the zone's start is refused.
  if (c - zone.Start < step || zone.End - c < step) return false;
  // Must be built before the next line shortens the zone, because it takes over the old end.
  auto added = std::make_unique<rcdesign::TStrefa>(zone.Kind, c, zone.End, zone.Spacing);
  zone.End = c;
  const std::size_t i = ZoneIndex(zones, zone);
  zones.insert(zones.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1, zones.size())), std::move(added));
  return true;
}

StirrupTexts StirrupTextsOf(const rcdesign::TStrefa* zone, double coverM, double length, double ras, double d,
                            int decimals) {
  StirrupTexts t;
  t.Cover = fk::FloatToText(3, 0, coverM * 1000);
  if (zone == nullptr) return t;
  t.Legs = fk::FloatToText(4, 0, zone->Legs);
  t.Start = fk::FloatToText(8, 1, zone->Start * length * 100);
  t.End = fk::FloatToText(8, 1, zone->End * length * 100);
  t.Spacing = fk::FloatToText(8, 1, zone->Spacing * 100);
  t.SpacingSo = fk::FloatToText(8, 1, zone->SpacingSo * 100);
  t.Ras = fk::FloatToText(6, 0, ras);
  // d / 20 is the radius in cm for a diameter in mm: two legs of 8 mm give 2 · π · 0.4² = 1,01
  // cm².
  t.Fs = fk::FloatToText(7, 2, zone->Legs * fk::kPi * (d / 20) * (d / 20));
  // MPa times mm² gives N, 0.001 makes it kN, and the spacing in m spreads it: 210 MPa, two legs
  // of 8 mm and 0.15 m give about 140.7 kN/m. A zero spacing shows 0.
  const double qs = zone->Spacing > 0 ? ras * zone->Legs * fk::kPi * (d / 2) * (d / 2) * 0.001 / zone->Spacing : 0;
  t.Qs = fk::FloatToText(7, decimals, qs);
  return t;
}

std::string StirrupDiameterItem(int index) {
  // An index outside the table, such as −1, gives an empty item.
  if (index < 0 || index >= static_cast<int>(rcdesign::StirrupDiameters.size())) return {};
  const double d = rcdesign::StirrupDiameters[static_cast<std::size_t>(index)];
  return fk::FloatToText(3, d == std::floor(d) ? 0 : 1, d);
}

}  // namespace concdesold
