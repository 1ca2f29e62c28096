#pragma once
// The step that every sweep over the member's load combinations repeats:
// make a combination the active load set, poke it to framecalc
// ("AktywneObc"), request the bar's data again and recompute the
// slenderness for it; and the question that ends a sweep when Escape was
// pressed.
#include <functional>

#include "rcdesign/checks/member/member_context.h"

namespace rcdesign {

class DesignHost;

inline constexpr int kMsgAbortQuestion = 951;
inline constexpr const char* kTextAbortQuestion = "Przerwać obliczenia ?";

// A yes/no question (question icon, the application's title) over the
// active window with a text of the string table; true for Yes.
using YesNoQuestion = std::function<bool(int textId)>;

// `set` becomes the active load set; with a host it is poked and the bar's
// data requested again; then the slenderness into member.State.
void SwitchLoadSet(MemberContext& member, DesignHost* host, const LoadSetPair& set);

// Escape went down since the last poll and the user answered Yes to 951.
bool AbortAsked(const YesNoQuestion& question);

}  // namespace rcdesign
