/*
 * Builds the shear and serviceability lists a panel works on, each step only when its result is
 * absent, so repeated calls are cheap. Shear runs in a fixed order: sections, the longitudinal
 * forces on request, then the segments with their checks. EnsurePanelLists maps a panel index to
 * these steps.
 */
#include "concdes/dialog/panels/check_lists.h"

#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/longitudinal_forces.h"
#include "concdes/checks/shear/shear_zones.h"

namespace concdes {

using rcdesign::DesignHost;
using rcdesign::MemberContext;
using rcdesign::YesNoQuestion;

void EnsureShearLists(MemberContext& member, ShearCheck& check, bool tension, DesignHost* host,
                      const YesNoQuestion& question) {
  if (!check.Sections) {
    BuildShearSections(member, check);
    ComputeShearAlongMember(member, check);
  }
  if (tension && !check.LongitudinalForcesComputed) ComputeLongitudinalForces(member, check, host, question);
  if (!check.Segments) {
    // Zones must exist and fit the member before the segments are cut from them.
    if (!member.Record.StirrupZones) static_cast<void>(CreateDefaultZones(member, check));
    AdjustZonesToMember(member, check);
    BuildShearSegments(member, check);
    if (check.Segments)
      for (auto& segment : *check.Segments) CheckAllCases(member, check, *segment);
  }
}

void EnsureServiceLists(MemberContext& member, ServiceCheck& check) {
  if (check.Stations) return;
  check.StatusTextId = 0;
  BuildDeflectionStations(member, check);
  ComputeStiffnessAlongMember(member, check);
}

void EnsurePanelLists(int index, MemberContext& member, ShearCheck& shear, ServiceCheck& service, DesignHost* host,
                      const YesNoQuestion& question) {
  constexpr int kStirrups = 6;
  constexpr int kTension = 8;
  constexpr int kCracks = 9;
  constexpr int kDeflection = 10;
  if (index < kStirrups || index > kDeflection) return;
  EnsureShearLists(member, shear, index == kTension, host, question);
  // Panels 9 and 10 get the shear lists as well, since EnsureShearLists has already run for the
  // whole range 6 to 10.
  if (index >= kCracks) EnsureServiceLists(member, service);
}

}  // namespace concdes
