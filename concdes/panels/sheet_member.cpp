#include "concdes/panels/sheet_member.h"

#include <cmath>

#include "concdes/panels/drawing_settings.h"
#include "concdes/rcmodel/bar_groups.h"
#include "concdes/rcmodel/design_context.h"
#include "concdes/rcmodel/zelbet_record.h"
#include "concdes/rcsection/cracked_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/section.h"

namespace concdes {

drawing::SheetMember SheetMemberOf(const DesignContext& context, const ZelbetRecord& record) {
  drawing::SheetMember m;
  m.Length = context.Member.Length;
  const auto* start = context.Member.StartSection;
  const auto* end = context.Member.EndSection ? context.Member.EndSection : start;
  if (start != nullptr) {
    m.TopStart = std::abs(start->MaxY) / 1000;
    m.BottomStart = std::abs(start->MinY) / 1000;
    m.LeftStart = std::abs(start->MinX) / 1000;
    m.RightStart = std::abs(start->MaxX) / 1000;
  }
  if (end != nullptr) {
    m.TopEnd = std::abs(end->MaxY) / 1000;
    m.BottomEnd = std::abs(end->MinY) / 1000;
    m.LeftEnd = std::abs(end->MinX) / 1000;
    m.RightEnd = std::abs(end->MaxX) / 1000;
  }
  m.TopInclined = record.InclinedEdgeTop != 0;
  m.SupportEdgeA = record.SupportEdgeA;
  m.SupportEdgeB = record.SupportEdgeB;
  m.BeyondA = record.OverhangA;
  m.BeyondB = record.OverhangB;
  m.SteelIndex = record.SteelIndex;
  m.Cover = context.Options.DefaultCover;
  m.StirrupsOn = record.StirrupsOn != 0 && record.StirrupZones != nullptr;
  for (const auto& g : record.BarGroups) {
    if (!g) continue;
    // The shape routine also settles the bend angles of the group; the
    // sheet draws a copy so that the record is left as it was.
    TPretGlb copy = *g;
    std::array<Point2, 6> points{};
    BarShapeAlongMember(context, copy, points);
    drawing::SheetBarGroup s;
    for (std::size_t i = 0; i < 6; ++i) s.Shape[i] = {points[i].x, points[i].y};
    s.Diameter = g->Diameter;
    s.Start = g->StartPos;
    s.End = g->EndPos;
    m.Groups.push_back(s);
  }
  if (record.StirrupZones)
    for (const auto& z : *record.StirrupZones)
      if (z) m.Zones.push_back({z->Start, z->End, z->Spacing, z->SpacingSo});
  return m;
}

std::optional<drawing::SheetSection> SheetSectionAt(MemberContext& member, SectionSlot& slot, double x) {
  PrepareSectionAt(member, slot, x);
  const DesignContext& context = member.Design;
  if (slot.Section == nullptr) return std::nullopt;
  const OutlineState& outline = context.Outline;
  drawing::SheetSection s;
  // Each run of edges of one part joined end to start is one closed outline;
  // the bar-centre line follows the outer one.
  int part = -1, next = -1;
  for (const auto& e : outline.OutlineEdgesList) {
    if (!e) continue;
    if (e->Part != part || e->Vertex != next) s.Outlines.emplace_back();
    part = e->Part;
    next = e->Vertex + 1;
    const Point2& p = outline.OutlineVertices[e->Vertex];
    s.Outlines.back().push_back({p.x, p.y});
    if (e->Part == 0) s.StirrupLine.push_back({outline.BarLineVertices[e->Vertex].x, outline.BarLineVertices[e->Vertex].y});
  }
  for (int i = 0; i < context.SectionBars.Count(); ++i) {
    const TPretZbr& bar = context.SectionBars[i];
    if (bar.Present != 0) s.Bars.push_back({{bar.Centre.x, bar.Centre.y}, bar.Diameter, bar.Group});
  }
  if (s.Outlines.empty()) return std::nullopt;
  return s;
}

drawing::SheetSettings SheetSettingsNow() {
  const auto& p = framecalc::kernel::Parametry2D();
  drawing::SheetSettings s;
  s.Sheet = p.ArkuszRysunku;
  s.Scale = p.SkalaEksportu;
  s.SectionScale = p.SkalaEksportuPrzek;
  s.TextFactor = p.wspSkaliEksportu;
  s.Positions = SectionPositions();
  s.SwapTextCoordinates = p.ZamianaWspolrzednychTekstu.Checked();
  auto colour = [](framecalc::kernel::TColor c) {
    return framecalc::kernel::IsSystemColor(c) ? platform::kBlack : static_cast<platform::Color>(c);
  };
  s.Axis = colour(p.RysKolorOsie);
  s.Outline = colour(p.RysKolorKontur);
  s.Bars = colour(p.RysKolorPretyZbr);
  s.BarLabels = colour(p.RysKolorOpisPretow);
  s.Stirrups = colour(p.RysKolorStrzemiona);
  s.SectionOutline = colour(p.RysKolorKonturPrzek);
  s.SectionMarks = colour(p.RysKolorOznaczeniePrzek);
  s.OtherTexts = colour(p.RysKolorPozostaleOpisy);
  return s;
}

}  // namespace concdes
