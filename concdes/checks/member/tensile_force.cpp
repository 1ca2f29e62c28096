/*
 * Adds the shear shift to the bar forces, finds the section where the tensile force uses most of
 * the bars' resistance, and draws force and resistance along the member. The shear sections, with
 * their forces and envelopes, and the shear segments must be ready beforehand. The evaluation at
 * one section is the shared core: it writes into the member's state, and both the search and the
 * drawing read their values from there after each call. Whoever calls them therefore finds the
 * state changed.
 */
#include "concdes/checks/member/tensile_force.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "concdes/checks/shear/shear_zones.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/drawing/member_axis.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace fk = framecalc::kernel;
namespace rc = rcdesign;

namespace fm = framecalc::model;

namespace {

// At a boundary the side decides: with segments 0 to 2 and 2 to 5, x = 2 belongs to the first for
// side 1 and to the second for side -1. Null means no segment holds x.
const TOdcinekSc* SegmentHolding(const ShearCheck& check, int side, double x) {
  if (!check.Segments) return nullptr;
  for (const auto& seg : *check.Segments) {
    if ((fk::FloatSign(x - seg->Xa) > 0 && fk::FloatSign(x - seg->Xb) < 0) || (fk::FloatSign(x - seg->Xa) == 0 && side == -1) ||
        (fk::FloatSign(x - seg->Xb) == 0 && side == 1)) {
      return seg.get();
    }
  }
  return nullptr;
}

double Cot(double degrees) { return 1 / std::tan(degrees * framecalc::kernel::kDegToRad); }

double MemberLength(const rc::MemberContext& member) { return member.Design.TaskBar(member.Bar).Length; }

}  // namespace

void ComputeTensileForceAt(rc::MemberContext& member, const ShearCheck& check, int side, double x) {
  rc::SectionStateRec& st = member.State;
  // Cleared first, so that a position without section or segment leaves zeros and not the values
  // of the position before.
  st.Fsd = st.Fsg = st.DeltaFtd = st.Asg = st.Asd = st.FsdLimit = st.FsgLimit = st.CotAlpha = 0;
  const TPrzekSc* s = FindShearSection(member, check, side, x);
  const TOdcinekSc* seg = SegmentHolding(check, side, x);
  if (s == nullptr || seg == nullptr) return;
  st.Fsd = s->FsBottom;
  st.Fsg = s->FsTop;
  st.Asg = s->AsTop;
  st.Asd = s->AsBottom;
  st.FsdLimit = s->BottomEnvelope ? *s->BottomEnvelope : 0;
  st.FsgLimit = s->TopEnvelope ? *s->TopEnvelope : 0;
  double vsd = s->V;
  if (member.Design.Options.EnvelopeMode != 0) {
    // The extremes may differ in sign, and the shift depends only on the size of the shear force.
    vsd = std::max(std::fabs(s->Extremes[kSetMaxV].V), std::fabs(s->Extremes[kSetMinV].V));
  }
  if (seg->Kind != 2) {
    // Without the inclined-bar term the shift is half the shear times cot Theta: 100 kN at 45
    // degrees gives 50 kN. CotAlpha stays 0 here.
    st.DeltaFtd = 0.5 * std::fabs(vsd) * Cot(seg->Theta);
    return;
  }
  double alpha = rc::TStrefa::kDefaultStirrupAngle;
  if (seg->Bends != nullptr && SegmentBendsAct(member, check, *seg)) {
    alpha = seg->Bends->MeanAngle;
  } else if (seg->Zone != nullptr) {
    alpha = seg->Zone->StirrupAngle;
  }
  st.CotAlpha = Cot(alpha);
  // The bent-up bars' share of VRd3.
  const double share = seg->VRd3 != 0 ? (seg->VRd3 - seg->VRd3s) / seg->VRd3 : 0;
  // Inclined bars reduce the shift by their share. With V = 100 kN, cot Theta = 1.5, VRd3 = 200,
  // VRd3s = 150 and alpha = 45 degrees, share is 0.25 and the shift 50 * (1.5 - 0.25) = 62.5 kN.
  st.DeltaFtd = 0.5 * std::fabs(vsd) * (Cot(seg->Theta) - share * st.CotAlpha);
}

TensileForceSearchResult FindGoverningTensileForce(rc::MemberContext& member, const ShearCheck& check) {
  TensileForceSearchResult r;
  if (!check.Sections) return r;
  const double a = member.Record.SupportEdgeA;
  const double b = member.Record.SupportEdgeB;
  const double length = MemberLength(member);
  const double fyd = rc::MainSteelFyd(member.Record, member.Design);
  const rc::SectionStateRec& st = member.State;
  bool found = false;
  for (const auto& s : *check.Sections) {
    if (s->X < a || s->X > length - b) continue;
    ComputeTensileForceAt(member, check, s->Side, s->X);
    // The shift may not lift the force above the envelope of its run: 60 kN plus a shift of 50 kN
    // under a limit of 90 kN counts as 90 kN.
    double f = std::min(st.FsgLimit, st.Fsg + st.DeltaFtd);
    double resistance = fyd * st.Asg * 1000;
    double ratio = fk::FloatSign(resistance) != 0 ? f / resistance : 0;
    if (fk::FloatSign(st.Asd) != 0) {
      const double fd = std::min(st.FsdLimit, st.Fsd + st.DeltaFtd);
      const double rd = fyd * st.Asd * 1000;
      if (fd / rd > ratio) {
        f = fd;
        resistance = rd;
      }
    }
    // A face without bars governs as soon as it carries any tension.
    if (fk::FloatSign(resistance) == 0) resistance = 1e-5;
    if (f / resistance > r.Ratio) {
      r.Ratio = f / resistance;
      r.X = s->X;
      r.Side = s->Side;
      found = true;
    }
  }
  // The loop leaves the state at the last section it tried, so the governing one is evaluated
  // again for the caller to read.
  if (found) ComputeTensileForceAt(member, check, r.Side, r.X);
  return r;
}

void DrawTensileForceLine(platform::Dc& dc, rc::MemberContext& member, const ShearCheck& check, double textScale) {
  rc::DesignContext& context = member.Design;
  // All guards come before Busy is set and the pen is changed, so an early return has nothing to
  // restore.
  if (context.Busy || !check.Sections || !check.Segments || !member.Record.StirrupZones) return;
  context.Busy = true;
  const framecalc::kernel::Parametry2DModel& options = framecalc::kernel::Parametry2D();
  const auto width = static_cast<std::int32_t>(std::lround(textScale));
  const std::array<platform::Pen, 3> pens{
      platform::Pen::Solid(0, static_cast<platform::Color>(options.KolorWykresy)),
      platform::Pen::Solid(width, static_cast<platform::Color>(options.KolorWyroznione)),
      platform::Pen::Solid(2 * width, platform::RGB(0, 0, 255))};
  const platform::Pen oldPen = dc.State().pen;

  const double a = member.Record.SupportEdgeA;
  const double b = member.Record.SupportEdgeB;
  const double length = MemberLength(member);
  double largest = 0;
  for (const auto& s : *check.Sections) {
    if (s->X < a || s->X > length - b) continue;
    const double top = s->TopEnvelope ? *s->TopEnvelope : 0;
    const double bottom = s->BottomEnvelope ? *s->BottomEnvelope : 0;
    largest = std::max(largest, std::fabs(std::max(bottom, top)));
  }
  // The largest envelope value is drawn at 0.3 of the length: 300 kN on 6 m gives a scale of 0.006
  // and an ordinate of 1.8 m. The resistance does not enter the scale and may reach further out.
  // Near-zero forces put every line on the axis.
  const double scale = largest < 0.001 ? 0 : 0.3 * length / largest;

  const rc::MemberAxis axis(member.Design.TaskTables(), member.Bar);
  const auto point = [&](double x, double v) { return axis.At(x, v * scale); };
  const double fyd = rc::MainSteelFyd(member.Record, context);
  const rc::SectionStateRec& st = member.State;
  // Top values up, bottom values down; each line with the pen of its index / 2.
  const auto ordinates = [&] {
    return std::array<double, 6>{std::max(0.0, st.Fsg),
                                 -std::max(0.0, st.Fsd),
                                 std::max(0.0, std::min(st.FsgLimit, st.Fsg + st.DeltaFtd)),
                                 -std::max(0.0, std::min(st.FsdLimit, st.Fsd + st.DeltaFtd)),
                                 fyd * st.Asg * 1000,
                                 -fyd * st.Asd * 1000};
  };

  ComputeTensileForceAt(member, check, -1, a);
  std::array<double, 6> last = ordinates();
  double lastX = a;
  for (std::size_t k = 0; k < 6; ++k) {
    dc.SelectPen(pens[k / 2]);
    dc.MoveTo(point(a, 0));
    dc.LineTo(point(a, last[k]));
  }
  for (const auto& s : *check.Sections) {
    if (s->X <= a + 0.001) continue;
    const bool beyond = s->X >= length - b - 0.001;
    // The first section at or past the support edge is moved onto it and ends the loop, so the
    // lines stop at the edge.
    const double x = beyond ? length - b : s->X;
    ComputeTensileForceAt(member, check, s->Side, x);
    const std::array<double, 6> next = ordinates();
    for (std::size_t k = 0; k < 6; ++k) {
      dc.SelectPen(pens[k / 2]);
      dc.MoveTo(point(lastX, last[k]));
      dc.LineTo(point(x, next[k]));
    }
    last = next;
    lastX = x;
    if (beyond) break;
  }
  dc.SelectPen(pens[0]);
  // Closes the six outlines back to the axis at the support edge, as the first loop opened them at
  // the other one.
  for (std::size_t k = 0; k < 6; ++k) {
    dc.MoveTo(point(lastX, last[k]));
    dc.LineTo(point(length - b, 0));
  }
  dc.SelectPen(oldPen);
  context.Busy = false;
}

}  // namespace concdes
