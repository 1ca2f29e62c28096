#pragma once
// The section model on the member view: the marks of the design sections,
// the bar groups along the member and the stirrup zones with their limits,
// dimension lines and stirrups. Member coordinates m through the world
// mapping (MemberAxis); the faces follow the sections at the bar's ends.
#include <vector>

#include "platform/core/dc.h"
#include "rcdesign/checks/member/member_context.h"

namespace rcdesign {

// The offsets (m) of the top and bottom faces from the axis at relative position p.
struct FaceOffsets {
  double Top = 0;
  double Bottom = 0;
};
FaceOffsets FaceOffsetsAt(const DesignContext& context, double p);

// A line across the member at each design section with ticks toward the
// side its forces are taken from.
void DrawDesignSectionMarks(platform::Dc& dc, const MemberContext& member);
// The group's polyline along the member; all groups with the bar pen.
void DrawBarAlongMember(platform::Dc& dc, const MemberContext& member, TPretGlb& group);
void DrawBarsAlongMember(platform::Dc& dc, const MemberContext& member);
// The picked group drawn again over the member in the highlight colour
// (XOR, so that it stands out on the bars' own lines); nothing for none.
void HighlightBarGroupAlongMember(platform::Dc& dc, const MemberContext& member, TPretGlb* group);
// The zone's limits as ticks out of both faces (black, then white inside).
void DrawZoneLimits(const TStrefa& zone, platform::Dc& dc, const MemberContext& member);
// The zone's dimension line below the member with its length in cm.
void DrawZoneLabels(const TStrefa& zone, platform::Dc& dc, const MemberContext& member);
// The positions of the zone's stirrups (m from the bar's start).
std::vector<double> ZoneStirrupPositions(const TStrefa& zone, double length);
// The stirrups between the bar lines at the zone's angle; none for a zero spacing.
void DrawZoneStirrups(const TStrefa& zone, platform::Dc& dc, const MemberContext& member);

}  // namespace rcdesign
