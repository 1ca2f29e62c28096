/*
 * Draws a member's section, force schemes and side views into in-memory metafiles and returns each
 * as RTF picture text. Each drawing takes the same path: a box or member frame gives a
 * PictureMapping, SetMapping writes it to framecalc's shared mapping state, the drawing routines
 * convert coordinates through that state into a WmfWriter, and Encode wraps the bytes. Because the
 * state is shared, the mapping must be set before the first stroke, and two pictures cannot be
 * drawn at once. PictureHooksFor binds the functions to one member as callbacks, so nothing is
 * drawn until a hook is called.
 */
#include "concdes/report/report_drawings.h"

#include <algorithm>
#include <cmath>

#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/tensile_force.h"
#include "concdes/checks/shear/shear_diagram.h"
#include "concdes/report/report_pictures.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_drawing.h"
#include "platform/core/measuring_dc.h"
#include "platform/core/wmf_writer.h"
#include "rcdesign/checks/section/section_state.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/drawing/force_schemes.h"
#include "rcdesign/drawing/member_drawing.h"
#include "rcdesign/drawing/section_drawing.h"

namespace concdes::report {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fg = framecalc::geometry;
namespace fs = framecalc::sections;
using rcdesign::drawing::BackgroundColour;
using rcdesign::drawing::TextColour;

namespace {

constexpr double kPictureZoom = 15;

// One scale serves both axes, so shapes keep their proportions. The state stays in force after the
// picture is finished; nothing restores the previous mapping.
void SetMapping(const PictureMapping& m) {
  fk::WorldMappingState& w = fk::WorldMapping();
  w.WorldOriginX = m.OriginX;
  w.WorldOriginY = m.OriginY;
  w.WorldScaleX = m.Scale;
  w.WorldScaleY = m.Scale;
  w.WorldTextScale = kPictureZoom;
}

// The world box of a section (mm) as its extents give it.
struct Box {
  double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};
Box SectionBox(const fs::TPrzekroj& s) { return {s.MinX, s.MaxX, s.MinY, s.MaxY}; }

std::string Encode(const platform::WmfWriter& wmf, std::int32_t width, std::int32_t height) {
  return RtfPictureText(wmf.Bytes(), width, height);
}

// The force schemes: the section's box grown so that the scheme's
// dimension lines (h, d, a1, zc, a2 at levels 3, 2, 2, 1, 1 beyond the
// outline along the strain gradient) fit.
Box SchemeBox(const rc::MemberContext& member, const fs::TPrzekroj& section, std::int32_t width, std::int32_t height,
              double th) {
  Box box = SectionBox(section);
  const rc::SectionStateRec& st = member.State;
  const rc::OutlineState& outline = member.Design.Outline;
  const double n = std::hypot(st.Plane.A, st.Plane.B);
  // u is the unit vector of the strain gradient and w the direction square to it. A uniform strain
  // has no gradient (n is 0), so a fixed direction is used and the division avoided. A = 0 and B =
  // 0.002 give u = (0, 1) and w = (-1, 0).
  const rc::Point2 u = n > 0 ? rc::Point2{st.Plane.A / n, st.Plane.B / n} : rc::Point2{-1, 0};
  const rc::Point2 w{-u.y, u.x};
  auto dot = [](const rc::Point2& a, const rc::Point2& b) { return a.x * b.x + a.y * b.y; };
  // The outline vertices farthest along u and against it. Both start at the origin, so a side with
  // no vertex beyond the origin keeps the distance 0.
  rc::Point2 qPlus{0, 0}, qMinus{0, 0};
  for (const auto& e : outline.OutlineEdgesList) {
    const rc::Point2& q = outline.OutlineVertices[static_cast<std::size_t>(e->Vertex)];
    const double p = dot(u, q);
    if (p > 0 && p > dot(u, qPlus)) qPlus = q;
    if (p < 0 && p < dot(u, qMinus)) qMinus = q;
  }
  // Puts the dimension lines on the same side for opposite gradients: u = (0, 1) gives false and
  // the +u side, u = (0, -1) gives true and the -u side, and both mean +Y. Likewise (1, 0) and
  // (-1, 0) both lead to -X.
  const bool down = u.x - u.y > 0;
  const double e = std::fabs(dot(u, down ? qMinus : qPlus));
  rc::Point2 p2{}, p1{};
  double v2 = 0, v1 = 0;
  if (!outline.OutlineEdgesList.empty()) {
    rc::MaxDistanceFromLine(rc::PlaneLine(st.Plane), outline.OutlineVertices, outline.OutlineEdgesList, p2, p1, v2, v1);
  }
  // Taken once from the ungrown box, so that every level uses the same spacing however far the box
  // has grown by then.
  const double s0 = SectionPictureMapping(box.XMin, box.XMax, box.YMin, box.YMax, width, height, 1.5).Scale;
  auto add = [&](const rc::Point2& p) {
    box.XMin = std::min(box.XMin, p.x), box.XMax = std::max(box.XMax, p.x);
    box.YMin = std::min(box.YMin, p.y), box.YMax = std::max(box.YMax, p.y);
  };
  auto grow = [&](const rc::Point2& a, const rc::Point2& b, int level) {
    // Signed distance of the dimension line from the origin along u; each point keeps its place
    // along w and is moved out to it. With e = 300, th = 20 and s0 = 2, level 3 lies at 300 + 3 *
    // 0.8 * 20 / 2 = 324.
    const double m = (down ? -1 : 1) * (e + level * 0.8 * th / s0);
    for (const rc::Point2& q : {a, b}) add({dot(w, q) * w.x + m * u.x, dot(w, q) * w.y + m * u.y});
  };
  grow(p1, p2, 3);
  // Room is reserved only for dimensions whose strain is non-zero, and between PFs1 and PFc only
  // for a positive zc. A further dimension line needs its own grow call, or it may fall outside
  // the picture.
  if (st.EpsS1 != 0) {
    grow(p1, st.PFs1, 2);
    grow(p2, st.PFs1, 2);
    if (st.zc > 0) grow(st.PFs1, st.PFc, 1);
  }
  if (st.EpsS2 != 0) grow(p1, st.PFs2, 1);
  return box;
}

std::string SchemePicture(const rc::MemberContext& member, const fs::TPrzekroj& section, std::int32_t width,
                          std::int32_t height, const platform::TextMeasure& measure, bool design) {
  const double th = fk::ZoomFontSize(fk::Parametry2D().HNumWym, fk::WorldMapping().WorldTextScale);
  const Box box = SchemeBox(member, section, width, height, th);
  SetMapping(SectionPictureMapping(box.XMin, box.XMax, box.YMin, box.YMax, width, height, 1.5));
  platform::WmfWriter wmf(measure);
  wmf.SetWindowExt(width, height);
  wmf.SetWindowOrg(0, 0);
  platform::MeasuringDc reference(measure);
  const rc::DesignContext& c = member.Design;
  fs::TPrzekroj drawn(section);  // the section's drawing routines take it to edit
  fs::DrawOutlines(drawn, wmf, platform::PenStyle::Solid);
  // Metafile records replay in order, so the zone goes down before the bars, symbols and
  // dimensions that have to stay visible over it.
  rc::DrawCompressionZone(wmf, c, BackgroundColour(), member.State);
  // The design scheme shows bars only with the existing-bars option, and the resultant points only
  // for shape letter R. The check scheme draws and labels the bars in every case and hands them to
  // its force routine.
  if (design) {
    if (member.Record.ShapeLetter == 'R') {
      rc::DrawResultantPoints(wmf, c.OutlineSegments, member.State, false, kPictureZoom);
    }
    fs::DrawSectionOverallDims(drawn, wmf);
    rc::DrawForceSymbols(wmf, member.State);
    if (c.Options.UseExistingBars != 0) rc::DrawSectionBars(wmf, c.SectionBars);
    rc::DrawSectionForcesDesign(wmf, reference, member, member.State, c.Outline.OutlineVertices,
                            c.Outline.OutlineEdgesList, c.OutlineSegments);
  } else {
    rc::DrawSectionBars(wmf, c.SectionBars);
    rc::DrawBarLabels(wmf, reference, section, c.SectionBars);
    rc::DrawSectionForcesCheck(wmf, reference, member, member.State, c.Outline.OutlineVertices,
                           c.Outline.OutlineEdgesList, c.SectionBars);
    fs::DrawSectionOverallDims(drawn, wmf);
    rc::DrawForceSymbols(wmf, member.State);
  }
  return Encode(wmf, width, height);
}

// The member frame of bar `member.Bar` with the depth allowance and margin.
MemberFrame FrameOf(const rc::MemberContext& member, double depth, double margin) {
  // The nodes give centre and direction; the length is the design member's when positive,
  // otherwise the model bar's. Nodes (0, 0) and (3, 4) give l = 5, cosine 0.6, sine 0.8 and the
  // centre (1.5, 2). Coinciding nodes are treated as a horizontal bar, which avoids a division by
  // zero.
  const fm::TModelTables& m = member.Design.TaskTables();
  const fm::TPretRec& bar = m.Bar(member.Bar);
  const auto& a = m.Node(bar.NodeA);
  const auto& b = m.Node(bar.NodeB);
  const double length = member.Design.Member.Length > 0 ? member.Design.Member.Length : bar.Length;
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double l = std::hypot(dx, dy);
  const double cosine = l > 0 ? dx / l : 1, sine = l > 0 ? dy / l : 0;
  return MemberPictureFrame((a.X + b.X) / 2, (a.Y + b.Y) / 2, length, cosine, sine, depth, margin);
}

// The larger height of the two end sections, turned from mm into the metres of the model: 600 and
// 400 give 0.6. A missing section is skipped, and with neither the result is 0.
double EndDepth(const rc::MemberContext& member) {
  const rc::MemberData& d = member.Design.Member;
  double h = 0;
  for (const fs::TPrzekroj* s : {d.StartSection, d.EndSection}) {
    if (s != nullptr) h = std::max(h, s->MaxY - s->MinY);
  }
  return h / 1000;
}

// Labels follow in a second pass, so that the stirrups of a later zone are not drawn over the
// label of an earlier one.
void DrawZones(platform::Dc& dc, const rc::MemberContext& member, bool labels) {
  const rc::ZelbetRecord& r = member.Record;
  if (!r.StirrupZones || r.StirrupsOn == 0) return;
  for (const auto& zone : *r.StirrupZones) rc::DrawZoneStirrups(*zone, dc, member);
  if (!labels) return;
  for (const auto& zone : *r.StirrupZones) rc::DrawZoneLabels(*zone, dc, member);
}

}  // namespace

// Works in the mapping the caller has set, and gives dc back with its former pen and background
// mode.
void DrawBarAxisDashDot(platform::Dc& dc, const rc::MemberContext& member, int n, platform::Color colour) {
  const fm::TModelTables& m = member.Design.TaskTables();
  const fm::TPretRec& bar = m.Bar(n);
  const auto& a = m.Node(bar.NodeA);
  const auto& b = m.Node(bar.NodeB);
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double l = std::hypot(dx, dy);
  // The negated test also catches a length that is not a number, and returns before the pen is
  // changed.
  if (!(l > 0)) return;
  const double c = dx / l, s = dy / l;
  const platform::Pen oldPen = dc.SelectPen(platform::Pen{platform::PenStyle::DashDot, 1, colour});
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  auto dev = [](double x, double y) { return platform::Point{fk::WorldToDevX(x), fk::WorldToDevY(y)}; };
  dc.MoveTo(dev(a.X - 0.025 * l * c, a.Y - 0.025 * l * s));
  dc.LineTo(dev(b.X + 0.025 * l * c, b.Y + 0.025 * l * s));
  dc.SelectPen(platform::Pen::Solid(1, colour));
  const rc::MemberData& d = member.Design.Member;
  // Distances of the faces from the axis, in metres. A missing end section takes over the start
  // section's values, which gives parallel faces; a missing start section gives 0, which puts both
  // faces on the axis at that end.
  const double ts = d.StartSection ? d.StartSection->MaxY / 1000 : 0, bs = d.StartSection ? d.StartSection->MinY / 1000 : 0;
  const double te = d.EndSection ? d.EndSection->MaxY / 1000 : ts, be = d.EndSection ? d.EndSection->MinY / 1000 : bs;
  // The axis turned a quarter anticlockwise: a bar running along +X has the normal (0, 1), so MaxY
  // lies on its +Y side.
  const double vx = -s, vy = c;
  auto line = [&](double x1, double y1, double x2, double y2) {
    dc.MoveTo(dev(x1, y1));
    dc.LineTo(dev(x2, y2));
  };
  line(a.X + ts * vx, a.Y + ts * vy, b.X + te * vx, b.Y + te * vy);
  line(a.X + bs * vx, a.Y + bs * vy, b.X + be * vx, b.Y + be * vy);
  line(a.X + ts * vx, a.Y + ts * vy, a.X + bs * vx, a.Y + bs * vy);
  line(b.X + te * vx, b.Y + te * vy, b.X + be * vx, b.Y + be * vy);
  dc.SelectPen(oldPen);
  dc.SetBkMode(oldMode);
}

// Fits the mapping to the bare section, without the growth the force schemes need. The bars come
// from the design context and not from the section argument, so the two must belong together.
std::string SectionPicture(const rc::MemberContext& member, const fs::TPrzekroj& section, std::int32_t width,
                           std::int32_t height, const platform::TextMeasure& measure) {
  const Box box = SectionBox(section);
  SetMapping(SectionPictureMapping(box.XMin, box.XMax, box.YMin, box.YMax, width, height, 1.6));
  platform::WmfWriter wmf(measure);
  wmf.SetWindowExt(width, height);
  wmf.SetWindowOrg(0, 0);
  platform::MeasuringDc reference(measure);
  fs::TPrzekroj drawn(section);
  fs::DrawOutlines(drawn, wmf, platform::PenStyle::Solid);
  fs::DrawSectionOverallDims(drawn, wmf);
  rc::DrawSectionBars(wmf, member.Design.SectionBars);
  rc::DrawBarLabels(wmf, reference, section, member.Design.SectionBars);
  return Encode(wmf, width, height);
}

std::string DesignSchemePicture(const rc::MemberContext& member, const fs::TPrzekroj& section, std::int32_t width,
                                std::int32_t height, const platform::TextMeasure& measure) {
  return SchemePicture(member, section, width, height, measure, true);
}

std::string CheckSchemePicture(const rc::MemberContext& member, const fs::TPrzekroj& section, std::int32_t width,
                               std::int32_t height, const platform::TextMeasure& measure) {
  return SchemePicture(member, section, width, height, measure, false);
}

std::string MemberZonesPicture(rc::MemberContext& member, const ShearCheck* check, bool withShear, int segment,
                               const platform::TextMeasure& measure) {
  const double length = member.Design.Member.Length;
  // With shear, at least 0.4 of the length is allowed as depth, which holds a diagram whose peak
  // is drawn at 0.3 of it: 2.4 m and 1.8 m for a 6 m member. A null check still gets this room,
  // but no shear is drawn.
  const double depth = withShear ? std::max(0.4 * length, EndDepth(member)) : EndDepth(member);
  const MemberFrame frame = FrameOf(member, depth, 0.3);
  SetMapping(frame.Mapping);
  platform::WmfWriter wmf(measure);
  wmf.SetWindowExt(frame.Width, frame.Height);
  wmf.SetWindowOrg(0, 0);
  DrawBarAxisDashDot(wmf, member, member.Bar, TextColour());
  rc::DrawBarsAlongMember(wmf, member);
  DrawZones(wmf, member, true);
  if (withShear && check != nullptr) {
    if (check->Segments) {
      for (const auto& s : *check->Segments) DrawShearSegment(wmf, member, *s, false, 1.0, kPictureZoom);
      // The chosen segment is drawn again over the plain ones, so a neighbour does not cover its
      // highlight. A negative index or one past the end highlights none.
      if (segment >= 0 && static_cast<std::size_t>(segment) < check->Segments->size()) {
        DrawShearSegment(wmf, member, *(*check->Segments)[static_cast<std::size_t>(segment)], true, 1.0,
                         kPictureZoom);
      }
    }
    // The largest shear along the bar; over the envelope the extreme shear
    // framecalc's combination results hold for this bar.
    const bool envelope = member.Design.Options.EnvelopeMode != 0 && member.Design.CombinationFileRead;
    double vmax = 0;
    if (!envelope) {
      vmax = fm::BarMaxAbsOf(member.Design.TaskTables(), fg::ForceFunction(fg::kForceT), member.Bar).Value;
    } else {
      const fm::TCombinationArrays& arrays = member.Design.CombinationResults();
      const int bar = member.HostBar;
      // HostBar counts from 1 and the array from 0, so bar 3 reads element 2. A number outside the
      // array leaves vmax at 0.
      if (bar >= 1 && static_cast<std::size_t>(bar) <= arrays.Pr.size())
        vmax = std::fabs(arrays.Pr[static_cast<std::size_t>(bar - 1)].MaxAbsT.Value);
    }
    // A length of 6 and a peak of 120 give k = 0.015. A peak below 0.001 gives a flat diagram
    // instead of a division by almost nothing.
    const double k = vmax < 0.001 ? 0 : 0.3 * length / vmax;
    if (envelope) {
      DrawShearDiagramValues(wmf, member, *check, fk::Parametry2D().KolorWykresy, 1, k, {});
    } else {
      DrawShearDiagram(wmf, member, *check, fk::Parametry2D().KolorWykresy, 1, k, {});
    }
  }
  const std::string picture = Encode(wmf, frame.Width, frame.Height);
  if (withShear) fk::WorldMapping().WorldTextScale = 5;
  return picture;
}

// The zones are drawn without labels, and the force line comes last so that it lies over bars and
// stirrups.
std::string MemberTensionPicture(rc::MemberContext& member, const ShearCheck& check, const platform::TextMeasure& measure) {
  const double length = member.Design.Member.Length;
  const MemberFrame frame = FrameOf(member, std::max(0.5 * length, EndDepth(member)), 0.4);
  SetMapping(frame.Mapping);
  platform::WmfWriter wmf(measure);
  wmf.SetWindowExt(frame.Width, frame.Height);
  wmf.SetWindowOrg(0, 0);
  DrawBarAxisDashDot(wmf, member, member.Bar, TextColour());
  rc::DrawBarsAlongMember(wmf, member);
  DrawZones(wmf, member, false);
  DrawTensileForceLine(wmf, member, check, kPictureZoom);
  return Encode(wmf, frame.Width, frame.Height);
}

std::string MemberDiagramPicture(rc::MemberContext& member, const ServiceCheck* check, std::string_view kind,
                                 bool withBand, const platform::TextMeasure& measure) {
  const double length = member.Design.Member.Length;
  // Any kind other than "U" takes the moment branch, where "KD" selects the short-term values and
  // everything else the long-term ones. withBand has no effect on "U".
  const bool line = kind == "U";
  const MemberFrame frame = FrameOf(member, (line ? 0.2 : 0.3) * length, 0.2);
  SetMapping(frame.Mapping);
  platform::WmfWriter wmf(measure);
  wmf.SetWindowExt(frame.Width, frame.Height);
  wmf.SetWindowOrg(0, 0);
  platform::MeasuringDc reference(measure);
  const fm::TModelTables& m = member.Design.TaskTables();
  const fm::TPretRec& bar = m.Bar(member.Bar);
  const auto& a = m.Node(bar.NodeA);
  const auto& b = m.Node(bar.NodeB);
  {
    fg::DrawingContext ctx;
    ctx.Model = &m;
    fg::DrawBar(ctx, &wmf, member.Bar, TextColour(), true, true);
    fg::DrawNode(ctx, &wmf, a.Joint != 0, TextColour(), a.X, a.Y);
    fg::DrawNode(ctx, &wmf, b.Joint != 0, TextColour(), b.X, b.Y);
  }
  const bool stations = check != nullptr && check->Stations && !check->Stations->empty();
  if (!line && withBand && stations) {
    // The band of the stiffness along the axis: short-term for "KD",
    // long-term for "D".
    const double l = std::hypot(b.X - a.X, b.Y - a.Y);
    const double c = l > 0 ? (b.X - a.X) / l : 1, s = l > 0 ? (b.Y - a.Y) / l : 0;
    double bmax = 0;
    // The peak covers both stiffnesses whichever is drawn, so the "KD" and "D" pictures share one
    // scale and can be compared. A length of 6 and a peak of 30000 give k = 0.00001, and a station
    // of 20000 then lies 0.2 m off the axis on either side.
    for (const auto& st : *check->Stations) bmax = std::max({bmax, st->Bs, st->BlL});
    const double k = bmax < 0.001 ? 0 : 0.05 * length / bmax;
    // Both outlines start at node A and end at node B on the axis, which closes the band. lower
    // copies upper, so upper has to be declared first.
    platform::PointList upper{{fk::WorldToDevX(a.X), fk::WorldToDevY(a.Y)}}, lower = upper;
    for (const auto& st : *check->Stations) {
      const double stiffness = kind == "KD" ? st->Bs : st->BlL;
      const double px = a.X + st->X * c, py = a.Y + st->X * s;
      upper.push_back({fk::WorldToDevX(px - stiffness * k * s), fk::WorldToDevY(py + stiffness * k * c)});
      lower.push_back({fk::WorldToDevX(px + stiffness * k * s), fk::WorldToDevY(py - stiffness * k * c)});
    }
    upper.push_back({fk::WorldToDevX(b.X), fk::WorldToDevY(b.Y)});
    lower.push_back(upper.back());
    const platform::Pen old = wmf.SelectPen(platform::Pen::Solid(5, platform::RGB(192, 192, 192)));
    wmf.Polyline(upper);
    wmf.Polyline(lower);
    wmf.SelectPen(old);
  }
  if (!line) {
    // The moment diagram of the load set: all loads for "KD", the long-term
    // loads for "D" (the design results when the set was not requested).
    fm::TModelTables* set = nullptr;
    if (check != nullptr) set = kind == "KD" ? check->Results.AllLoads : check->Results.LongTerm;
    // Must exist before the tables are read and live until the diagram and its values are drawn.
    // TaskTables and TaskBar are therefore asked again below instead of reusing m and bar.
    const ResultSetInUse inUse(member.Design, set);
    const double mmax = fm::BarMaxAbsOf(member.Design.TaskTables(), fg::ForceFunction(fg::kForceM), member.Bar).Value;
    // The peak is drawn at 0.2 of the length, inside the 0.3 allowed in the frame: a length of 6
    // and a moment of 60 give 0.02 per unit.
    const double scale = mmax < 0.001 ? 0 : 0.2 * length / mmax;
    fg::DrawingContext ctx;
    ctx.Model = &member.Design.TaskTables();
    const fm::TPretRec& used = member.Design.TaskBar(member.Bar);
    const int side = fg::DiagramSideFactor(fg::kForceM, false, used.CosA, used.SinA);
    fg::DrawBarDiagram(ctx, &wmf, fg::kForceM, member.Bar, platform::PenStyle::Solid,
                       fk::ColorRGB(fk::Parametry2D().KolorWykresy), side, scale);
    fg::DrawBarDiagramValues(ctx, &wmf, reference, fg::kForceM, side, scale, member.Bar);
  } else if (stations) {
    DrawDeflectionLine(wmf, member, *check, 1.0, 1.0);
  }
  return Encode(wmf, frame.Width, frame.Height);
}

// The drawing hooks hold references and read the member when called, so a state changed after this
// function shows in the pictures.
ReportPictureHooks PictureHooksFor(rc::MemberContext& member, const fs::TPrzekroj& section, const ShearCheck* shear,
                                   const ServiceCheck* service, const platform::TextMeasure& measure) {
  ReportPictureHooks h;
  const platform::TextMeasure* m = &measure;
  h.Section = [&member, &section, m](std::int32_t w, std::int32_t hh) {
    return SectionPicture(member, section, w, hh, *m);
  };
  h.DesignScheme = [&member, &section, m](std::int32_t w, std::int32_t hh) {
    return DesignSchemePicture(member, section, w, hh, *m);
  };
  h.CheckScheme = [&member, &section, m](std::int32_t w, std::int32_t hh) {
    return CheckSchemePicture(member, section, w, hh, *m);
  };
  h.MemberZones = [&member, shear, m](bool withShear, int segment) {
    return MemberZonesPicture(member, shear, withShear, segment, *m);
  };
  // MemberTensionPicture takes the check by reference, so a null pointer must not reach it. The
  // zones and diagram hooks are set regardless, as their functions accept null.
  if (shear != nullptr) {
    h.MemberTension = [&member, shear, m] { return MemberTensionPicture(member, *shear, *m); };
  }
  h.MemberDiagram = [&member, service, m](std::string_view kind, bool band) {
    return MemberDiagramPicture(member, service, kind, band, *m);
  };
  // Copied into each formula hook, so the number of decimals is fixed here, while the measure
  // remains a pointer to the caller's object.
  const FormulaContext formula{m, member.DisplayDecimals};
  h.Fraction = [formula](const std::string* p, const std::string& n, const std::string& d, const std::string* s) {
    return FractionPicture(formula, p, n, d, s);
  };
  h.Root = [formula](const std::string* p, const std::string& r, const std::string* s) {
    return RootPicture(formula, p, r, s);
  };
  h.Magnifier = [formula](double eta, double ncrit, double nsd) { return MagnifierPicture(formula, eta, ncrit, nsd); };
  h.CriticalForce = [formula](double ncrit, double klt, double is, double ic, double ecm, double e0h, double l0) {
    return CriticalForcePicture(formula, ncrit, klt, is, ic, ecm, e0h, l0);
  };
  return h;
}

}  // namespace concdes::report
