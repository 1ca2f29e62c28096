#pragma once
// The section model on the section window, the bar-layout window and the
// report pictures: the bars of a cross-section, the outline edge under
// edit, the line of bar centres, the force symbols, the bar labels and the
// compression zone. Section coordinates mm through the world mapping; the
// colours are the drawing options. Every routine gives the device its
// state back. XOR drawings made twice leave the picture as it was.
#include "platform/core/dc.h"
#include "rcdesign/model/design_context.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace rcdesign {

// The diameter sign of the bar labels (character 164 of the label font).
inline constexpr const char* kDiameterSign = "\u2300";
// The same sign in a metafile, whose texts are 8-bit: byte 0xD8 of a font
// with the ANSI character set, which every reader shows as "Ø" (the text
// names that byte by its cp1250 character).
inline constexpr const char* kMetafileDiameterSign = "\u0158";

// A bar: a circle of its diameter, solid in the text colour (hollow for the
// inclined legs, parts 3 and 5); a shadow bar (not present) is a circle of
// the background colour without outline, which erases what was there. A
// selected bar (negative diameter) is then marked with DrawBarXor.
void DrawBar(const TPretZbr& bar, platform::Dc& dc);
// The bar's circle in the highlight colour, XOR.
void DrawBarXor(const TPretZbr& bar, platform::Dc& dc);
// A placed bar not yet in a group (negative edge): outlined in the text
// colour, filled with the background; selected ones marked as above.
void DrawBarInSection(const TPretZbr& bar, platform::Dc& dc);
void DrawSectionBars(platform::Dc& dc, const TZCollection& bars);
// The outline edge (its vertex to the next) with a pen of `penWidth` in the
// highlight colour XOR the background colour, XOR; then the placed bars.
void DrawEdgeXor(const TEdge& edge, platform::Dc& dc, const OutlinePoints& points, int penWidth,
                 const TPretZbrList& newBars);
// The outer edges over `points` (the bar-centre line), dotted, not filled.
void DrawInsetOutlineDotted(platform::Dc& dc, const OutlinePoints& points, const TEdgeList& edges);

// The moment and shear arrows at the section's origin (a moment of 0
// collapses its arrow to a point), the point of the axial force (filled in
// compression) and the first-order load point.
void DrawForceSymbols(platform::Dc& dc, const SectionStateRec& state);

// The label of `count` bars of diameter d: "   3⌀16 ", or "  ⌀16 " for one.
std::string BarLabelText(int count, double diameter, const char* sign = kDiameterSign);
// The labels of the bars on each side of the section with leader lines.
// `measure` is the device texts are measured on; the same device as `dc`
// means the screen. Elsewhere (the report's metafiles) the labels are
// written in the ANSI character set with kMetafileDiameterSign.
void DrawBarLabels(platform::Dc& dc, const platform::Dc& measure, const framecalc::sections::TPrzekroj& section,
                   const TZCollection& bars);

// The compression zone of the last section solution (the context's
// ZoneSegments, its part at or beyond -εc1 darker) in shades of `colour`,
// and the point of the concrete resultant.
void DrawCompressionZone(platform::Dc& dc, const DesignContext& context, platform::Color colour,
                         const SectionStateRec& state);

}  // namespace rcdesign
