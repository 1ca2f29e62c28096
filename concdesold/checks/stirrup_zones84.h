#pragma once
// The stirrup zones of the member: the shear along it against the crushing
// limit and the concrete limit Vconc, the default zones of a record that
// has none (from the crossings of the shear line with Vconc), and the
// tidying of the zones after the user's edits. Positions m (zones keep
// fractions of L), forces kN.
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

// The points where the shear is sampled: n + 1 a result segment (n = 16, or
// 8 for a bar of several segments), each evaluated on its own segment.
struct ShearGridPoint {
  double x = 0;
  int side = 1;    // of the bar's results: −1 at a segment's first point
  int index = 0;   // i of the segment's points
  double from = 0, to = 0;  // the segment
  int n = 16;
};
std::vector<ShearGridPoint> ShearGrid(const framecalc::model::TPretRec& rec);

// The limits (kN) at a point with axial force N (kN); mN by FloatSign.
struct ShearLimits {
  double crush = 0;
  double conc = 0;
};
ShearLimits ShearLimitsAt(const DesignContext& context, const rcdesign::ZelbetRecord& design, double x, double n);

struct StirrupCheck {
  bool crushOk = true;
  bool concreteOk = true;
};
StirrupCheck CheckStirrupZones(const DesignContext& context, const rcdesign::ZelbetRecord& design);

// Message 866 and no zones when the shear crushes the concrete anywhere;
// default zones only when the record has no zone list. Returns failed.
[[nodiscard]] bool DesignStirrupZones(const DesignContext& context, rcdesign::ZelbetRecord& design);

// The next place from `from` where the shear line crosses Vconc (L when
// none), and whether the stretch before it lies above the limit.
struct ShearLimitCrossing {
  double X = 0;
  bool Above = false;
};
[[nodiscard]] ShearLimitCrossing FindShearLimitCrossing(const DesignContext& context,
                                                        const rcdesign::ZelbetRecord& design, double from);

bool ZoneShorterThanSpacing(const rcdesign::TStrefa& zone, double length);
void ClassifyZone(const DesignContext& context, const rcdesign::ZelbetRecord& design, rcdesign::TStrefa& zone);
void CapZoneSpacing(const DesignContext& context, rcdesign::TStrefa& zone);
// Drops zones shorter than their spacing, closes gaps and overlaps towards
// the next zone, then classifies every zone and caps its spacing.
void RemoveEmptyZones(const DesignContext& context, rcdesign::ZelbetRecord& design);

// The recomputes of the check panels. The stirrup panel's returns true when
// the concrete alone does not carry the shear: StirrupsOn is then switched
// on and its check box stays disabled.
bool RecomputeStirrupPanel(const DesignContext& context, rcdesign::ZelbetRecord& design);
void RecomputeObliqueSectionPanel(DesignContext& context, const SectionStateRec84& rec, rcdesign::ZelbetRecord& design);
void RecomputeCrackPanel(const DesignContext& context, rcdesign::ZelbetRecord& design);

}  // namespace concdesold
