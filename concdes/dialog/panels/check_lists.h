#pragma once
// The member-check lists the panels 6 to 10, their searches, the member
// view and the report read: built when missing, since any change of the
// design data frees them.
#include "concdes/checks/member/crack_check.h"
#include "concdes/checks/shear/shear_sections.h"
#include "rcdesign/checks/member/load_set_switch.h"
#include "rcdesign/checks/member/member_context.h"

namespace rcdesign {
class DesignHost;
}

namespace concdes {

// The shear sections and segments (default zones when the record has none,
// checked in all cases); with `tension` the longitudinal forces too, which
// in envelope mode poke the combinations to `host` and ask `question`.
void EnsureShearLists(rcdesign::MemberContext& member, ShearCheck& check, bool tension, rcdesign::DesignHost* host,
                      const rcdesign::YesNoQuestion& question);

// The deflection stations with their stiffness.
void EnsureServiceLists(rcdesign::MemberContext& member, ServiceCheck& check);

// The lists panel `index` works on (nothing for the panels 0 to 5 and 11).
void EnsurePanelLists(int index, rcdesign::MemberContext& member, ShearCheck& shear, ServiceCheck& service,
                      rcdesign::DesignHost* host, const rcdesign::YesNoQuestion& question);

}  // namespace concdes
