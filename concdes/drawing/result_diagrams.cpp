/*
 * Draws stepped diagrams along a reinforced concrete member, either of bar counts or of resisting
 * forces. The four drawing functions share one path: a Diagram turns a relative position and an
 * offset across the member into device points, Band gives a section its stretch of the member, and
 * DrawStep or Ordinates draws the line over it. Two of them read the cached results of the
 * sections, the other two the stored envelope records. The device is saved before its pens, font
 * or modes change, and the world mapping has to be set by the caller beforehand.
 */
#include "concdes/drawing/result_diagrams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/drawing/member_axis.h"

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;
using namespace rcdesign::drawing;

namespace {

// A diameter in mm gives an area in cm²: 16 mm gives π·256/400 = 2.01. An index past the table
// takes its last diameter.
double BarArea(const rc::DesignContext& context) {
  const double d = rc::BarDiameters[std::min<std::size_t>(context.Options.BarDiameterIndex, rc::BarDiameters.size() - 1)];
  return std::numbers::pi * d * d / 400;
}

// Half the depth (m) of an end cross-section.
double HalfDepth(const framecalc::sections::TPrzekroj* s) {
  return s == nullptr ? 0 : (std::fabs(s->MaxY) + std::fabs(s->MinY)) / 2 / 1000;
}

// What the diagrams share: the member's axis, its length, the faces and
// the bands of the design sections.
struct Diagram {
  // Without an end section the start section serves for both ends, so the depth is constant. The
  // device and the design sections are held by reference and must outlive the Diagram.
  Diagram(platform::Dc& dc, const rc::MemberContext& member)
      : dc(dc),
        axis(member.Design.TaskTables(), member.Bar),
        length(member.Design.TaskBar(member.Bar).Length),
        hA(HalfDepth(member.Design.Member.StartSection)),
        hB(HalfDepth(member.Design.Member.EndSection != nullptr ? member.Design.Member.EndSection
                                                                 : member.Design.Member.StartSection)),
        sections(member.Design.DesignSections) {}

  double Face(double t) const { return hA + (hB - hA) * t; }
  platform::Point At(double t, double across) const { return axis.At(t * length, across); }
  // The band of section i; the ends of the list take `first` and `last`.
  std::pair<double, double> Band(std::size_t i, double first, double last) const {
    // Each border lies halfway to the neighbour, so adjoining bands meet without a gap, provided
    // the list is in order of position. Sections at 0.25 and 0.75 with ends 0 and 1 get 0.125 to
    // 0.5 and 0.5 to 0.875; the outer halves of the end stretches stay empty.
    const double t = sections.Items[i]->Position;
    const double prev = i == 0 ? first : sections.Items[i - 1]->Position;
    const double next = i + 1 == sections.Items.size() ? last : sections.Items[i + 1]->Position;
    return {t - (t - prev) / 2, t + (next - t) / 2};
  }

  platform::Dc& dc;
  rc::MemberAxis axis;
  double length;
  double hA, hB;
  const rc::TPCollection& sections;
};

// The step of `count` bars over tl..tr outside the top (side +1) or bottom
// (-1) face; with `thin` also the lines down to the face; with `label` the
// count beside it.
void DrawStep(const Diagram& g, double tl, double tr, int side, int count, double unit, const platform::Pen& pen,
              const platform::Pen* thin, bool label) {
  // An offset in metres beyond the face, so on a tapered member the step runs parallel to the face
  // and not to the axis.
  const double out = count * unit;
  const platform::Point a = g.At(tl, side * (g.Face(tl) + out));
  const platform::Point b = g.At(tr, side * (g.Face(tr) + out));
  g.dc.SelectPen(pen);
  g.dc.MoveTo(a);
  g.dc.LineTo(b);
  if (thin != nullptr) {
    g.dc.SelectPen(*thin);
    g.dc.MoveTo(g.At(tl, side * g.Face(tl)));
    g.dc.LineTo(a);
    g.dc.MoveTo(g.At(tr, side * g.Face(tr)));
    g.dc.LineTo(b);
  }
  if (!label) return;
  const std::string text = fk::FloatToText(3, 0, count);
  const platform::Size extent = g.dc.GetTextExtent(text);
  const std::int32_t height = g.dc.GetTextMetrics().height;
  const framecalc::model::TPretRec& bar = g.axis.Bar();
  // The outward normal on the device (y down): (sin, cos) below, (-sin, -cos) above.
  const double nx = side < 0 ? bar.SinA : -bar.SinA;
  const double ny = side < 0 ? bar.CosA : -bar.CosA;
  const platform::Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  // The text is aligned by its centre and top, hence the half height taken off y. On a level bar
  // the count's middle lies 0.7 of a text height beyond the line; on an upright one it moves
  // sideways by half its width and a small gap.
  const platform::Point at{
      mid.x + static_cast<std::int32_t>(std::lround((extent.cx / 2.0 + 3 * TextScale()) * nx)),
      mid.y + static_cast<std::int32_t>(std::lround(0.7 * height * ny)) - height / 2};
  g.dc.TextOut(at, text);
}

void SelectLabelFont(platform::Dc& dc) {
  platform::Font font;
  font.face = "ARIAL";
  font.height = fk::ZoomFontSize(fk::Parametry2D().HNumWym, 1.5 * TextScale());
  dc.SelectFont(font);
  dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  dc.SetTextColor(TextColour());
  dc.SetBkColor(BackgroundColour());
  dc.SetBkMode(platform::BkMode::Opaque);
}

// A value drawn over the band at `sign`·v·`scale` left of the axis.
struct Ordinates {
  const Diagram& g;
  double scale;
  double sign;
  // With sign -1 a moment of -60 at scale 0.01 lands 0.6 m left of the axis, which is above it on
  // a bar running to the right.
  platform::Point At(double t, double v) const { return g.At(t, sign * v * scale); }
  void Over(double tl, double tr, double v) const {
    g.dc.MoveTo(At(tl, v));
    g.dc.LineTo(At(tr, v));
  }
  void Join(double t, double from, double to) const {
    g.dc.MoveTo(At(t, from));
    g.dc.LineTo(At(t, to));
  }
};

}  // namespace

int BarCount(const rc::DesignContext& context, double area) {
  // Adding 0.49 before rounding works as rounding up with a slack of about a hundredth of a bar:
  // 0.05 bars give 0.54 and so 1, 1.99 give 2.48 and so 2, while 2.005 give 2.495 and stay 2.
  return static_cast<int>(std::nearbyint(area / BarArea(context) + 0.49));
}

void DrawRequiredBarsDiagram(platform::Dc& dc, const rc::MemberContext& member, double factor) {
  const Diagram g(dc, member);
  const rc::DesignContext& context = member.Design;
  double as1Max = 0, as2Max = 0;
  for (const auto& s : g.sections) {
    if (!s->RequiredResult) continue;
    as1Max = std::max(as1Max, s->RequiredResult->As1);
    as2Max = std::max(as2Max, s->RequiredResult->As2);
  }
  // One count for both faces fixes the scale, so top and bottom steps compare directly. Zero ends
  // the drawing before the device is touched and before the division by n.
  const int n = BarCount(context, std::max(as1Max, as2Max));
  if (n == 0) return;
  // The largest count reaches a quarter of the length: on 6 m with two bars a bar is worth 0.75 m
  // and the highest step stands 1.5 m off the face.
  const double unit = 0.25 * g.length / n * factor;
  const SavedDc saved(dc);
  SelectLabelFont(dc);
  const platform::Pen thin = platform::Pen::Solid(1, DiagramColour());
  const platform::Pen navy = platform::Pen::Solid(2, kNavy);
  const platform::Pen red = platform::Pen::Solid(2, kRed);
  const platform::Pen text = platform::Pen::Solid(1, TextColour());
  // The outer bands are measured from the support edges, not the member's ends: an edge at 0.6 m
  // of 6 m is 0.1, so a section at 0.25 starts its band at 0.175.
  const double aA = member.Record.SupportEdgeA / g.length;
  const double aB = (g.length - member.Record.SupportEdgeB) / g.length;
  for (std::size_t i = 0; i < g.sections.Items.size(); ++i) {
    const rc::RequiredResultBlock* r = g.sections.Items[i]->RequiredResult.get();
    // A section without a result draws nothing but still limits its neighbours' bands.
    if (r == nullptr) continue;
    const auto [tl, tr] = g.Band(i, aA, aB);
    // The sign of a count carries the face, positive for the top. Plane.A of 0 or more puts As1 at
    // the top and As2 at the bottom, below 0 the other way round.
    const int side = r->Plane.A != 0 ? (r->Plane.A > 0 ? 1 : -1) : 1;
    const std::array<int, 2> counts{BarCount(context, r->As1) * side, BarCount(context, r->As2) * -side};
    const std::array<double, 2> raw{r->RawAs1, r->RawAs2};
    const std::array<bool, 2> short_{r->As1 > r->ProvidedAs1, r->As2 > r->ProvidedAs2};
    for (std::size_t k = 0; k < 2; ++k) {
      if (counts[k] == 0) continue;
      const platform::Pen& pen = context.Options.UseExistingBars != 0 ? red
                                 : raw[k] != 0                       ? (short_[k] ? red : navy)
                                                                     : text;
      DrawStep(g, tl, tr, counts[k] > 0 ? 1 : -1, std::abs(counts[k]), unit, pen, &thin, true);
    }
  }
}

void DrawResistanceDiagram(platform::Dc& dc, const rc::MemberContext& member, int forceKind, double scale, double sign) {
  const Diagram g(dc, member);
  if (forceKind == 1 || g.sections.Empty()) return;
  const SavedDc saved(dc);
  dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Pen thin = platform::Pen::Solid(1, DiagramColour());
  const Ordinates o{g, scale, sign};
  const double aA = member.Record.SupportEdgeA / g.length;
  const double aB = (g.length - member.Record.SupportEdgeB) / g.length;
  const std::size_t count = g.sections.Items.size();
  for (std::size_t i = 0; i < count; ++i) {
    const rc::CapacityResultBlock* c = g.sections.Items[i]->CapacityResult.get();
    if (c == nullptr) continue;
    const auto [tl, tr] = g.Band(i, aA, aB);
    // The multiplier times the design force: 0.9 on 50 kNm gives a line at 45, inside the design
    // moment and red; from 1 on it lies on or beyond it.
    const double r = forceKind == 0 ? c->Lambda * c->MinusM : c->Lambda * c->N;
    dc.SelectPen(platform::Pen::Solid(2, c->Lambda >= 1 ? kNavy : kRed));
    o.Over(tl, tr, r);
    dc.SelectPen(thin);
    if (forceKind == 0) o.Over(tl, tr, c->MinusM);
    const rc::CapacityResultBlock* prev = i == 0 ? nullptr : g.sections.Items[i - 1]->CapacityResult.get();
    // The first band rises from the axis. After a section without a result no join is drawn, so
    // the gap stays open instead of being bridged.
    if (i == 0 || prev != nullptr) {
      const double pr = prev == nullptr ? 0 : (forceKind == 0 ? prev->Lambda * prev->MinusM : prev->Lambda * prev->N);
      o.Join(tl, pr, r);
      if (forceKind == 0) o.Join(tl, prev == nullptr ? 0 : prev->MinusM, c->MinusM);
    }
    if (i + 1 == count) {
      o.Join(tr, r, 0);
      if (forceKind == 0) o.Join(tr, c->MinusM, 0);
    }
  }
}

void DrawRequiredEnvelope(platform::Dc& dc, const rc::MemberContext& member, double factor, int envelopeKind) {
  const Diagram g(dc, member);
  const rc::DesignContext& context = member.Design;
  double topMax = 0, bottomMax = 0;
  for (const auto& s : g.sections) {
    topMax = std::max(topMax, s->ReqTop.ReqTop);
    bottomMax = std::max(bottomMax, s->ReqBottom.ReqBottom);
  }
  const int n = BarCount(context, std::max(topMax, bottomMax));
  if (n == 0) return;
  const double unit = 0.25 * g.length / n * factor;
  const SavedDc saved(dc);
  SelectLabelFont(dc);
  const platform::Pen thin = platform::Pen::Solid(1, DiagramColour());
  const platform::Pen thick = platform::Pen::Solid(2, HighlightColour());
  const std::size_t count = g.sections.Items.size();
  for (std::size_t i = 0; i < count; ++i) {
    const rc::TPrzekWym& s = *g.sections.Items[i];
    const auto [tl, tr] = g.Band(i, 0, 1);
    const int nb = BarCount(context, s.ReqBottom.ReqBottom);
    // A negative area can round to a negative count, so the area is tested as well as the count.
    if (nb != 0 && s.ReqBottom.ReqBottom > 0) DrawStep(g, tl, tr, -1, nb, unit, thin, &thin, true);
    const int nt = BarCount(context, s.ReqTop.ReqTop);
    if (nt != 0 && s.ReqTop.ReqTop > 0) DrawStep(g, tl, tr, 1, nt, unit, thin, &thin, true);
  }
  // The thick lines come in a second pass so that they lie over the thin ones. Another kind leaves
  // the thin envelope alone.
  if (envelopeKind < 0 || envelopeKind > 2) return;
  for (std::size_t i = 0; i < count; ++i) {
    const rc::TPrzekWym& s = *g.sections.Items[i];
    const rc::RequiredEnvelopeRec& rec = envelopeKind == 0 ? s.ReqTop : (envelopeKind == 1 ? s.ReqTotal : s.ReqBottom);
    const auto [tl, tr] = g.Band(i, 0, 1);
    const int nb = BarCount(context, rec.ReqBottom);
    if (nb != 0 && rec.ReqBottom > 0) DrawStep(g, tl, tr, -1, nb, unit, thick, nullptr, false);
    const int nt = BarCount(context, rec.ReqTop);
    if (nt != 0 && rec.ReqTop > 0) DrawStep(g, tl, tr, 1, nt, unit, thick, nullptr, false);
  }
}

void DrawCapacityEnvelope(platform::Dc& dc, const rc::MemberContext& member, int forceKind, double scale, double sign) {
  const Diagram g(dc, member);
  if (forceKind == 1 || g.sections.Empty()) return;
  const SavedDc saved(dc);
  dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Pen thin = platform::Pen::Solid(1, DiagramColour());
  const platform::Pen navy = platform::Pen::Solid(2, kNavy);
  const platform::Pen red = platform::Pen::Solid(2, kRed);
  const Ordinates o{g, scale, sign};
  // r1, r2 and, for moments, the two stored moments of the previous section.
  std::array<double, 4> prev{};
  const std::size_t count = g.sections.Items.size();
  for (std::size_t i = 0; i < count; ++i) {
    const rc::TPrzekWym& s = *g.sections.Items[i];
    const rc::CapacityEnvelopeRec& b1 = forceKind == 0 ? s.CapM1 : s.CapN1;
    const rc::CapacityEnvelopeRec& b2 = forceKind == 0 ? s.CapM2 : s.CapN2;
    // Force over utilisation is the force at which the section is used up: -60 at 0.99 gives
    // -60.6. A utilisation of 0 or less yields 0, which the loop below takes as no line to draw.
    const auto resistance = [](const rc::CapacityEnvelopeRec& b) { return b.Utilisation > 0 ? b.Force / b.Utilisation : 0; };
    const std::array<double, 4> v{resistance(b1), resistance(b2), s.CapM1.Force, s.CapM2.Force};
    const auto [tl, tr] = g.Band(i, 0, 1);
    for (std::size_t k = 0; k < 2; ++k) {
      if (v[k] == 0) continue;
      const rc::CapacityEnvelopeRec& b = k == 0 ? b1 : b2;
      dc.SelectPen(b.Utilisation >= 1.0 ? red : navy);
      o.Over(tl, tr, v[k]);
    }
    const std::size_t joined = forceKind == 0 ? 4 : 2;
    dc.SelectPen(thin);
    if (forceKind == 0) {
      o.Over(tl, tr, v[2]);
      o.Over(tl, tr, v[3]);
    }
    // prev starts as zeros, so the first joins rise from the axis; a value of 0 further along is
    // joined down to it and up again.
    for (std::size_t k = 0; k < joined; ++k) o.Join(tl, prev[k], v[k]);
    if (i + 1 == count) {
      for (std::size_t k = 0; k < joined; ++k) o.Join(tr, v[k], 0);
    }
    prev = v;
  }
}

}  // namespace concdes
