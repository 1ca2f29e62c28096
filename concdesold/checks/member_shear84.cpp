/*
 * Handles the shear along the member and its drawing. SectionDepthAt interpolates depth and width
 * along the bar, and ConcreteShearLimit combines them with AxialFactor into a shear limit.
 * DrawMemberDiagram plots the shear and marks the stretches beyond that limit. WorstObliqueSection
 * recomputes the oblique sections and finds the most loaded one, while CompressionEdgeDistance
 * runs the capacity check with the axial force removed to locate the concrete resultant.
 */
#include "concdesold/checks/member_shear84.h"

#include <cmath>
#include <utility>

#include "concdesold/checks/capacity_check84.h"
#include "concdesold/checks/drawings84.h"
#include "concdesold/checks/strengths.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace concdesold {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;
namespace fg = framecalc::geometry;
using framecalc::kernel::PointF;

namespace {

const fs::TProfil* FirstProfileOf(const fs::TPrzekroj* section) {
  if (section == nullptr || section->Profiles.empty()) return nullptr;
  return section->Profiles.front().get();
}

// The member view's points of the shear diagram along the bar.
struct MemberDiagramView {
  MemberDiagramView(const DesignContext& context, const fm::TPretRec& bar, double sign, double scale)
      : bar(bar), factor(sign * scale) {
    DrawRunTask(ctx, context);
    if (bar.NodeA >= 1) origin = {context.TaskNode(bar.NodeA).X, context.TaskNode(bar.NodeA).Y};
  }
  PointF Axis(double s) const { return {origin.x + s * bar.CosA, origin.y + s * bar.SinA}; }
  // Moves along the bar's normal (−sin, cos), so on a horizontal bar a value v shifts the point by
  // factor·v in y.
  PointF Off(double s, double v) const {
    const PointF a = Axis(s);
    return {a.x + factor * v * -bar.SinA, a.y + factor * v * bar.CosA};
  }
  platform::Point Dev(const PointF& p) const { return ctx.WorldToDev(p.x, p.y); }

  fg::DrawingContext ctx;
  const fm::TPretRec& bar;
  double factor;
  PointF origin{};
};

}  // namespace

const char* CheckMessageText(int textId) {
  switch (textId) {
    case kTextNoIterationSolution:
      return "Przekroczona liczba iteracji !\nBrak rozwiązania !";
    case kTextChangeSectionOrConcrete:
      return "Zmień przekrój lub klasę betonu.";
    case kTextNoTensionSteel:
      return "Brak zbrojenia rozciąganego !";
    default:
      return "";
  }
}

void NotifyCheckMessage(int textId) {
  const unsigned flags = framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError;
  // A failed iteration is told under caption 815, the other texts under the
  // program's own.
  if (textId == kTextNoIterationSolution)
    framecalc::kernel::ShowMessageBox("Bląd obliczeń", CheckMessageText(textId), flags);
  else
    framecalc::kernel::AppMessageBox(CheckMessageText(textId), flags);
}

// Both dimensions vary linearly between the first profiles of the end sections, with mm turned
// into m: heights of 400 and 600 on a 5 m bar give 0.5 m at x = 2.5. The start profile alone
// decides the box case and the rotation. Without a profile at either end a default SectionDepth is
// returned.
SectionDepth SectionDepthAt(const DesignContext& context, double x) {
  const fs::TProfil* p0 = FirstProfileOf(context.Shared.Member.StartSection);
  const fs::TProfil* p1 = FirstProfileOf(context.Shared.Member.EndSection);
  if (p0 == nullptr || p1 == nullptr) return {};
  const double length = context.MemberBar().Length;
  SectionDepth d;
  d.h = (p0->Fh + x * (p1->Fh - p0->Fh) / length) * 0.001;
  const bool box = p0->FKsztalt == 'B';
  const double w0 = box ? p0->Fs : p0->Fg;
  const double w1 = box ? p1->Fs : p1->Fg;
  d.b = (w0 + x * (w1 - w0) / length) * 0.001;
  // A rotation other than 0 or ±180° exchanges depth and width, whatever its angle.
  if (FloatSign(p0->Ffi) != 0 && FloatSign(std::fabs(p0->Ffi) - 180) != 0) std::swap(d.h, d.b);
  return d;
}

double AxialFactor(double nMN, bool tension, double rbz, double b, double h0) {
  double mN = tension ? 1 - 0.2 * nMN / (rbz * b * h0) : 1;
  if (mN < 0.2) mN = 0.2;
  return mN;
}

double ConcreteShearLimit(const DesignContext& context, const rcdesign::ZelbetRecord& design, int side, double x) {
  const SectionDepth d = SectionDepthAt(context, x);
  const double h0 = d.h - design.Cover;
  const double rbz = BetonRbz(design, context);
  const double n = fm::BarValueAt(context.Task(), fm::BarAxialAt, context.Bar, side, x) * 0.001;
  const double mN = AxialFactor(n, FloatSign(n) >= 1, rbz, d.b, h0);
  // MPa times m² is MN, hence the 1000 for kN: rbz = 0.9, b = 0.3, h0 = 0.45 and mN = 1 give 91.1
  // kN.
  return 0.75 * mN * rbz * d.b * h0 * 1000;
}

double CompressionEdgeDistance(DesignContext& context, const SectionStateRec84& rec, rcdesign::ZelbetRecord& design,
                               double xRel) {
  double lambda = -1;
  double yFc = 0;
  {
    rcdesign::OutlinePoints vertices{};
    rcdesign::TEdgeList edges;
    rcdesign::SectionSlot slot;
    TZCollection bars;
    SectionStateRec84 working = rec;
    BuildSectionEdges(context, vertices, edges, slot, xRel);
    if (slot.Section != nullptr) {
      const double length = context.MemberBar().Length;
      BuildBarCollection(context, design, vertices, edges, *slot.Section, bars, xRel);
      ComputeSectionAtX(context, context.Bar, 1, *slot.Section, xRel * length, design, bars, working);
      // Cleared between ComputeSectionAtX and the check, so the compression zone found is that of
      // bending alone. Only the working copy changes; rec keeps its axial force.
      working.N = 0;
      working.NDes = 0;
      if (!CheckSectionCapacity(context, *slot.Section, vertices, edges, bars, working)) {
        NotifyCheckMessage(kTextNoIterationSolution);
      }
      lambda = working.lambda;
      yFc = working.pointFc.y;
    }
  }
  context.Shared.ZoneSegments.clear();
  context.Shared.OutlineSegments.clear();
  const double length = context.MemberBar().Length;
  const SectionDepth d = SectionDepthAt(context, xRel * length);
  if (FloatSign(lambda) < 0) return 0;
  // Takes the section's origin at mid-depth: h = 0.5 m and yFc = −180 mm put the resultant 0.25 −
  // 0.18 = 0.07 m from the edge.
  return d.h / 2 - std::fabs(yFc) * 0.001;
}

void WorstObliqueSection(DesignContext& context, double& x, double& ratio, int& side, const SectionStateRec84& rec,
                         rcdesign::ZelbetRecord& design) {
  ratio = 0;
  side = 1;
  for (const auto& u : context.ObliqueSections) {
    ComputeStirrupShear(context, *u, rec, design);
    const double r = u->Capacity();
    // A zero capacity is passed over because it can't be divided by. The reported x is the middle
    // of the oblique section, so x0 = 1.2 and c = 0.8 give 1.6; x keeps its old value when no
    // section qualifies.
    if (FloatSign(r) != 0 && std::fabs(u->Q) / r > ratio) {
      ratio = std::fabs(u->Q) / r;
      x = u->x0 + u->c / 2;
    }
  }
}

void DrawMemberDiagram(platform::Dc& dc, const DesignContext& context, const rcdesign::ZelbetRecord& design,
                       std::int64_t colour, int sign, double scale) {
  if (colour < 0) return;
  const fm::TPretRec& bar = context.MemberBar();
  const MemberDiagramView view(context, bar, sign, scale);
  const auto rgb = static_cast<platform::Color>(colour);
  const double textScale = view.ctx.Mapping.WorldTextScale;
  const platform::Pen thick = platform::Pen::Solid(static_cast<std::int32_t>(std::nearbyint(textScale)), rgb);
  const platform::Pen thin = platform::Pen::Solid(0, rgb);
  const platform::Pen previous = dc.State().pen;
  const double step = 4 * textScale / view.ctx.Mapping.WorldScaleX;
  const auto shearAt = [&](int side, double s) {
    return fm::BarValueAt(context.Task(), fm::BarShearAt, context.Bar, side, s);
  };
  const auto limitPoint = [&](double s, double v, double vb) { return view.Off(s, FloatSign(v) * vb); };
  dc.SelectPen(thick);
  for (const fm::TPrzedzialRec& segment : bar.Segments) {
    const double s0 = segment.XFrom;
    const double s1 = segment.XTo;
    dc.SelectPen(thick);
    dc.MoveTo(view.Dev(view.Axis(s0)));
    // The start is read from side −1 and the later points from side 1, so two segments that meet
    // at a jump draw their own values there.
    const double v0 = shearAt(-1, s0);
    PointF d = view.Off(s0, v0);
    dc.LineTo(view.Dev(d));
    const double vb0 = ConcreteShearLimit(context, design, -1, s0);
    // limit is the last point of the thin limit line. While the shear stays within the limit it
    // sits on the diagram itself, so the thin line starts from the curve.
    PointF limit = FloatSign(std::fabs(v0) - vb0) >= 1 ? limitPoint(s0, v0, vb0) : d;
    bool thickSelected = true;
    double s = s0;
    // A step of 0 would never reach s1, so the loop is skipped then. Clamping s puts the last
    // point exactly on the segment's end.
    while (s < s1 && step > 0) {
      s += step;
      if (s > s1) s = s1;
      const double v = shearAt(1, s);
      const PointF dn = view.Off(s, v);
      if (!thickSelected) dc.SelectPen(thick);
      thickSelected = true;
      dc.LineTo(view.Dev(dn));
      const double vb = ConcreteShearLimit(context, design, 1, s);
      if (FloatSign(std::fabs(v) - vb) < 1) {
        limit = dn;
      } else {
        const PointF ln = limitPoint(s, v, vb);
        dc.SelectPen(thin);
        thickSelected = false;
        dc.MoveTo(view.Dev(limit));
        dc.LineTo(view.Dev(ln));
        // Ends on the curve, because the next thick LineTo continues from the current position.
        dc.LineTo(view.Dev(dn));
        limit = ln;
      }
      d = dn;
    }
    // The last step may have left the thin pen selected, and the closing line to the axis belongs
    // to the thick outline.
    if (!thickSelected) dc.SelectPen(thick);
    dc.MoveTo(view.Dev(d));
    dc.LineTo(view.Dev(view.Axis(s1)));
  }
  dc.SelectPen(previous);
  fg::DrawingContext values;
  DrawRunTask(values, context);
  fg::DrawBarDiagramValues(values, &dc, dc, fg::kForceT, 1, scale, context.Bar);
}

}  // namespace concdesold
