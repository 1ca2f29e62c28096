#pragma once
// The stirrup panel's (6) rules without widgets: the zone at the cursor,
// what the zone edits store or refuse, splitting a zone and the detailing
// message of a zone.
#include <cstdint>
#include <optional>
#include <string>

#include "concdes/dialog/panels/panel_views.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdes {

// The first zone with Start·L <= x <= End·L (the earlier one on a border); -1 for none.
int ZoneIndexAt(const rcdesign::TStrefaList& zones, double x, double length);

// The zone edits. Each returns whether the zone list changed; a refused
// entry leaves every zone as it was.
// Start and end (cm from the bar's start): within the bar and not beyond
// the zone's other end; the neighbour's border follows.
bool ZoneStartEntry(rcdesign::TStrefaList& zones, int index, double cm, double length);
bool ZoneEndEntry(rcdesign::TStrefaList& zones, int index, double cm, double length);
// s between 2 and 50 cm; so at most s; legs 0..255; the angle 45..135°.
bool ZoneSpacingEntry(rcdesign::TStrefa& zone, double cm);
bool ZoneSpacingSoEntry(rcdesign::TStrefa& zone, double cm);
bool ZoneLegsEntry(rcdesign::TStrefa& zone, double typed);
bool ZoneAngleEntry(rcdesign::TStrefa& zone, double typed);
// Whether an entry in zone edit `control` (205 legs, 206 angle, 210 and
// 211 start and end in cm, 220 and 221 spacings in cm) equals what the zone
// holds, within 1e-5 of the stored value: such an entry does nothing.
bool ZoneEntryUnchanged(const rcdesign::TStrefa& zone, int control, double typed, double length);
// Splits the zone at x unless x is within one spacing of either end.
bool SplitZone(rcdesign::TStrefaList& zones, int index, double x, double length);

// Texts 1001 to 1006 by the first detailing rule the zone breaks; 0 for none.
std::uint16_t StirrupDetailingMessage(int legs, int nMinBeam, int nMinCol, double s, double sMaxBeam, double sMaxCol);

// Texts of the zone controls and the forces; everything empty without a zone.
struct StirrupInput {
  const rcdesign::TStrefa* Zone = nullptr;
  double Length = 0;
  double VSd = 0, VRd1 = 0, VRd2 = 0;
  int Digits = 2;
};
PanelView StirrupView(const StirrupInput& in);

}  // namespace concdes
