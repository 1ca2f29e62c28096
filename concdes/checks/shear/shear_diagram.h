#pragma once
// The shear-force diagram along the member view with the band beyond VRd1
// hatched (the active load set, or the envelope of all combinations with
// its end values), and a shear segment drawn across the member with its
// kind. World coordinates of the member view through the kernel's mapping.
#include "concdes/checks/shear/shear_sections.h"
#include "platform/core/dc.h"

namespace concdes {

// The member view's line width (device units) for the diagrams.
struct ShearDiagramStyle {
  double LineWidth = 1;
};

// Nothing without shear sections or with a negative colour.
void DrawShearDiagram(platform::Dc& dc, const rcdesign::MemberContext& member, const ShearCheck& check,
                      std::int64_t colour, int sign, double scale, const ShearDiagramStyle& style);
// The envelope over the combinations, followed with the active load set's
// shear force, with the non-zero end values of every interval labelled.
void DrawShearDiagramValues(platform::Dc& dc, const rcdesign::MemberContext& member, const ShearCheck& check,
                            std::int64_t colour, int sign, double scale, const ShearDiagramStyle& style);

// penScale: the member view's pen scale; zoom: its font zoom.
void DrawShearSegment(platform::Dc& dc, const rcdesign::MemberContext& member, const TOdcinekSc& segment, bool selected,
                      double penScale, double zoom);

}  // namespace concdes
