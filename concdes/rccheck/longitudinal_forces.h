#pragma once
// The forces in the top and bottom longitudinal bars at every shear
// section from bending with axial force, in envelope mode over every load
// combination of the member (framecalc switched to each by "AktywneObc"),
// and their envelopes over the runs of equal moment sign, which limit the
// tensile force with the shear shift.
#include <functional>

#include "concdes/rcshear/shear_sections.h"

namespace concdes {

class DesignHost;

inline constexpr int kMsgAbortQuestion = 951;
inline constexpr const char* kTextAbortQuestion = "Przerwać obliczenia ?";

// A yes/no question (question icon, the application's title) over the
// active window with a text of the string table; true for Yes.
using YesNoQuestion = std::function<bool(int textId)>;

// Requires the shear sections. In envelope mode the sweep pokes each
// combination to `host` and asks `question` when Escape was pressed.
void ComputeLongitudinalForces(MemberContext& member, ShearCheck& check, DesignHost* host,
                               const YesNoQuestion& question);

}  // namespace concdes
