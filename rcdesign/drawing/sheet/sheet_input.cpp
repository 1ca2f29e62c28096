/*
 * Turns typed drawing entries, the global options and a design record into the plain inputs of the
 * reinforcement sheet. The entry functions parse panel text against the value held before, while
 * DrawingSettingsTexts goes the other way and formats held values for the panel. SheetMemberOf and
 * SheetSettingsOf build the two structures the sheet is drawn from, and AddSheetOutlines fills in
 * the outlines of a cut. Support offsets are in metres in the record and in centimetres on the
 * panel, and section extents are divided by 1000 on their way to the sheet.
 */
#include "rcdesign/drawing/sheet/sheet_input.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/section.h"
#include "platform/core/real48.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

namespace fk = framecalc::kernel;

namespace {

double Number(std::string_view text) { return fk::TextToFloat(text.substr(0, 99)); }

// Strips spaces only, so tabs stay; a text of nothing but spaces becomes empty.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// A system colour is an index rather than an RGB value, so it cannot be cast and is drawn black.
platform::Color Colour(fk::TColor c) { return fk::IsSystemColor(c) ? platform::kBlack : static_cast<platform::Color>(c); }

}  // namespace

std::map<int, std::string> DrawingSettingsTexts(const DrawingSettings& s, const std::string& positions) {
  return {{220, fk::FloatToText(8, 0, s.Scale)},
          {240, fk::FloatToText(8, 0, s.SectionScale)},
          {250, fk::FloatToText(8, 2, s.TextFactor)},
          {230, positions},
          {261, fk::FloatToText(8, 1, s.OverhangA * 100)},
          {262, fk::FloatToText(8, 1, s.OverhangB * 100)},
          {271, fk::FloatToText(8, 1, s.SupportEdgeA * 100)},
          {272, fk::FloatToText(8, 1, s.SupportEdgeB * 100)}};
}

double ScaleEntry(std::string_view text, double previous) {
  // Rounding comes before the comparison: with 25 held, "24.6" counts as unchanged, and "0.4"
  // rounds to 0 and becomes 1.
  const double n = std::round(Number(text));
  if (n == previous) return previous;
  return n < 1 ? 1 : n;
}

double TextFactorEntry(std::string_view text, double previous) {
  const double v = Number(text);
  // An unchanged value returns before the limits apply, so a held factor outside 0.1 to 3 survives
  // being entered again.
  if (v == previous) return previous;
  if (v < 0.1) return 1;
  return v > 3 ? 3 : v;
}

std::string SectionPositionsEntry(std::string_view text) {
  // The cut to 59 characters comes before the trimming, so leading spaces use up part of that
  // length.
  return Trimmed(text.substr(0, 59)).substr(0, kSectionPositionsLimit);
}

bool SupportOffsetEntry(double& stored, std::string_view text) {
  const double v = std::fabs(Number(text)) / 100;
  // The tolerance is in metres, 0.001 cm, so rounding in the stored value does not count as an
  // edit. "-15" gives 0.15 and is stored only if it differs by more than that.
  if (std::fabs(v - stored) <= 1e-5) return false;
  stored = platform::Real48InRange(v) ? platform::Real48ToDouble(platform::DoubleToReal48(v)) : v;
  return true;
}

drawing::SheetMember SheetMemberOf(const DesignContext& context, const ZelbetRecord& record, double cover) {
  drawing::SheetMember m;
  m.Length = context.Member.Length;
  const auto* start = context.Member.StartSection;
  // Without an end section the member keeps its start section throughout; with neither, the
  // extents stay 0.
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
  m.Cover = cover;
  m.StirrupsOn = record.StirrupsOn != 0 && record.StirrupZones != nullptr;
  for (const auto& g : record.BarGroups) {
    // Empty entries are dropped, so later groups move down: a record holding group, null, group
    // gives sheet indices 0 and 1.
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

void AddSheetOutlines(const OutlineState& outline, drawing::SheetSection& s) {
  int part = -1, next = -1;
  for (const auto& e : outline.OutlineEdgesList) {
    if (!e) continue;
    // A new outline starts when the part changes or the vertex does not follow the previous
    // edge's. Part 0 with vertices 0, 1, 2, 3 and then part 1 with vertex 4 gives two outlines.
    // Each edge adds its start vertex only, so the first point is not repeated at the end.
    if (e->Part != part || e->Vertex != next) s.Outlines.emplace_back();
    part = e->Part;
    next = e->Vertex + 1;
    const Point2& p = outline.OutlineVertices[e->Vertex];
    s.Outlines.back().push_back({p.x, p.y});
    // The bar line is indexed by the same vertex number as the outline, so both arrays must run in
    // parallel.
    if (e->Part == 0) s.StirrupLine.push_back({outline.BarLineVertices[e->Vertex].x, outline.BarLineVertices[e->Vertex].y});
  }
}

drawing::SheetSettings SheetSettingsOf(const std::string& positions) {
  const auto& p = fk::Parametry2D();
  drawing::SheetSettings s;
  s.Sheet = p.ArkuszRysunku;
  s.Scale = p.SkalaEksportu;
  s.SectionScale = p.SkalaEksportuPrzek;
  s.TextFactor = p.wspSkaliEksportu;
  s.Positions = positions;
  s.SwapTextCoordinates = p.ZamianaWspolrzednychTekstu.Checked();
  s.Axis = Colour(p.RysKolorOsie);
  s.Outline = Colour(p.RysKolorKontur);
  s.Bars = Colour(p.RysKolorPretyZbr);
  s.BarLabels = Colour(p.RysKolorOpisPretow);
  s.Stirrups = Colour(p.RysKolorStrzemiona);
  s.SectionOutline = Colour(p.RysKolorKonturPrzek);
  s.SectionMarks = Colour(p.RysKolorOznaczeniePrzek);
  s.OtherTexts = Colour(p.RysKolorPozostaleOpisy);
  return s;
}

}  // namespace rcdesign
