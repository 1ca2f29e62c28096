#pragma once
// Member-level routines of the shear and crack checks: the depth and shear
// width of the member at a position (haunched members too), the distance of
// the concrete compression resultant from the compressed edge, the worst
// oblique section for the design dialog's search, and the shear diagram
// with the part above the concrete shear limit marked. Positions m, forces
// kN, depths m.
#include <cstdint>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "platform/core/dc.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

// Texts of the messages the checks raise in message boxes.
inline constexpr int kTextNoIterationSolution = 803;
inline constexpr int kTextChangeSectionOrConcrete = 866;
inline constexpr int kTextNoTensionSteel = 875;
const char* CheckMessageText(int textId);
// Shows a check message (error icon) in the application's message box.
void NotifyCheckMessage(int textId);

struct SectionDepth {
  double h = 0;  // m
  double b = 0;  // m, the width of a box, else the web thickness
};
// Straight-line interpolation between the first profiles of the member's
// start and end sections (extrapolated outside 0..L); a start profile
// turned by other than 0 or ±180 degrees exchanges h and b.
SectionDepth SectionDepthAt(const DesignContext& context, double x);

// mN = 1 − 0.2·N′/(Rbz·b·h0) under tension (N′ in MN), else 1; never below 0.2.
double AxialFactor(double nMN, bool tension, double rbz, double b, double h0);
// The concrete shear limit Vb (kN) at x: N taken on the segment of `side`.
double ConcreteShearLimit(const DesignContext& context, const rcdesign::ZelbetRecord& design, int side, double x);

// The distance (m) of the concrete compression resultant from the compressed
// edge of the section at relative position xRel under its bending moments
// alone; 0 when the capacity iteration failed. rec is copied.
double CompressionEdgeDistance(DesignContext& context, const SectionStateRec84& rec, rcdesign::ZelbetRecord& design,
                               double xRel);

// The oblique section of the context's list with the largest |Q|/R: ratio 0
// and side 1 when none (x then unchanged), else x its middle.
void WorstObliqueSection(DesignContext& context, double& x, double& ratio, int& side, const SectionStateRec84& rec,
                         rcdesign::ZelbetRecord& design);

// The shear diagram of the member on the current world mapping: thick
// outline, thin line along the limit Vb with a tick a sampling step where
// |V| is above it, then the extreme and end values. Nothing for a negative
// colour.
void DrawMemberDiagram(platform::Dc& dc, const DesignContext& context, const rcdesign::ZelbetRecord& design,
                       std::int64_t colour, int sign, double scale);

}  // namespace concdesold
