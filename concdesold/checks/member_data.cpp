/*
 * Prepares what a whole member needs before its sections are checked, then runs and caches the
 * section computations. RecalcDesignData goes first: it fills the strengths, static
 * eccentricities, slenderness flags, accidental eccentricities and, for a compressed bar, the
 * magnification factors. The run functions copy that state, pass the copy through RunOn and keep a
 * successful outcome in the design section; the searches call them over all design sections. A
 * cached block is returned without looking at the inputs again, so a change of forces, bars or
 * strengths has to be followed by the matching reset.
 */
#include "concdesold/checks/member_data.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "concdesold/checks/capacity_check84.h"
#include "concdesold/checks/reinforcement_lines84.h"
#include "concdesold/checks/required_reinforcement84.h"
#include "concdesold/checks/span_loads.h"
#include "concdesold/checks/strengths.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/member/slenderness.h"

namespace concdesold {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

namespace {

// Eccentricity that marks bending without axial force.
constexpr double kPureBending84 = 1e10;
constexpr double kLeastAccidental84 = 0.01;  // m

double InPlaneMomentAt(const fm::TModelTables& task, int bar, int side, double x) {
  return -fm::BarValueAt(task, fm::BarMomentAt, bar, side, x);
}

// The section's outline and bars at a design section, in lists of the run's own.
struct RunSection {
  rcdesign::OutlinePoints Vertices{};
  rcdesign::TEdgeList Edges;
  rcdesign::SectionSlot Slot;
  TZCollection Bars;
};

// Rebuilds outline, edges and bars for this one section and runs ComputeSectionAtX on local before
// the solver reads it. position is a fraction of the bar length: 0.25 on a 6 m bar is x = 1.5 m.
// False comes from an empty solver, a missing section or the solver itself, and the callers then
// cache nothing.
bool RunOn(DesignContext& context, int bar, const TPrzekWym& section, rcdesign::ZelbetRecord& design,
           SectionStateRec84& local, const SectionComputation84& computation) {
  if (!computation) return false;
  // Ties the wait cursor to the scope, so that the early return for a missing section switches it
  // off too.
  struct Hourglass {
    explicit Hourglass(const std::function<void(bool)>& show) : show_(show) {
      if (show_) show_(true);
    }
    ~Hourglass() {
      if (show_) show_(false);
    }
    const std::function<void(bool)>& show_;
  } hourglass(context.WaitCursor);
  RunSection run;
  BuildSectionEdges(context, run.Vertices, run.Edges, run.Slot, section.position);
  if (run.Slot.Section == nullptr) return false;
  BuildBarCollection(context, design, run.Vertices, run.Edges, *run.Slot.Section, run.Bars, section.position);
  const double length = context.TaskBar(bar).Length;
  ComputeSectionAtX(context, bar, section.side, *run.Slot.Section, section.position * length, design, run.Bars, local);
  return computation(context, design, *run.Slot.Section, local, run.Vertices, run.Edges, run.Bars);
}

// The comparison is strict, so of equal results the first section in the list wins, and a failed
// run, which returns 0, can't become the governing one.
template <typename Run>
void FindWorst(DesignContext& context, double& x, double& value, int& side, Run run) {
  value = 0;
  side = 1;
  const double length = context.MemberBar().Length;
  for (auto& section : context.DesignSections) {
    const double r = run(*section);
    if (r > value) {
      value = r;
      x = section->position * length;
      side = section->side;
    }
  }
}

}  // namespace

// The relative eccentricity r has two floors: 0.05, and a value that falls with slenderness and
// concrete strength. With e0 = 0.05, h = 0.5, l0 = 5 and RbUsed = 11.5, e0/h is 0.1 but the second
// floor is 0.5 − 0.01·(10 + 11.5) = 0.285, so 0.285 is used. A larger r or k lowers the concrete
// term only. h and l0 must not be zero.
double CriticalForce(const CriticalForceData& data, double ia, double ib, double h, double e0, double l0) {
  double r = std::max(e0 / h, 0.05);
  const double least = 0.5 - 0.01 * (l0 / h + data.RbUsed);
  if (least > r) r = least;
  return (data.Eb / (l0 * l0)) * 6400 * ((ib / data.k) * (0.11 / (0.1 + r) + 0.1) + data.Es * ia / data.Eb);
}

// Forces and moments are rounded to the displayed decimals before their signs are taken, so one
// that shows as zero counts as absent. An unbraced plane uses the largest moment over |Nmin|; a
// braced one uses the middle third when the span is loaded and weighted end moments otherwise.
void StaticEccentricities(DesignContext& context, rcdesign::ZelbetRecord& design, SectionStateRec84& rec) {
  const int bar = context.Bar;
  const int decimals = context.DisplayDecimals;
  const fm::TModelTables& task = context.Task();
  const double length = task.Bar(bar).Length;
  rec.es1 = rec.es2 = 0;
  rec.Nmin = rcdesign::RoundToDisplay(fm::BarMinOf(task, fm::BarAxialAt, bar).Value, decimals);
  {
    rcdesign::SectionStateRec scratch;
    rcdesign::MemberContext member(context.Shared, design, scratch);
    member.Bar = bar;
    rcdesign::MaxMomentsAlongBar(member, rec.Mmax1, rec.Mmax2);
  }
  rec.Mmax1 = rcdesign::RoundToDisplay(rec.Mmax1, decimals);
  rec.Mmax2 = rcdesign::RoundToDisplay(rec.Mmax2, decimals);
  rec.compressed = FloatSign(rec.Nmin) < 0 ? 1 : 0;
  rec.tensioned = FloatSign(rec.Nmin) > 0 ? 1 : 0;
  rec.bent1 = FloatSign(rec.Mmax1) != 0 ? 1 : 0;
  rec.bent2 = FloatSign(rec.Mmax2) != 0 ? 1 : 0;
  if (FloatSign(rec.Nmin) == 0) {
    // M/N has no value without axial force, hence the marker. Such a member isn't flagged
    // compressed, so RecalcDesignData returns before the marker could reach CriticalForce.
    if (rec.bent1 != 0) rec.es1 = kPureBending84;
    if (rec.bent2 != 0) rec.es2 = kPureBending84;
    return;
  }
  const double nmin = rec.Nmin;
  if (rec.Mmax1 != 0) {
    double ma = InPlaneMomentAt(task, bar, -1, 0);
    double mb = InPlaneMomentAt(task, bar, 1, length);
    if (std::abs(mb) > std::abs(ma)) std::swap(ma, mb);
    if (rcdesign::IsBracedPlane(design.SwayFactorIn)) {
      if (HasSpanLoads(context.TaskBar(bar), context.Shared.ActiveLoadSet.Id1)) {
        rcdesign::MiddleThirdEccentricity([&](double x) { return InPlaneMomentAt(task, bar, 1, x); }, length, nmin,
                                          rec.es1, rec.Mmax1);
      } else if (FloatSign(ma) != 0) {
        // ma is the larger end moment in magnitude after the swap, and both keep their signs. With
        // ma = 80 and mb = −60 the weighted sum is 48 − 24 = 24, below the floor 0.4·80 = 32, so
        // 32 kNm is taken; Nmin = −400 kN then gives es1 = 0.08 m.
        rec.Mmax1 = std::max(std::abs(0.6 * ma + 0.4 * mb), std::abs(0.4 * ma));
        rec.es1 = rec.Mmax1 / std::abs(nmin);
      }
    } else {
      rec.es1 = std::abs(rec.Mmax1 / nmin);
      rec.Mmax1 = std::abs(rec.Mmax1);
    }
  }
  if (rec.Mmax2 != 0) {
    double ma = rcdesign::PerpendicularMomentAt(design, length, 0);
    double mb = rcdesign::PerpendicularMomentAt(design, length, length);
    if (std::abs(mb) > std::abs(ma)) std::swap(ma, mb);
    if (rcdesign::IsBracedPlane(design.SwayFactorOut)) {
      if (FloatSign(design.LoadQ) != 0) {
        rcdesign::MiddleThirdEccentricity([&](double x) { return rcdesign::PerpendicularMomentAt(design, length, x); },
                                          length, nmin, rec.es2, rec.Mmax2);
      } else if (FloatSign(ma) != 0) {
        rec.es2 = std::max(std::abs((0.6 * ma + 0.4 * mb) / nmin), std::abs(0.4 * ma / nmin));
      }
    } else {
      rec.es2 = std::abs(rec.Mmax2 / nmin);
      rec.Mmax2 = std::abs(rec.Mmax2);
    }
  }
}

// Works on the record itself, so the entered values are replaced and a later call starts from the
// results. slender2 must already be set, since it decides whether the out-of-plane value is kept
// or becomes 0.
void AccidentalEccentricities(const DesignContext& context, rcdesign::ZelbetRecord& design,
                              const SectionStateRec84& rec, double h, double b) {
  const double length = context.MemberBar().Length;
  const double storeys = std::max<int>(design.StoreyCount, 1);
  double e1 = std::max(design.AddEccentricityY, h / 30);
  double e2 = std::max(design.AddEccentricityX, b / 30);
  e1 = std::max(e1, rcdesign::IsBracedPlane(design.SwayFactorIn) ? length / 600 : (1 / storeys + 1) * length / 600);
  e2 = std::max(e2, rcdesign::IsBracedPlane(design.SwayFactorOut) ? length / 600 : (1 / storeys + 1) * length / 600);
  // The cap comes before the 0.01 m floor, so the floor wins on bars shorter than 1 m. An unbraced
  // 6 m bar with h = 0.5 m, 3 storeys and no entered value has h/30 = 0.0167 and (1/3 + 1)·6/600 =
  // 0.0133; both are under the cap of 0.06, so 0.0167 m remains.
  e1 = std::min(e1, length / 100);
  e2 = std::min(e2, length / 100);
  design.AddEccentricityY = std::max(e1, kLeastAccidental84);
  design.AddEccentricityX =
      (rec.slender2 != 0 && design.SlendernessOutOfPlane != 0) ? std::max(e2, kLeastAccidental84) : 0;
}

MemberRunSolvers84 SectionSolvers84() {
  MemberRunSolvers84 solvers;
  solvers.CheckSectionCapacity =
      [](DesignContext& context, rcdesign::ZelbetRecord& /*design*/, const framecalc::sections::TPrzekroj& section,
         SectionStateRec84& rec, const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
         const TZCollection& bars) { return CheckSectionCapacity(context, section, vertices, edges, bars, rec); };
  solvers.DesignSectionReinforcement =
      [](DesignContext& context, rcdesign::ZelbetRecord& /*design*/, const framecalc::sections::TPrzekroj& section,
         SectionStateRec84& rec, const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
         const TZCollection& bars) { return DesignSectionReinforcement(context, section, vertices, edges, bars, rec); };
  solvers.BuildReinforcementLines = [](DesignContext& context, const rcdesign::OutlinePoints& vertices,
                                       const rcdesign::TEdgeList& edges, const SectionStateRec84& rec, bool round) {
    BuildDesignReinforcementLines(context, vertices, edges, rec, round, context.Shared.OutlineSegments);
  };
  return solvers;
}

// context.Bar is set first because StaticEccentricities reads the bar from there. A missing
// section at mid-length ends the work after the static eccentricities, and a member without
// compression ends it after the accidental ones; in both cases eta1 and eta2 stay 1.
void RecalcDesignData(DesignContext& context, int bar, rcdesign::ZelbetRecord& design, SectionStateRec84& rec,
                      const MemberRunSolvers84& solvers) {
  context.Bar = bar;
  rec.KsiGr = ComputeKsiGr(design, context);
  context.Eb = Concrete84(design, context).FE;
  // Assumed steel ratios count as reinforcement even without a bar group. The flag selects the
  // slenderness limits and the concrete strength in RbUsed together.
  const bool reinforced =
      !design.BarGroups.empty() ||
      FloatSign(context.Options.InitialRatioTension + context.Options.InitialRatioCompression) != 0;
  const double slendernessLimit = reinforced ? kSlendernessLimit84 : kPlainSlendernessLimit84;
  const double depthLimit = reinforced ? kDepthLimit84 : kPlainDepthLimit84;
  rec.RbUsed = reinforced ? BetonRb(design, context) : BetonRbb(design, context);
  rec.Ra = StalRa(design, context);
  rec.Rbbz = BetonRbbz(design, context);
  rec.Rb = BetonRb(design, context);
  StaticEccentricities(context, design, rec);
  rec.eta1 = 1;
  rec.eta2 = 1;

  rcdesign::OutlinePoints vertices{};
  rcdesign::TEdgeList edges;
  rcdesign::SectionSlot slot;
  BuildSectionEdges(context, vertices, edges, slot, 0.5);
  if (slot.Section == nullptr) return;
  const fs::TPrzekroj& section = *slot.Section;

  double l0x = 0;
  double l0y = 0;
  if (design.BucklingMethod != 0) {
    l0x = design.BucklingCoefIn * design.ColumnLengthIn;
    l0y = design.BucklingCoefOut * design.ColumnLengthOut;
  } else {
    l0x = design.BucklingCoefIn * design.CarriedFactor1 * design.ColumnLengthIn;
    l0y = design.BucklingCoefOut * design.CarriedFactor2 * design.ColumnLengthOut;
  }
  const double h = std::abs(section.MaxY - section.MinY) / 1000;
  const double b = std::abs(section.MaxX - section.MinX) / 1000;
  // Jx in cm⁴ over Area in cm² gives a radius in cm; the division turns it into metres to match
  // l0x.
  const double ix = std::sqrt(section.Jx / section.Area) / 100;
  const double iy = std::sqrt(section.Jy / section.Area) / 100;
  rec.slender1 = (l0x / ix > slendernessLimit || l0x / h > depthLimit) ? 1 : 0;
  rec.slender2 = (l0y / iy > slendernessLimit || l0y / b > depthLimit) ? 1 : 0;
  AccidentalEccentricities(context, design, rec, h, b);
  if (rec.compressed == 0) return;

  const double length = context.TaskBar(bar).Length;
  // Read again without rounding: the rounded value served the flags and eccentricities, while the
  // magnification uses the exact force.
  rec.Nmin = fm::BarMinOf(context.Task(), fm::BarAxialAt, bar).Value;
  const double k = 1 + 0.5 * design.LongTermRatio * design.CreepCoefficient;
  TZCollection bars;
  BuildBarCollection(context, design, vertices, edges, section, bars, 0.5);
  rec.Iax = 0;
  rec.Iay = 0;
  bool anyBar = false;
  for (const auto& b84 : bars) {
    if (b84->Present == 0) continue;
    anyBar = true;
    const double d2 = b84->Diameter * b84->Diameter;
    // Area times squared distance, turned from mm⁴ into m⁴, with the bar's own inertia left out. A
    // 20 mm bar at y = 200 mm adds 314.2 · 40000 = 1.257e7 mm⁴, or 1.257e-5 m⁴.
    rec.Iax += framecalc::kernel::kPi / (4 * 1e12) * d2 * b84->Centre.y * b84->Centre.y;
    rec.Iay += framecalc::kernel::kPi / (4 * 1e12) * d2 * b84->Centre.x * b84->Centre.x;
  }
  if (!anyBar) {
    // The assumed ratios spread evenly over the reinforcement lines of the
    // forces at mid-length.
    SectionStateRec84 scratch = rec;
    {
      rcdesign::SectionStateRec forces;
      rcdesign::MemberContext member(context.Shared, design, forces);
      member.Bar = bar;
      rcdesign::PerpendicularForcesAt(member, 1, section, forces, length / 2);
      scratch.N = forces.ForceN;
      scratch.Mx = forces.ForceM1;
      scratch.My = forces.ForceM2;
    }
    scratch.NDes = 1000 * rec.N;
    scratch.MxDes = 1e6 * rec.Mx;
    scratch.MyDes = 1e6 * rec.My;
    const double rho = (context.Options.InitialRatioTension + context.Options.InitialRatioCompression) * 100 *
                       section.Area;
    const bool round = !section.Profiles.empty() && section.Profiles.front()->FKsztalt == 'R';
    rcdesign::TOdcinekList& lines = context.Shared.OutlineSegments;
    // This is the shared drawing list, so segments left from earlier work would count in total and
    // thin out the steel per length.
    lines.clear();
    if (solvers.BuildReinforcementLines) solvers.BuildReinforcementLines(context, vertices, edges, scratch, round);
    double total = 0;
    for (const auto& s : lines) total += std::hypot(s->X2 - s->X1, s->Y2 - s->Y1);
    if (total > 0) {
      const double perLength = rho / total;
      for (const auto& s : lines) {
        const double l = std::hypot(s->X2 - s->X1, s->Y2 - s->Y1);
        const double mx = (s->X1 + s->X2) / 2;
        const double my = (s->Y1 + s->Y2) / 2;
        const double dx = s->X2 - s->X1;
        const double dy = s->Y2 - s->Y1;
        // A segment counts as a thin strip: its area at the midpoint's distance, plus its own
        // spread. A horizontal line has dy = 0 and adds no spread to Iax, but its dx²/12 enters
        // Iay.
        rec.Iax += perLength * l * (my * my + dy * dy / 12) / 1e12;
        rec.Iay += perLength * l * (mx * mx + dx * dx / 12) / 1e12;
      }
    }
    context.Shared.ZoneSegments.clear();
  }
  rec.Ibx = section.Jx / 1e8;
  rec.Iby = section.Jy / 1e8;
  const CriticalForceData data{context.Eb, kEs, rec.RbUsed, k};
  // The in-plane figures pair the Y eccentricity with h and l0x, the out-of-plane ones the X
  // eccentricity with b and l0y. The accidental parts come from the record, so
  // AccidentalEccentricities must have run.
  rec.Nkr1 = CriticalForce(data, rec.Iax, rec.Ibx, h, design.AddEccentricityY + rec.es1, l0x);
  // |Nmin| = 500 kN against Nkr1 = 2500 kN gives 1/(1 − 0.2) = 1.25.
  rec.eta1 = 1 / (1 - std::abs(rec.Nmin) / rec.Nkr1);
  rec.Nkr2 = CriticalForce(data, rec.Iay, rec.Iby, b, design.AddEccentricityX + rec.es2, l0y);
  rec.eta2 = 1 / (1 - std::abs(rec.Nmin) / rec.Nkr2);
}

// Solves on a copy, so rec serves the next section unchanged. A failed run stores nothing and is
// tried again on the next call. The block holds kNm and kN, converted from N·mm and N, with the
// sign of the moment turned. A lambda of 1.25 is returned as 0.8.
double RunCapacityCheck(DesignContext& context, int bar, TPrzekWym& section, rcdesign::ZelbetRecord& design,
                        const SectionStateRec84& rec, const MemberRunSolvers84& solvers) {
  if (!section.capacityResult) {
    SectionStateRec84 local = rec;
    if (RunOn(context, bar, section, design, local, solvers.CheckSectionCapacity)) {
      auto block = std::make_unique<CapacityResultBlock>();
      block->lambda = local.lambda;
      block->M = -local.MxDes / 1e6;
      block->N = local.NDes / 1000;
      block->plane = local.plane;
      block->state = local.state;
      section.capacityResult = std::move(block);
    }
  }
  return section.capacityResult ? 1 / section.capacityResult->lambda : 0;
}

// Caches in the same way as the capacity run. Each side takes the larger of its minimum and
// computed area: FaMin 3, FaReq 5, FacMin 3 and FacReq 0 give 5 + 3 = 8 cm².
double RunReinforcementDesign(DesignContext& context, int bar, TPrzekWym& section, rcdesign::ZelbetRecord& design,
                              const SectionStateRec84& rec, const MemberRunSolvers84& solvers) {
  if (!section.designResult) {
    SectionStateRec84 local = rec;
    if (RunOn(context, bar, section, design, local, solvers.DesignSectionReinforcement)) {
      auto block = std::make_unique<DesignResultBlock>();
      block->plane = local.plane;
      block->lambda = local.lambda;
      block->FaDes = local.FaDes;
      block->FacDes = local.FacDes;
      block->requiredTension = std::max(local.FaMin, local.FaReq);
      block->requiredCompression = std::max(local.FacMin, local.FacReq);
      block->Fa = local.Fa;
      block->Fac = local.Fac;
      block->state = local.state;
      section.designResult = std::move(block);
    }
  }
  return section.designResult ? section.designResult->requiredTension + section.designResult->requiredCompression
                              : 0;
}

bool TakeStoredDesign(DesignContext& context, const TPrzekWym& designSection, const fs::TPrzekroj& section,
                      const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                      const rcdesign::TZCollection& bars, SectionStateRec84& rec) {
  const DesignResultBlock* stored = designSection.designResult.get();
  if (stored == nullptr) return false;
  rec.lambda = stored->lambda;
  rec.FaDes = stored->FaDes;
  rec.FacDes = stored->FacDes;
  rec.state = stored->state;
  const bool round = !section.Profiles.empty() && section.Profiles.front()->FKsztalt == 'R';
  // The stored figures are put into rec before this call receives it with the stored plane. The
  // block itself isn't changed, so the same design can be taken again.
  ComputeRequiredReinforcement(context, section, stored->plane, rec, vertices, round, bars, edges);
  return true;
}

void FindWorstDesignSection(DesignContext& context, double& x, double& value, int& side, const SectionStateRec84& rec,
                            rcdesign::ZelbetRecord& design, const MemberRunSolvers84& solvers) {
  FindWorst(context, x, value, side,
            [&](TPrzekWym& s) { return RunReinforcementDesign(context, context.Bar, s, design, rec, solvers); });
}

void FindWorstCapacitySection(DesignContext& context, double& x, double& value, int& side, const SectionStateRec84& rec,
                              rcdesign::ZelbetRecord& design, const MemberRunSolvers84& solvers) {
  FindWorst(context, x, value, side,
            [&](TPrzekWym& s) { return RunCapacityCheck(context, context.Bar, s, design, rec, solvers); });
}

namespace {

// Drops one kind of cached result from every design section, with the
// drawn zone and outline and the state's last outcome.
template <typename Block>
void ClearSectionResults(DesignContext& context, SectionStateRec84& rec, std::unique_ptr<Block> TPrzekWym::*result) {
  context.Shared.ZoneSegments.clear();
  context.Shared.OutlineSegments.clear();
  // The member pointer picks the block to free, which is the only difference between the two
  // resets. A section without that block is left as it is.
  for (auto& s : context.DesignSections) ((*s).*result).reset();
  rec.lambda = -1;
  rec.state = 4;
}

}  // namespace

void ResetCapacityResults(DesignContext& context, SectionStateRec84& rec) {
  ClearSectionResults(context, rec, &TPrzekWym::capacityResult);
}

void ResetDesignResults(DesignContext& context, SectionStateRec84& rec) {
  ClearSectionResults(context, rec, &TPrzekWym::designResult);
}

void RefreshDesignResults(DesignContext& context, SectionStateRec84& rec) {
  ResetCapacityResults(context, rec);
  ResetDesignResults(context, rec);
}

}  // namespace concdesold
