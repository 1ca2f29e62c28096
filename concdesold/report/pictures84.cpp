/*
 * Draws the cross-section and the member as metafile pictures for the report. Each picture first
 * works out an origin and one scale that fit its subject into the window, stores them in the
 * global world mapping, and then calls drawing routines that convert through that mapping, so the
 * mapping must be set before anything is drawn. Section pictures fill a frame given by the caller,
 * while member pictures get their proportions from the bar's slope and length. The mapping is left
 * changed on return, and the finished recording is handed back as picture text with its size.
 */
#include "concdesold/report/pictures84.h"

#include <algorithm>
#include <cmath>

#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/drawings84.h"
#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/oblique_section84.h"
#include "concdesold/checks/result_sets84.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_drawing.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_writer.h"
#include "rcdesign/drawing/member_drawing.h"
#include "rcdesign/drawing/section_drawing.h"

namespace concdesold::report {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
namespace fg = framecalc::geometry;

namespace {

constexpr double kPictureTextScale = 15;
constexpr std::int32_t kMemberPictureTwips = 8640;  // six inches

// One scale serves both directions, so shapes are not distorted. The previous mapping is not kept,
// so a picture cannot be drawn in the middle of another one.
void SetMapping(double originX, double originY, double scale, double textScale) {
  fk::WorldMappingState& m = fk::WorldMapping();
  m.WorldOriginX = originX;
  m.WorldOriginY = originY;
  m.WorldScaleX = scale;
  m.WorldScaleY = scale;
  m.WorldTextScale = textScale;
}

// Scales of the extents (wx, wy) in (w, h), the smaller one, the origin
// moved so that the box is centred.
void FitCentred(double& originX, double& originY, double& scale, double wx, double wy, std::int32_t w,
                std::int32_t h) {
  // The origin is the window's top left corner, with world Y growing upwards. A box of 1.6 by 0.8
  // in a window of 800 by 800 gets the scale min(500, 1000) = 500; the window then shows 1.6 of
  // height, so originY rises by 0.4 and originX stays. Both extents must be above zero.
  scale = std::min(w / wx, h / wy);
  originX -= (w / scale - wx) / 2;
  originY += (std::abs(h / scale) - wy) / 2;
}

// A section picture's device: the frame box as the window extent, the
// section's mapping in force (nothing drawn for a mapping of no scale).
struct SectionCanvas {
  // Constructing the canvas changes the global mapping, so only one can be in use at a time. When
  // ok is false the window size is still recorded, and Picture returns an empty picture of the
  // requested size.
  SectionCanvas(const fs::TPrzekroj& section, std::int32_t width, std::int32_t height, const PictureContext& pictures)
      : wmf(MeasureOf(pictures)), measure(MeasureOf(pictures)), w(width), h(height) {
    wmf.SetWindowExt(w, h);
    wmf.SetWindowOrg(0, 0);
    const SectionMapping84 m = SectionPictureMapping(section, w, h);
    ok = m.Scale > 0;
    fk::WorldMapping().WorldTextScale = kPictureTextScale;
    if (ok) SetMapping(m.OriginX, m.OriginY, m.Scale, kPictureTextScale);
  }
  std::string Picture() const { return PictureText(wmf.Bytes(), w, h); }

  platform::WmfWriter wmf;
  platform::RecordingDc measure;  // the texts are measured where the picture is laid out
  std::int32_t w, h;
  bool ok = false;
};

void DrawOutline(fs::TPrzekroj& section, platform::Dc& dc) {
  fs::DrawSection(section, dc, true, platform::PenStyle::Solid);
  fs::DrawSectionAxes(section, dc);
}

// Section coordinates are in thousandths of the unit of bar lengths: from -300 to 300 gives 0.6. A
// missing section counts as depth 0, so it drops out of the maximum taken in MemberPicture.
double SectionDepthM(const fs::TPrzekroj* s) { return s == nullptr ? 0 : (s->MaxY - s->MinY) * 0.001; }

}  // namespace

SectionMapping84 SectionPictureMapping(const fs::TPrzekroj& section, std::int32_t width, std::int32_t height) {
  SectionMapping84 m;
  const double dx = section.MaxX - section.MinX, dy = section.MaxY - section.MinY;
  // The negated comparisons also reject NaN. The untouched mapping returned here is what
  // SectionCanvas tests by its scale.
  if (!(dx > 0) || !(dy > 0) || width <= 0 || height <= 0) return m;
  m.OriginX = section.MinX - 0.2 * dx;
  m.OriginY = section.MaxY + 0.2 * dy;
  // The box starts 0.2 of the section's size to the left and above, and is 1.6 times as large,
  // which leaves 0.4 to the right and below. For a section from 0 to 300 it runs from -60 to 420.
  // It is this box that is centred, not the section.
  FitCentred(m.OriginX, m.OriginY, m.Scale, 1.6 * dx, 1.6 * dy, width, height);
  return m;
}

std::string SectionPicture(DesignContext& context, fs::TPrzekroj& section, std::int32_t width, std::int32_t height,
                           const PictureContext& pictures) {
  SectionCanvas c(section, width, height, pictures);
  if (c.ok) {
    DrawOutline(section, c.wmf);
    fs::DrawSectionOverallDims(section, c.wmf);
    rcdesign::DrawSectionBars(c.wmf, context.Shared.SectionBars);
    // The canvas's separate recording device is passed for measuring, so that finding room for the
    // labels adds no records to the picture itself.
    rcdesign::DrawBarLabels(c.wmf, c.measure, section, context.Shared.SectionBars);
  }
  return c.Picture();
}

std::string SectionDesignPicture(DesignContext& context, SectionStateRec84 state, fs::TPrzekroj& section,
                                 std::int32_t width, std::int32_t height, const PictureContext& pictures) {
  SectionCanvas c(section, width, height, pictures);
  if (c.ok) {
    // Nothing is calculated here: the outline, the zone segments and the outline segments are read
    // from the shared context as they stand, so they must belong to the section and state passed
    // in.
    const rcdesign::OutlineState& outline = context.Shared.Outline;
    DrawOutline(section, c.wmf);
    DrawCompressionZone(c.wmf, context.Shared.ZoneSegments, state, outline.OutlineVertices, outline.OutlineEdgesList,
                        fk::WorldMapping().WorldTextScale);
    DrawResultantPoints(c.wmf, context.Shared.OutlineSegments, state, false, fk::WorldMapping().WorldTextScale);
    fs::DrawSectionOverallDims(section, c.wmf);
    DrawForceSymbols(c.wmf, state, fk::WorldMapping().WorldTextScale);
  }
  return c.Picture();
}

std::string SectionCapacityPicture(DesignContext& context, SectionStateRec84 state, fs::TPrzekroj& section,
                                   std::int32_t width, std::int32_t height, const PictureContext& pictures) {
  SectionCanvas c(section, width, height, pictures);
  if (c.ok) {
    const rcdesign::OutlineState& outline = context.Shared.Outline;
    // The compression zone comes from the same shared data as in SectionDesignPicture. The bars
    // follow after it, so the zone does not cover them.
    DrawOutline(section, c.wmf);
    DrawCompressionZone(c.wmf, context.Shared.ZoneSegments, state, outline.OutlineVertices, outline.OutlineEdgesList,
                        fk::WorldMapping().WorldTextScale);
    if (state.state != 3) {  // plain concrete: no tension bars to show
      rcdesign::DrawSectionBars(c.wmf, context.Shared.SectionBars);
      rcdesign::DrawBarLabels(c.wmf, c.measure, section, context.Shared.SectionBars);
    }
    DrawResultantCircles(c.wmf, state, fk::WorldMapping().WorldTextScale);
    fs::DrawSectionOverallDims(section, c.wmf);
    DrawForceSymbols(c.wmf, state, fk::WorldMapping().WorldTextScale);
  }
  return c.Picture();
}

MemberMapping84 MemberPictureMapping(const DesignContext& context, double depth, double margin) {
  MemberMapping84 m;
  const fm::TPretRec& bar = context.MemberBar();
  const fm::TWezelRec& a = context.TaskNode(bar.NodeA);
  const fm::TWezelRec& b = context.TaskNode(bar.NodeB);
  const double l = bar.Length, c = std::abs(bar.CosA), s = std::abs(bar.SinA);
  const double wx = c * l + s * depth + margin * l;
  // Extents of the sloped member's bounding box plus a margin, a share of the length split between
  // both sides. A horizontal bar with l = 6, depth 0.6 and margin 0.3 gives 7.8 by 2.4, and so a
  // height of 2.4 / 7.8 * 8640 = 2658.
  const double wy = s * l + c * depth + margin * l;
  m.OriginX = (a.X + b.X) / 2 - wx / 2;
  m.OriginY = (a.Y + b.Y) / 2 + wy / 2;
  // A bar without extent keeps the default size and scale; going on would divide by zero.
  if (!(wx > 0) || !(wy > 0)) return m;
  if (wx > wy) {
    m.Height = static_cast<std::int32_t>(std::lround(wy / wx * kMemberPictureTwips));
  } else {
    m.Width = static_cast<std::int32_t>(std::lround(wx / wy * kMemberPictureTwips));
  }
  FitCentred(m.OriginX, m.OriginY, m.Scale, wx, wy, m.Width, m.Height);
  return m;
}

std::string MemberPicture(DesignContext& context, rcdesign::ZelbetRecord& design, bool withDiagram,
                          const TPrzekUkos* highlighted, const PictureContext& pictures) {
  const fm::TPretRec& bar = context.MemberBar();
  const double l = bar.Length;
  double depth = std::max(SectionDepthM(context.Shared.Member.StartSection),
                          SectionDepthM(context.Shared.Member.EndSection));
  // Makes room for the shear diagram. On a horizontal bar half of 0.4 l + 0.3 l is 0.35 l on each
  // side of the axis, enough for the largest ordinate of 0.3 l.
  if (withDiagram) depth = std::max(depth, 0.4 * l);
  const MemberMapping84 m = MemberPictureMapping(context, depth, 0.3);
  platform::WmfWriter wmf(MeasureOf(pictures));
  wmf.SetWindowExt(m.Width, m.Height);
  wmf.SetWindowOrg(0, 0);
  SetMapping(m.OriginX, m.OriginY, m.Scale, kPictureTextScale);

  const fm::TWezelRec& a = context.TaskNode(bar.NodeA);
  const fm::TWezelRec& b = context.TaskNode(bar.NodeB);
  const platform::Pen previous =
      wmf.SelectPen(platform::Pen::Styled(platform::PenStyle::DashDot, 0, fk::ColorRGB(fk::Parametry2D().KolorTekst)));
  fk::WorldMoveTo(wmf, a.X, a.Y);
  fk::WorldLineTo(wmf, b.X, b.Y);
  wmf.SelectPen(previous);

  rcdesign::SectionStateRec scratch;
  rcdesign::MemberContext member(context.Shared, design, scratch);
  // The member context has to know its bar before the reinforcement and the zone labels are drawn
  // through it. The scratch state is there because the context needs one to refer to.
  member.Bar = context.Bar;
  rcdesign::DrawBarsAlongMember(wmf, member);
  if (design.StirrupZones != nullptr && design.StirrupsOn != 0) {
    for (const auto& zone : *design.StirrupZones) DrawZoneOnMember(context, *zone, wmf);
    // A second pass, so that no zone is drawn over the labels of another.
    for (const auto& zone : *design.StirrupZones) rcdesign::DrawZoneLabels(*zone, wmf, member);
  }
  if (withDiagram) {
    const double v = std::abs(fm::BarMaxAbsOf(context.Task(), fm::BarShearAt, context.Bar).Value);
    // A shear of practically zero gives a flat diagram instead of a huge scale. With l = 6 and a
    // largest shear of 90 the scale is 0.02, so the peak is drawn 1.8 high.
    const double scale = v < 0.001 ? 0 : 0.3 * l / v;
    DrawMemberDiagram(wmf, context, design, fk::ColorRGB(fk::Parametry2D().KolorWykresy), 1, scale);
    // The text scale is lowered for the many oblique sections and raised for the highlighted one,
    // which comes last so that it lies on top. Both changes must come after SetMapping, which
    // would overwrite them.
    fk::WorldMapping().WorldTextScale = 5;
    for (const auto& section : context.ObliqueSections) DrawObliqueSection(context, *section, wmf, false, false);
    fk::WorldMapping().WorldTextScale = 10;
    if (highlighted != nullptr) DrawObliqueSection(context, *highlighted, wmf, true, false);
  }
  return PictureText(wmf.Bytes(), m.Width, m.Height);
}

std::string MemberResultPicture(DesignContext& context, const rcdesign::ZelbetRecord& design, SectionStateRec84 state,
                                std::string_view mode, const PictureContext& pictures) {
  const bool deflection = mode == "U";
  const double l = context.MemberBar().Length;
  // For moments the half height on a horizontal bar is (0.3 + 0.2) / 2 = 0.25 l, which holds the
  // largest ordinate of 0.2 l set below. A mode other than "U", "KD" and "D" shows just the bar
  // and its nodes.
  const MemberMapping84 m = MemberPictureMapping(context, (deflection ? 0.2 : 0.3) * l, 0.2);
  platform::WmfWriter wmf(MeasureOf(pictures));
  wmf.SetWindowExt(m.Width, m.Height);
  wmf.SetWindowOrg(0, 0);
  SetMapping(m.OriginX, m.OriginY, m.Scale, kPictureTextScale);
  const platform::Color text = fk::ColorRGB(fk::Parametry2D().KolorTekst);
  {
    fg::DrawingContext ctx;
    DrawRunTask(ctx, context);
    const fm::TPretRec& bar = ctx.Model->Bar(context.Bar);
    fg::DrawBar(ctx, &wmf, context.Bar, text, false, false);
    for (int node : {bar.NodeA, bar.NodeB}) {
      const fm::TWezelRec& n = ctx.Model->Node(node);
      fg::DrawNode(ctx, &wmf, false, text, n.X, n.Y);
    }
  }
  if (mode == "KD" || mode == "D") {
    // The result set is chosen before the largest moment is read and stays in scope until the
    // values are written, so scale, diagram and numbers all come from the same results.
    const UseResultSet set(context, mode == "KD" ? ResultSet84::Total : ResultSet84::LongTerm);
    fg::DrawingContext ctx;
    DrawRunTask(ctx, context);
    const double mmax = std::abs(fm::BarMaxAbsOf(context.Task(), fm::BarMomentAt, context.Bar).Value);
    const double scale = mmax < 0.001 ? 0 : 0.2 * l / mmax;
    const fm::TPretRec& bar = ctx.Model->Bar(context.Bar);
    // The same side and scale go to the diagram and to its values, which keeps each number at its
    // ordinate.
    const int side = fg::DiagramSideFactor(fg::kForceM, false, bar.CosA, bar.SinA);
    platform::RecordingDc measure(MeasureOf(pictures));
    fg::DrawBarDiagram(ctx, &wmf, fg::kForceM, context.Bar, platform::PenStyle::Solid,
                       fk::ColorRGB(fk::Parametry2D().KolorWykresy), side, scale);
    fg::DrawBarDiagramValues(ctx, &wmf, measure, fg::kForceM, side, scale,
                             context.Bar);
  } else if (deflection) {
    DrawDeflectionLine(wmf, context, design, state, 1);
  }
  return PictureText(wmf.Bytes(), m.Width, m.Height);
}

}  // namespace concdesold::report
