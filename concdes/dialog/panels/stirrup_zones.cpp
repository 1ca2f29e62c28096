/*
 * Applies what is typed for a stirrup zone and turns the zone back into texts. Zones hold their
 * borders as fractions of the bar length and their spacings in metres, while the panel works in
 * centimetres, so entries convert first, then test, and write last. A border shared by two zones
 * is written on both sides.
 */
#include "concdes/dialog/panels/stirrup_zones.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace concdes {

using rcdesign::TStrefa;
using rcdesign::TStrefaList;

namespace fk = framecalc::kernel;

int ZoneIndexAt(const TStrefaList& zones, double x, double length) {
  for (std::size_t i = 0; i < zones.size(); ++i)
    if (zones[i]->Start * length <= x && x <= zones[i]->End * length) return static_cast<int>(i);
  return -1;
}

namespace {

// Also refuses the -1 of ZoneIndexAt, so its result can be passed on untested.
bool Valid(const TStrefaList& zones, int index) { return index >= 0 && index < static_cast<int>(zones.size()); }

}  // namespace

bool ZoneStartEntry(TStrefaList& zones, int index, double cm, double length) {
  if (!Valid(zones, index) || length <= 0) return false;
  TStrefa& zone = *zones[static_cast<std::size_t>(index)];
  // Centimetres to a fraction of the bar: 150 cm on a 6 m bar gives 1.5 / 6 = 0.25.
  const double t = cm / 100 / length;
  if (fk::FloatSign(t - zone.Start) == 0) return false;
  // Beyond the bar, or beyond the zone's own end: refused.
  if (t < 0 || t > 1 || t > zone.End) return false;
  zone.Start = t;
  // The zone before must end where this one now starts, or a gap or an overlap would open between
  // them.
  if (index > 0) zones[static_cast<std::size_t>(index - 1)]->End = t;
  return true;
}

bool ZoneEndEntry(TStrefaList& zones, int index, double cm, double length) {
  if (!Valid(zones, index) || length <= 0) return false;
  TStrefa& zone = *zones[static_cast<std::size_t>(index)];
  const double t = cm / 100 / length;
  if (fk::FloatSign(t - zone.End) == 0) return false;
  if (t < 0 || t > 1 || t < zone.Start) return false;
  zone.End = t;
  if (index + 1 < static_cast<int>(zones.size())) zones[static_cast<std::size_t>(index + 1)]->Start = t;
  return true;
}

bool ZoneSpacingEntry(TStrefa& zone, double cm) {
  const double s = cm / 100;
  if (fk::FloatSign(s - zone.Spacing) == 0 || s < 0.02 || s > 0.5) return false;
  zone.Spacing = s;
  return true;
}

bool ZoneSpacingSoEntry(TStrefa& zone, double cm) {
  const double so = cm / 100;
  // Equal to s within the tolerance still passes: with s = 10 cm, an so of 10 cm is taken.
  if (fk::FloatSign(so - zone.SpacingSo) == 0 || fk::FloatSign(so - zone.Spacing) > 0) return false;
  zone.SpacingSo = so;
  return true;
}

bool ZoneLegsEntry(TStrefa& zone, double typed) {
  // Rounded before the range test, so 2.6 becomes 3 legs and 255.4 still fits as 255.
  const double n = std::round(typed);
  // The count is one byte: anything outside keeps the zone's count.
  if (n < 0 || n > 255 || n == zone.Legs) return false;
  zone.Legs = static_cast<std::uint8_t>(n);
  return true;
}

bool ZoneAngleEntry(TStrefa& zone, double typed) {
  if (typed < 45 || typed > 135 || fk::FloatSign(typed - zone.StirrupAngle) == 0) return false;
  zone.StirrupAngle = typed;
  return true;
}

bool ZoneEntryUnchanged(const TStrefa& zone, int control, double typed, double length) {
  double stored = 0, entered = typed;
  switch (control) {
    case 205: stored = zone.Legs; break;
    case 206: stored = zone.StirrupAngle; break;
    case 210:
    case 211:
      // Without a length no fraction can be formed, so the entry counts as unchanged.
      if (!(length > 0)) return true;
      stored = control == 210 ? zone.Start : zone.End;
      entered = typed / 100 / length;
      break;
    case 220:
    case 221:
      stored = control == 220 ? zone.Spacing : zone.SpacingSo;
      entered = typed / 100;
      break;
    default:
      return false;
  }
  return fk::FloatSign(entered - stored) == 0;
}

bool SplitZone(TStrefaList& zones, int index, double x, double length) {
  if (!Valid(zones, index) || length <= 0) return false;
  TStrefa& zone = *zones[static_cast<std::size_t>(index)];
  const double t = x / length;
  const double s = zone.Spacing / length;
  // Both parts must keep at least one spacing. A zone over a whole 6 m bar with s = 0.15 m gives
  // 0.15 / 6 = 0.025, so t may run from 0.025 to 0.975.
  if (!(s <= t - zone.Start && s <= zone.End - t)) return false;
  // The new zone has to take the old end before the next statement shortens the zone to t.
  auto next = std::make_unique<TStrefa>(zone.Kind, t, zone.End, zone.Spacing);
  zone.End = t;
  zones.insert(zones.begin() + index + 1, std::move(next));
  return true;
}

std::uint16_t StirrupDetailingMessage(int legs, int nMinBeam, int nMinCol, double s, double sMaxBeam,
                                      double sMaxCol) {
  // Leg counts go before spacings, and the double failure before the single ones, which would
  // otherwise hide it: 2 legs against minima 4 and 3 give 1004, against 4 and 2 give 1005.
  if (legs < nMinBeam && legs < nMinCol) return 1004;
  if (legs < nMinBeam) return 1005;
  if (legs < nMinCol) return 1006;
  // The slack of 0.001 lets 0.2005 pass a limit of 0.2, while 0.202 is reported.
  const bool beam = s > sMaxBeam + 0.001;
  const bool col = s > sMaxCol + 0.001;
  if (beam && col) return 1001;
  if (beam) return 1002;
  if (col) return 1003;
  return 0;
}

PanelView StirrupView(const StirrupInput& in) {
  PanelView v;
  const TStrefa* z = in.Zone;
  for (const int id : {205, 206, 210, 211, 220, 221, 231}) v.Enabled[id] = z != nullptr;
  if (z == nullptr) {
    for (const int id : {205, 206, 210, 211, 220, 221, 300, 301, 302}) v.Texts[id].clear();
    return v;
  }
  v.Texts[205] = fk::FloatToText(4, 0, z->Legs);
  v.Texts[206] = fk::FloatToText(4, 0, z->StirrupAngle);
  // The reverse of ZoneStartEntry: 0.25 on a 6 m bar shows as 150 cm.
  v.Texts[210] = fk::FloatToText(8, 1, z->Start * in.Length * 100);
  v.Texts[211] = fk::FloatToText(8, 1, z->End * in.Length * 100);
  v.Texts[220] = fk::FloatToText(8, 1, z->Spacing * 100);
  v.Texts[221] = fk::FloatToText(8, 1, z->SpacingSo * 100);
  v.Texts[300] = fk::FloatToText(8, in.Digits, in.VSd);
  v.Texts[301] = fk::FloatToText(8, in.Digits, in.VRd1);
  v.Texts[302] = fk::FloatToText(8, in.Digits, in.VRd2);
  return v;
}

}  // namespace concdes
