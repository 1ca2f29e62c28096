#pragma once
// Oblique sections of the shear check: a crack across the member over the
// horizontal projection c from x0, the stirrups and bent bars it crosses
// and the capacity R = (|M| − |Ms| − |Mo|)/(hB − |ec|)·tT + Qsb + Qo it
// gives. The search places sections at the zone ends and beside the bends
// of the bar groups, and splits them at concentrated loads. Positions m,
// forces kN, moments kNm.
#include <memory>
#include <vector>

#include "platform/core/dc.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

struct DesignContext;
struct SectionStateRec84;

class TPrzekUkos {
 public:
  TPrzekUkos(double x0, double c, double qs, double q) : x0(x0), c(c), qs(qs), Q(q) {}

  // M and xM (the end moment of larger magnitude), tC or tT from the slope
  // t of the member depth, and the depths at both ends of the projection.
  void SetMomentAndDepths(const DesignContext& context, const rcdesign::ZelbetRecord& design, double t);
  // Takes the zone with the weakest stirrups that the projection crosses
  // by more than a spacing at either end.
  void FindWeakestZone(const DesignContext& context, const rcdesign::ZelbetRecord& design);

  double x0 = 0;
  double c = 0;
  double qs = 0;   // kN/m
  double Q = 0;    // kN
  double Nsw = 0;  // kN
  double hA = 0, bA = 0;
  double hB = 0, bB = 0;
  double ec = 0;
  double M = 0;
  double xM = 0;
  double tC = 0;
  double tT = 0;
  double mN = 0;
  double Qsb = 0;
  double Qo = 0;
  double Ms = 0;
  double Mo = 0;
  std::uint8_t atLoad = 0;
  const rcdesign::TStrefa* zone = nullptr;  // not owned

  // R of the capacity condition |Q| < R.
  double Capacity() const;
};

using TPrzekUkosList = std::vector<std::unique_ptr<TPrzekUkos>>;

// k of the oblique sections by the record's DirectSupport 0..2 (texts 867
// to 869 of the panel's list).
inline constexpr int kTextDirectSupportFirst = 867;
double ObliqueSectionFactor(const rcdesign::ZelbetRecord& design);
const char* DirectSupportText(int index);

// Rebuilds the context's list of oblique sections.
void FindCriticalObliqueSection(DesignContext& context, const SectionStateRec84& rec, rcdesign::ZelbetRecord& design);
// M, xM, ec, the depths, mN, Qsb, Qo, Ms and Mo of one section.
void ComputeStirrupShear(DesignContext& context, TPrzekUkos& section, const SectionStateRec84& rec,
                         rcdesign::ZelbetRecord& design);
// Whether the bend of `group` at end `which` (1, 2 start; 3, 4 end) works
// for a shear of the sign of v.
bool BentBarResists(const DesignContext& context, const rcdesign::TPretGlb& group, int which, double v);

// The section's line across the member view, from the lower face at x0 to
// the upper face at x0 + c; nothing while printing.
void DrawObliqueSection(const DesignContext& context, const TPrzekUkos& section, platform::Dc& dc, bool highlighted,
                        bool printing);

}  // namespace concdesold
