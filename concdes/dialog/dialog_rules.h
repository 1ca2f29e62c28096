#pragma once
// Rules of the design dialog's refresh and commands, free of widgets: the
// cursor step, whether the section under the cursor carries forces worth a
// design, the force the member view shows, the support edges typed in cm,
// and the design section under the cursor.
#include <string>

#include "rcdesign/model/design_context.h"

namespace concdes {

// A tenth of the bar, its length first rounded to whole centimetres.
double CursorStep(double length);

// The forces count as present when the in-plane magnification is positive
// (and the perpendicular one too when the member has a perpendicular
// moment) and one of N, Mx, My shows at the display's precision.
bool ForcesPresent(const rcdesign::SectionStateRec& state, int decimals);

// The force the member view shows on a panel: the axial force when both
// extreme moments of the member round to 0 at the display's precision,
// else the one chosen.
int ShownForceOnPanel(int shownForce, double maxMoment, double minMoment, int decimals);

// A support edge typed in cm: its absolute value in m.
double SupportEdgeFromText(const std::string& text);
// The edit's upper limit in cm: a fifth of the bar.
inline double SupportEdgeLimit(double length) { return length * 100 / 5; }
// The stored edge changes only when the typed one differs by more than 1e-5 m.
bool SupportEdgeChanged(double stored, double typed);

// The design section at relative position p whose forces are taken from
// `side` (-1 right of p, +1 left of it); null when there is none.
rcdesign::TPrzekWym* FindDesignSectionAt(rcdesign::TPCollection& sections, double p, int side);
// The same, made when missing (positions outside 0..1 make none).
rcdesign::TPrzekWym* DesignSectionAt(rcdesign::TPCollection& sections, double p, int side);

}  // namespace concdes
