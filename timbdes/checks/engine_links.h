#pragma once
// What the timber check engine reaches outside itself: framecalc, for the
// exchanges of the combination search, and the joints at the bar's ends,
// whose kinds live in their own part of the program. Tests put fakes in
// their place.
#include <cstdint>

#include "timbdes/checks/check_results.h"
#include "timbdes/checks/design_state.h"

namespace timbdes {

class TCombinationHost {
 public:
  virtual ~TCombinationHost() = default;
  // Pokes the pair as "AktywneObc" (8 bytes); false when framecalc refused
  // it or cannot be reached.
  virtual bool PokeActiveGroups(const TLoadSetPair& pair) = 0;
  // Fetches the task and the bar's results again for the active groups.
  virtual bool FetchModel() = 0;
  // Posts message 1127 with wParam 0 and this lParam to framecalc's main window.
  virtual void PostModelChanged(std::intptr_t lParam) = 0;
};

// The joint of one end of the bar (its object is the design record's
// WezelA or WezelB).
class TJointChecks {
 public:
  virtual ~TJointChecks() = default;
  // Whether the joint's kind still fits the geometry at that end.
  virtual bool JointKindAllowed(const TDesignState& state, const TPolacz0& joint) = 0;
  virtual void BindToBar(TDesignState& state, TPolacz0& joint) = 0;
  // The forces at the bar end, for Calculate and Check.
  virtual void SetForces(TPolacz0& joint, const TSilyPunktu& forces) = 0;
  virtual void Calculate(TDesignState& state, TPolacz0& joint) = 0;
  // The joint's utilisation.
  virtual double Check(TDesignState& state, TPolacz0& joint) = 0;
};

}  // namespace timbdes
