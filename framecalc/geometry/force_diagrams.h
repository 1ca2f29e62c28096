#pragma once
// Diagrams of one internal force of the current load case along the bars,
// drawn over the model, with the values at the ends of the result segments
// and at each bar's extremes; the default diagram scale; and the geometry,
// pens and label rule that the envelope diagrams share.
//
// Geometry along a bar with start (X1, Y1) and direction (c, s): the axis
// point P(x) = (X1 + x·c, Y1 + x·s), the left normal n = (-s, c) and, for a
// side factor k, a value v and a scale d (world units per unit of value),
// the diagram point Q(x, v) = P(x) + n·(k·v·d).
#include <cstdint>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "platform/core/dc.h"

namespace framecalc::geometry {

// Force kinds: 0 bending moment M, 1 shear force T, 2 axial force N.
inline constexpr int kForceM = 0;
inline constexpr int kForceT = 1;
inline constexpr int kForceN = 2;

// The result function of a kind; nullptr for any other kind (evaluates to 0).
model::TBarResultFunction ForceFunction(int kind);

// The larger of the x and y ranges of the model's nodes.
double ModelSize(const DrawingContext& ctx);

// The largest ordinate in the model a tenth of the model's size; 0 when the
// largest value is below 0.001.
double CalcForceDiagramScale(const DrawingContext& ctx, int kind);

// -1 for moments; -1 with global sides for bars pointing into 135°..315°;
// else +1.
int DiagramSideFactor(int kind, bool globalSides, double cosA, double sinA);

void DrawForceDiagrams(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int kind, bool globalSides,
                       double scale, bool showValues);
void DrawBarDiagram(DrawingContext& ctx, platform::Dc* device, int kind, int bar, platform::PenStyle penStyle,
                    platform::Color color, int side, double scale);
void DrawBarDiagramValues(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int kind, int side,
                          double scale, int bar);

// --- shared with the stress, displacement and envelope drawings

kernel::PointF AxisPoint(const DrawingContext& ctx, const model::TPretRec& bar, double x);
kernel::PointF DiagramPoint(const DrawingContext& ctx, const model::TPretRec& bar, double x, double v, int side,
                            double scale);
// The sampling step along a bar in world units.
double DiagramStep(const DrawingContext& ctx);
// The bar drawn over in the background colour: a bar the analysis switched off.
void WipeBar(DrawingContext& ctx, platform::Dc* device, const model::TPretRec& bar);
// The load interval of the walk over a bar's segments: the index (from 1)
// moves on by one when the segment ends beyond the interval.
const model::TObcPrzedzialRec& WalkInterval(const model::TPretRec& bar, std::size_t& index,
                                            const model::TPrzedzialRec& segment);
// The value label at x of a diagram with value v; nothing below 0.001. The
// caller has selected the label font into both devices.
void DrawDiagramLabel(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const model::TPretRec& bar,
                      double x, double v, int side, double scale);

// The label fonts, alignment and colours of the diagram values, put back
// (all but the alignment and background) when it goes.
class DiagramLabelSetup {
 public:
  DiagramLabelSetup(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure);
  ~DiagramLabelSetup();
  DiagramLabelSetup(const DiagramLabelSetup&) = delete;
  DiagramLabelSetup& operator=(const DiagramLabelSetup&) = delete;

 private:
  FontPair fonts_;
  platform::Dc& dc_;
  platform::Color oldText_;
};

// The two pens of a diagram: thin (1u) and thick (twice as wide); the
// outline is the thick one with hatching on, the thin one without.
struct DiagramPens {
  platform::Pen Thin;
  platform::Pen Thick;
  platform::Pen Outline;
  bool Hatching = false;
};
DiagramPens MakeDiagramPens(const DrawingContext& ctx, platform::PenStyle style, platform::Color color);

}  // namespace framecalc::geometry
