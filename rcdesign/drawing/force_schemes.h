#pragma once
// How the section works after a design or a check: the strain diagram over
// the depth, the concrete stress block, the resultant forces as arrows, the
// steel resultant points and, in report pictures, the dimension lines;
// also the required bars placed in the section and, for round sections,
// the required layers marked. Section coordinates mm through the world
// mapping, drawn on top of the section drawing.
#include "platform/core/dc.h"
#include "rcdesign/checks/member/member_context.h"

namespace rcdesign {

// After the design: `lines` are the design lines (OutlineSegments).
// `reference` is the device texts are measured on; the same device as `dc`
// is the section window, another one a report picture (with the dimension
// lines).
void DrawSectionForcesDesign(platform::Dc& dc, const platform::Dc& reference, const MemberContext& member,
                             const SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                             const TOdcinekList& lines);
// After the check with the actual bars.
void DrawSectionForcesCheck(platform::Dc& dc, const platform::Dc& reference, const MemberContext& member,
                            const SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                            const TZCollection& bars);

// Round sections: the design lines of the required layers thick (NOT mode
// with `xorMode`, so that a second call takes them away) and the steel
// resultant points.
void DrawResultantPoints(platform::Dc& dc, const TOdcinekList& lines, const SectionStateRec& state, bool xorMode,
                         double textScale);
// Other shapes: the required bars of the selected diameter laid on the
// design lines into the context's NewBars, then drawn.
void PlaceRequiredBarsInSection(platform::Dc& dc, DesignContext& context, const SectionStateRec& state);

}  // namespace rcdesign
