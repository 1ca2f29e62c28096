#pragma once
// The shear check of the member, upper level: the default stirrup zones,
// fitting them to the member with their kinds and detailing limits, the
// bent-bar zones, the shear segments and the check of every segment for
// each force set, with the governing ratio over the member.
#include "concdes/checks/shear/shear_sections.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdes {

// Makes the default zones when the record has none (kinds by |VSd|
// against VRd1, split where V changes sign). Returns whether the
// computation was aborted (never, for now).
bool CreateDefaultZones(rcdesign::MemberContext& member, ShearCheck& check);

// The boundary of the next zone from x: the position x' (at most L) and
// whether the part before it needs shear reinforcement (VRd1 mode) or has
// a positive V (sign mode).
struct ZoneBoundary {
  double X = 0;
  bool Above = false;
};
ZoneBoundary NextZoneBoundary(const rcdesign::MemberContext& member, const ShearCheck& check, double x, bool vrd1Mode);

// End zones at the support faces, short zones removed, gaps closed, then
// every zone classified and detailed.
void AdjustZonesToMember(rcdesign::MemberContext& member, ShearCheck& check);
void ClassifyZone(const rcdesign::MemberContext& member, ShearCheck& check, rcdesign::TStrefa& zone);
void ApplyStirrupDetailingRules(const rcdesign::MemberContext& member, ShearCheck& check, rcdesign::TStrefa& zone);

// The bent-bar zones and the segments (cut at bent-bar zones, and into q
// parts where a segment is at least twice 1.5 times the zone's depth long).
void BuildShearSegments(rcdesign::MemberContext& member, ShearCheck& check);

struct SegmentReinforcement {
  double S2 = 0;
  double Asw2 = 0;
  double AswIncl = 0;
  double AswPerp = 0;
};
// Fills the bent-bar zone's mean angle.
SegmentReinforcement SegmentShearReinforcement(const rcdesign::MemberContext& member, const rcdesign::TStrefa* zone,
                                               BentBarZone* bends);

// No bend inside the segment fails to work for the sign of V at it.
// The bar bends up at its start (at its end): the bend's points are off
// the bar's end and apart.
bool StartBendIsBend(const rcdesign::TPretGlb& bar);
bool EndBendIsBend(const rcdesign::TPretGlb& bar);
bool SegmentBendsAct(const rcdesign::MemberContext& member, const ShearCheck& check, const TOdcinekSc& segment);
// The check of one segment for the force set in the sections' working forces.
void CheckForceSet(rcdesign::MemberContext& member, ShearCheck& check, TOdcinekSc& segment);
// CheckForceSet for the active set, or in envelope mode for each of the six
// sets, ending with the governing one.
void CheckAllCases(rcdesign::MemberContext& member, ShearCheck& check, TOdcinekSc& segment);

// The governing ratio over all segments; 1e20 for a capacity of 0 or less.
struct ShearUtilisationResult {
  double Ratio = 0;
  double X = 0;
  int Side = 0;
};
ShearUtilisationResult ShearUtilisation(const ShearCheck& check);

}  // namespace concdes
