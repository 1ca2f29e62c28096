/*
 * Keeps the model's active load set, the host and the slenderness in step.
 */
#include "rcdesign/checks/member/load_set_switch.h"

#include "platform/core/key_state.h"
#include "rcdesign/checks/member/design_host.h"
#include "rcdesign/checks/member/slenderness.h"

namespace rcdesign {

void SwitchLoadSet(MemberContext& member, DesignHost* host, const LoadSetPair& set) {
  member.Design.ActiveLoadSet = set;
  if (host != nullptr) {
    (void)PokeActiveLoadSet(*host, set);
    host->RequestBucklingData();
  }
  ComputeSlenderness(member);
}

bool AbortAsked(const YesNoQuestion& question) {
  // Without Escape the question is never shown, and an empty question counts as No.
  return platform::EscapePressed() && question && question(kMsgAbortQuestion);
}

}  // namespace rcdesign
