#pragma once
// The stirrups panel of the 1984-code design dialog without its widgets:
// the zone at the cursor, the zone edits with their limits, the split at
// the cursor, and the texts of the zone, Fs and qs.
#include <string>

#include "rcdesign/model/reinforcement_records.h"

namespace concdesold {

// The first zone with start·L ≤ x ≤ end·L; none without zones or with
// stirrups off.
rcdesign::TStrefa* StirrupZoneAt(rcdesign::TStrefaList* zones, bool stirrupsOn, double x, double length);

// What an edit did: nothing (the value is the stored one), refused (it
// differed but lies outside its limits: the panel still recomputes), taken.
enum class ZoneEdit { Unchanged, Refused, Taken };

// The start (or end) typed in cm: a fraction within 0..1 moves the zone's
// edge and the facing edge of its neighbour.
ZoneEdit EditZoneStart(rcdesign::TStrefaList& zones, rcdesign::TStrefa& zone, double cm, double length);
ZoneEdit EditZoneEnd(rcdesign::TStrefaList& zones, rcdesign::TStrefa& zone, double cm, double length);
// The spacing s typed in cm: taken from 2 to 50 cm.
ZoneEdit EditZoneSpacing(rcdesign::TStrefa& zone, double cm);
// The spacing so typed in cm: taken up to s.
ZoneEdit EditZoneSpacingSo(rcdesign::TStrefa& zone, double cm);
// The legs typed: rounded; the legs byte when it differs.
ZoneEdit EditZoneLegs(rcdesign::TStrefa& zone, double typed);

// Splits the zone at the cursor x (m): refused within one spacing of
// either end; the new zone after it from x to its end, with its kind and
// spacing and the other values of a new zone.
bool SplitZoneAt(rcdesign::TStrefaList& zones, rcdesign::TStrefa& zone, double x, double length);

struct StirrupTexts {
  std::string Cover;             // 202, mm (always)
  std::string Legs;              // 205
  std::string Start, End;        // 210, 211, cm
  std::string Spacing, SpacingSo;  // 220, 221, cm
  std::string Ras, Fs, Qs;       // 300 MPa, 301 cm², 302 kN/m
};
// Zone fields empty without a zone. d: the stirrup diameter, mm.
StirrupTexts StirrupTextsOf(const rcdesign::TStrefa* zone, double coverM, double length, double ras, double d,
                            int decimals);

// The diameters of combo 201: "3", "4,5", "5,5", "6" … "28".
std::string StirrupDiameterItem(int index);

}  // namespace concdesold
