/*
 * Draws the structure template's tables inside the generator dialog and turns clicks into a choice
 * of dimensions or of the marked node. One paint runs bars, nodes with supports, dimensions and
 * section numbers in that order, and writes results back into the shared tables. The bars leave
 * their length and direction there, which the section numbers then read, so bars must come first.
 * The dimensions leave the place of their names, which the blink timer and the left click use
 * between paints. Which dimension is selected is asked of the host, by index into the dimension
 * list.
 */
#include "framecalc/model/ui/template_preview.h"

#include <QTimerEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::model {

namespace {

std::int32_t RoundPx(double v) { return static_cast<std::int32_t>(std::lround(v)); }
platform::Color Opt(kernel::TColor c) { return kernel::ColorRGB(c); }

// Additions of device coordinates stay inside the integer range.
std::int32_t SatAdd(std::int64_t a, std::int64_t b) {
  // Two 32-bit values cannot overflow a 64-bit sum. The limits are symmetric about zero, so a
  // result can also be negated without overflow: 2147483000 + 1000 gives 2147483647.
  const std::int64_t s = a + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(s, -2147483647, 2147483647));
}

// Measures between the nodes as they stand now and does not read bar.Length, which PaintBars
// refreshes only for bars that pass its own length test.
bool BarLongEnough(int b) {
  TTemplateTables& t = TemplateTables();
  const TPretRec& bar = t.Bar(b);
  return TemplateNodeDistance(bar.NodeA, bar.NodeB) >= kShortestTemplateBar;
}

int FormulaIndex(int node) {
  const auto& f = TemplateTables().TemplateFormulas;
  for (std::size_t i = 0; i < f.size(); ++i)
    if (f[i].Node == node) return static_cast<int>(i);
  // A node without a formula ranks behind every node that has one, so TemplateSupportNode prefers
  // a neighbour with a formula.
  return std::numeric_limits<int>::max();
}

}  // namespace

// Bars shrunk below the limit do not count, so a node left with only such bars is drawn neither as
// a node nor with a support.
bool TemplateNodeHasBar(int n) {
  TTemplateTables& t = TemplateTables();
  for (int b = 1; b <= t.TemplateBarCount; ++b) {
    const TPretRec& bar = t.Bar(b);
    if ((bar.NodeA == n || bar.NodeB == n) && BarLongEnough(b)) return true;
  }
  return false;
}

// Among n and the nodes lying closer than the shortest bar, the one earliest in the formula list
// wins. With formulas for nodes 2, 3 and 4 in that order and node 3 moved onto node 2, both give
// 2. Distances are taken from n and not from the best node so far, so a chain of close nodes is
// not followed. On equal rank, as with two nodes that have no formula, n stays.
int TemplateSupportNode(int n) {
  TTemplateTables& t = TemplateTables();
  int best = n;
  for (int other = 1; other <= t.TemplateNodeCount; ++other) {
    if (other == n || TemplateNodeDistance(n, other) >= kShortestTemplateBar) continue;
    if (FormulaIndex(other) < FormulaIndex(best)) best = other;
  }
  return best;
}

// A node where no bar end is rigid gets Joint 1, and so does a node without bars. Its support then
// gives up the hold on rotation: fixed becomes a pin, a sliding clamp becomes a roller. The
// support is changed in place and is not changed back when a rigid end appears later.
void UpdateTemplateJoints() {
  TTemplateTables& t = TemplateTables();
  if (!t.HasTables()) return;
  for (int n = 1; n <= t.TemplateNodeCount; ++n) {
    int rigidEnds = 0;
    for (int b = 1; b <= t.TemplateBarCount; ++b) {
      const TPretRec& bar = t.Bar(b);
      // The first half of a release name is the NodeA end, the second the NodeB end, so
      // rigid-hinge counts at A and hinge-rigid at B. A cable matches neither line and adds no
      // rigid end.
      if (bar.NodeA == n && (bar.Release == kReleaseRigidRigid || bar.Release == kReleaseRigidHinge)) ++rigidEnds;
      if (bar.NodeB == n && (bar.Release == kReleaseRigidRigid || bar.Release == kReleaseHingeRigid)) ++rigidEnds;
    }
    TWezelRec& node = t.Node(n);
    node.Joint = rigidEnds == 0 ? 1 : 0;
    if (!node.Support || rigidEnds != 0) continue;
    TPodporaRec& s = *node.Support;
    if (s.Kind == kSupportFixed) {
      s.Kind = kSupportPin;
      s.Angle = 0;
    } else if (s.Kind == kSupportSlidingClamp) {
      s.Kind = kSupportRoller;
      // The roller's angle is measured a quarter turn from the clamp's. The correction keeps it
      // from falling below -180: -120 becomes -210 and then 150, while -90 becomes -180 and stays.
      s.Angle -= 90;
      if (s.Angle < -180) s.Angle += 360;
    }
  }
}

// The host may be null: painting then shows the nodes but no section numbers, and clicks on
// dimension names select nothing.
TRysWzor::TRysWzor(QWidget* owner, TemplatePreviewHost* host)
    : TWindowWorldZoom(owner, ""), BlinkColour(Opt(kernel::Parametry2D().KolorTekst)), host_(host) {
  MessageHandlers().On(platform::CommandMessage(kernel::kCmZoomFit), [this](std::intptr_t, std::intptr_t) { ZoomFit(); });
}

void TRysWzor::SetupWindow() {
  TWindowWorldZoom::SetupWindow();
  timer_.start(kBlinkPeriodMs, this);
}

// Timers other than the blink timer go on to the base class, which would otherwise never hear of
// its own.
void TRysWzor::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timer_.timerId()) Blink();
  else TWindowWorldZoom::timerEvent(event);
}

// Flipping all 24 colour bits twice gives the first colour back, so the names alternate between a
// colour and its complement, such as 0x000000 and 0xFFFFFF. The drawing goes straight to the
// window, without a repaint.
void TRysWzor::Blink() {
  DrawDimensionLabels(BlinkColour);
  BlinkColour ^= 0xFFFFFF;
}

// The base class fits first, and its Zoom is then replaced by the scheme scale, the one the bars,
// circles and fonts here are sized by. With fewer than two nodes there is no extent to fit and the
// world window stays as the base left it.
void TRysWzor::ZoomFit() {
  TWindowWorldZoom::ZoomFit();
  Zoom = kernel::Parametry2D().SkalaSchematu;
  TTemplateTables& t = TemplateTables();
  if (!t.HasTables() || t.TemplateNodeCount < 2) return;
  // Each bound starts at the infinity it can only move away from, so the first node sets all four.
  // The initialisers build on one another from left to right, so minX must stay first.
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (int i = 1; i <= t.TemplateNodeCount; ++i) {
    minX = std::min(minX, t.Node(i).X);
    maxX = std::max(maxX, t.Node(i).X);
    minY = std::min(minY, t.Node(i).Y);
    maxY = std::max(maxY, t.Node(i).Y);
  }
  // The Y pair goes in with the larger value first, the reverse of the X pair, because world Y
  // grows upwards and device Y downwards.
  if (SetWorldWindow(minX, maxX, maxY, minY, 0.2)) Invalidate();
}

// PaintDimensions and DrawDimensionLabels must both use this font: a blinking name covers the
// painted one only if both have the same size.
platform::Font TRysWzor::DimensionFont() const {
  platform::Font f;
  f.face = "Arial";
  f.weight = platform::kFwBold;
  f.height = kernel::ZoomFontSize(kernel::Parametry2D().HNumWym, kernel::Parametry2D().SkalaSchematu);
  return f;
}

// The node is checked against the tables because MarkedNode outlives changes of the template and
// starts at 1 even when there are no nodes. Drawing with highlighted false paints the ordinary
// node colour over an earlier mark. The dc must have been through PrepareDC, as the position comes
// from the world mapping.
void TRysWzor::DrawNodeMarker(platform::Dc& dc, int node, bool highlighted) {
  TTemplateTables& t = TemplateTables();
  if (!t.HasTables() || node < 1 || node > t.TemplateNodeCount) return;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const platform::Color c = Opt(highlighted ? o.KolorWyroznione : o.KolorTekst);
  const std::int32_t r = RoundPx(3 * o.SkalaSchematu);
  const platform::Point p{kernel::WorldToDevX(t.Node(node).X), kernel::WorldToDevY(t.Node(node).Y)};
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Solid(1, c));
  const platform::Brush oldBrush =
      dc.SelectBrush(platform::Brush::Solid(t.Node(node).Joint == 1 ? Opt(o.KolorTla) : c));
  // The box is 2r + 1 wide, so with its right and bottom edges exclusive p is the centre pixel: r
  // = 3 covers p - 3 to p + 3.
  dc.Ellipse({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1});
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

namespace {

// What the bars and the nodes of the preview are drawn with.
struct PreviewStyle {
  double Zoom;
  bool ShowNodes;
  platform::Color Text, Back;
  std::int32_t R;  // the radius of node and hinge circles
};

PreviewStyle StyleOf(const TemplatePreviewHost* host) {
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  return {o.SkalaSchematu, host == nullptr || host->ShowNodes(), Opt(o.KolorTekst), Opt(o.KolorTla),
          RoundPx(3 * o.SkalaSchematu)};
}

}  // namespace

// PrepareDC has to come before the parts, which all place things through the world mapping. The
// font returned by PaintDimensions is the one from before the preview, and it goes back only after
// the section numbers have selected theirs.
void TRysWzor::PaintWindow(platform::Dc& dc) {
  TWindowWorldZoom::PaintWindow(dc);
  PrepareDC(dc);
  if (!TemplateTables().HasTables()) return;
  PaintBars(dc);
  PaintNodesAndSupports(dc);
  const platform::Font oldFont = PaintDimensions(dc);
  PaintSectionNumbers(dc);
  dc.SelectFont(oldFont);
}

// Bars, with the hinge circles beside hinged ends.
void TRysWzor::PaintBars(platform::Dc& dc) {
  TTemplateTables& t = TemplateTables();
  const PreviewStyle style = StyleOf(host_);
  const double zoom = style.Zoom;
  const bool showNodes = style.ShowNodes;
  const platform::Color text = style.Text, back = style.Back;
  const std::int32_t r = style.R;
  for (int b = 1; b <= t.TemplateBarCount; ++b) {
    TPretRec& bar = t.Bar(b);
    const TWezelRec& a = t.Node(bar.NodeA);
    const TWezelRec& e = t.Node(bar.NodeB);
    const double len = std::hypot(e.X - a.X, e.Y - a.Y);
    if (len < kShortestTemplateBar) continue;
    // Kept in the table for PaintSectionNumbers, which shifts its labels by CosA and SinA. The
    // length test above also keeps the divisions away from zero. A bar from (0, 0) to (6, 8) gets
    // Length 10, CosA 0.6 and SinA 0.8.
    bar.Length = len;
    bar.CosA = (e.X - a.X) / len;
    bar.SinA = (e.Y - a.Y) / len;
    const platform::Pen old = dc.SelectPen(
        platform::Pen::Solid(bar.Release == kReleaseCable ? 1 : RoundPx(1.5 * zoom), text));
    kernel::WorldMoveTo(dc, a.X, a.Y);
    kernel::WorldLineTo(dc, e.X, e.Y);
    dc.SelectPen(old);
    if (!showNodes) continue;
    // The circle's centre lies one radius from the node along the bar, so the circle touches the
    // node. Y is subtracted because device Y grows downwards: r = 6 with direction (0.6, 0.8)
    // moves it by +4 and -5. The far end passes the direction negated, to point back into the bar.
    auto hinge = [&](const TWezelRec& node, double dirX, double dirY) {
      const platform::Point p{kernel::WorldToDevX(node.X) + RoundPx(r * dirX), kernel::WorldToDevY(node.Y) - RoundPx(r * dirY)};
      const platform::Pen op = dc.SelectPen(platform::Pen::Solid(RoundPx(zoom), text));
      const platform::Brush ob = dc.SelectBrush(platform::Brush::Solid(back));
      dc.Ellipse({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1});
      dc.SelectPen(op);
      dc.SelectBrush(ob);
    };
    // A node with Joint 1 is itself drawn as an open circle, so hinges beside it are drawn only
    // where other bars are joined rigidly.
    if ((bar.Release == kReleaseHingeRigid || bar.Release == kReleaseHingeHinge) && a.Joint == 0)
      hinge(a, bar.CosA, bar.SinA);
    if ((bar.Release == kReleaseRigidHinge || bar.Release == kReleaseHingeHinge) && e.Joint == 0)
      hinge(e, -bar.CosA, -bar.SinA);
  }
}

// Nodes and supports of nodes that have a bar, then the marked node.
void TRysWzor::PaintNodesAndSupports(platform::Dc& dc) {
  TTemplateTables& t = TemplateTables();
  const PreviewStyle style = StyleOf(host_);
  const bool showNodes = style.ShowNodes;
  const platform::Color text = style.Text, back = style.Back;
  const std::int32_t r = style.R;
  geometry::DrawingContext ctx;
  for (int n = 1; n <= t.TemplateNodeCount; ++n) {
    if (!TemplateNodeHasBar(n)) continue;
    const TWezelRec& node = t.Node(n);
    if (showNodes) {
      const platform::Pen op = dc.SelectPen(platform::Pen::Solid(1, text));
      const platform::Brush ob = dc.SelectBrush(platform::Brush::Solid(node.Joint == 1 ? back : text));
      const platform::Point p{kernel::WorldToDevX(node.X), kernel::WorldToDevY(node.Y)};
      dc.Ellipse({p.x - r, p.y - r, p.x + r + 1, p.y + r + 1});
      dc.SelectPen(op);
      dc.SelectBrush(ob);
    }
    // The support is taken from the representative node but drawn at this node's own position.
    // Nodes that have run together thus show one and the same support, and a support of the later
    // one does not appear.
    const TWezelRec& owner = t.Node(TemplateSupportNode(n));
    if (owner.Support) {
      const TPodporaRec& s = *owner.Support;
      geometry::DrawSupport(ctx, &dc, s.Kind, s.HasSpring != 0, node.X, node.Y, s.Angle, s.HasSettlement != 0);
    }
  }
  // The mark moves to the first node with a bar when its own node has lost all of them. If no node
  // has one, MarkedNode keeps its value.
  if (!TemplateNodeHasBar(MarkedNode)) {
    for (int n = 1; n <= t.TemplateNodeCount; ++n) {
      if (TemplateNodeHasBar(n)) {
        MarkedNode = n;
        break;
      }
    }
  }
  // The marked node is where a template meets a structure already there.
  if (Model().NodeCount > 0) DrawNodeMarker(dc, MarkedNode, true);
}

platform::Font TRysWzor::PaintDimensions(platform::Dc& dc) {
  TTemplateTables& t = TemplateTables();
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const platform::Color back = Opt(o.KolorTla);
  const platform::Font oldFont = dc.SelectFont(DimensionFont());
  const std::int32_t h = DimensionFont().height;
  dc.SetTextAlign(platform::kTaCenter | platform::kTaBaseline);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetBkColor(back);
  const platform::Color oldText = dc.SetTextColor(Opt(o.KolorWyroznione));
  const platform::Pen dotted = platform::Pen::Styled(platform::PenStyle::Dot, 1, Opt(o.KolorWymiar));
  const platform::Pen solid = platform::Pen::Solid(0, Opt(o.KolorWymiar));
  const platform::Pen oldPen = dc.SelectPen(dotted);
  auto line = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    dc.MoveTo({x1, y1});
    dc.LineTo({x2, y2});
  };
  // Taken by reference, because the loop stores the place of each name for the blink and the
  // mouse.
  for (TWymiar& d : t.TemplateDimensions) {
    if (d.Node1 < 1 || d.Node2 < 1 || d.RefNode < 1 || d.Node1 > t.TemplateNodeCount ||
        d.Node2 > t.TemplateNodeCount || d.RefNode > t.TemplateNodeCount)
      continue;
    // Offset counts rows of 1.2 text heights away from the reference node, and its sign picks the
    // side: positive is up for X and to the right otherwise. With h = 10 and Offset 2, step is 24
    // and half is 5. The dotted lines then run from 5 pixels beyond the dimension line to 5 pixels
    // short of the node. Offset 0 puts the line through the reference node.
    const std::int32_t step = RoundPx(1.2 * h) * d.Offset;
    const std::int32_t half = RoundPx(0.5 * h * (d.Offset > 0 ? 1 : d.Offset < 0 ? -1 : 0));
    const TWezelRec& n1 = t.Node(d.Node1);
    const TWezelRec& n2 = t.Node(d.Node2);
    const TWezelRec& ref = t.Node(d.RefNode);
    if (d.Kind == 'X') {
      const std::int32_t x1 = kernel::WorldToDevX(n1.X), x2 = kernel::WorldToDevX(n2.X);
      // A node far outside the view can map close to the integer limits, so offsets are added with
      // saturation.
      const std::int32_t yl = SatAdd(kernel::WorldToDevY(ref.Y), -std::int64_t{step});
      dc.SelectPen(dotted);
      line(x1, SatAdd(yl, -half), x1, SatAdd(kernel::WorldToDevY(n1.Y), -half));
      line(x2, SatAdd(yl, -half), x2, SatAdd(kernel::WorldToDevY(n2.Y), -half));
      dc.SelectPen(solid);
      line(x1, yl, x2, yl);
      d.LabelX = (x1 + x2) / 2;
      // The baseline lies a quarter of the text height below the line, which puts the name across
      // the line and not on top of it.
      d.LabelY = SatAdd(yl, h / 4);
    } else {
      const std::int32_t y1 = kernel::WorldToDevY(n1.Y), y2 = kernel::WorldToDevY(n2.Y);
      const std::int32_t xl = SatAdd(kernel::WorldToDevX(ref.X), step);
      dc.SelectPen(dotted);
      line(SatAdd(xl, half), y1, SatAdd(kernel::WorldToDevX(n1.X), half), y1);
      line(SatAdd(xl, half), y2, SatAdd(kernel::WorldToDevX(n2.X), half), y2);
      dc.SelectPen(solid);
      line(xl, y1, xl, y2);
      d.LabelX = xl;
      d.LabelY = SatAdd((y1 + y2) / 2, h / 4);
    }
    dc.TextOut({d.LabelX, d.LabelY}, d.Name);
  }
  dc.SelectPen(oldPen);
  dc.SetTextColor(oldText);
  return oldFont;
}

// Section numbers beside the middle of each bar, on their material's colour.
void TRysWzor::PaintSectionNumbers(platform::Dc& dc) {
  TTemplateTables& t = TemplateTables();
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const double zoom = o.SkalaSchematu;
  const platform::Color text = Opt(o.KolorTekst);
  if (host_ != nullptr && host_->ShowSectionNumbers()) {
    platform::Font f = DimensionFont();
    f.height = kernel::ZoomFontSize(o.HNumPr, zoom);
    dc.SelectFont(f);
    const std::int32_t hs = f.height;
    dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
    dc.SetBkMode(platform::BkMode::Opaque);
    dc.SetTextColor(text);
    const platform::Pen op = dc.SelectPen(platform::Pen::Solid(0, text));
    const platform::Brush ob = dc.SelectBrush(platform::Brush::Null());
    // Here x is the middle of the text and y its mid-height. The opaque text background carries
    // the material's colour, and the null brush keeps the frame from painting over it. A section
    // number outside the table gets the highlight colour, a section without a material the colour
    // of kind 0.
    auto label = [&](int section, std::int32_t x, std::int32_t y, std::int32_t w) {
      platform::Color bg = Opt(o.KolorWyroznione);
      if (section >= 1 && section <= sections::SectionCount()) {
        const sections::TPrzekroj& s = sections::SectionTable().At(section);
        const int kind = s.Material != nullptr ? s.Material->FRodzaj : 0;
        bg = sections::MaterialColors()[static_cast<std::size_t>(std::clamp(kind, 0, sections::kMaterialKindCount - 1))];
      }
      dc.SetBkColor(bg);
      const std::int32_t top = y - hs / 2;
      dc.TextOut({x, top}, std::to_string(section));
      // The frame leaves one pixel around the text, also for odd widths: w = 7 spans x - 4 to x +
      // 5.
      dc.Rectangle({x - w / 2 - 1, top - 1, x + w - w / 2 + 1, top + hs + 1});
    };
    for (int b = 1; b <= t.TemplateBarCount; ++b) {
      // Bars left out here are those PaintBars skipped, whose SinA and CosA were not refreshed.
      if (!BarLongEnough(b)) continue;
      const TPretRec& bar = t.Bar(b);
      const TWezelRec& a = t.Node(bar.NodeA);
      const TWezelRec& e = t.Node(bar.NodeB);
      const std::int32_t mx = kernel::WorldToDevX((a.X + e.X) / 2), my = kernel::WorldToDevY((a.Y + e.Y) / 2);
      const double s = bar.SinA, c = bar.CosA;
      const std::int32_t wA = dc.GetTextExtent(std::to_string(bar.SectionA)).cx;
      if (bar.SectionA == bar.SectionB) {
        // The shift is at right angles to the bar. With zoom 1, wA = 10 and hs = 10, a bar running
        // to the right has its number 8 pixels above the middle, a bar running upwards 8 pixels to
        // the left.
        label(bar.SectionA, mx - RoundPx((3 * zoom + 0.5 * wA) * s), my - RoundPx(0.8 * hs * c), wA);
      } else {
        const std::int32_t wB = dc.GetTextExtent(std::to_string(bar.SectionB)).cx;
        // Two different sections are also pushed apart along the bar, each towards its own end. On
        // a bar running to the right with widths of 10, A stands 8 pixels left of the middle and B
        // 8 pixels right.
        label(bar.SectionA, mx - RoundPx((3 * zoom + 0.5 * wA) * s + 0.8 * wA * c),
              my - RoundPx(0.8 * hs * c - 0.6 * hs * s), wA);
        label(bar.SectionB, mx - RoundPx((3 * zoom + 0.5 * wB) * s - 0.8 * wB * c),
              my - RoundPx(0.8 * hs * c + 0.6 * hs * s), wB);
      }
    }
    dc.SelectPen(op);
    dc.SelectBrush(ob);
  }
}

// The colour also chooses the names: the highlight colour draws all of them, another colour only
// the selected ones. Positions are those stored by the last PaintDimensions.
void TRysWzor::DrawDimensionLabels(platform::Color colour) {
  auto dc = WindowDc();
  if (!dc) return;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const bool all = colour == Opt(o.KolorWyroznione);
  dc->SelectFont(DimensionFont());
  dc->SetTextAlign(platform::kTaCenter | platform::kTaBaseline);
  dc->SetBkMode(platform::BkMode::Transparent);
  dc->SetTextColor(colour);
  const auto& dims = TemplateTables().TemplateDimensions;
  for (std::size_t i = 0; i < dims.size(); ++i) {
    if (!all && (host_ == nullptr || !host_->DimensionSelected(static_cast<int>(i)))) continue;
    dc->TextOut({dims[i].LabelX, dims[i].LabelY}, dims[i].Name);
  }
}

void TRysWzor::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  TWindowWorldZoom::LButtonDown(pos, mods);
  setFocus(Qt::MouseFocusReason);
  const auto& dims = TemplateTables().TemplateDimensions;
  const double tol = kernel::Parametry2D().TolerancjaMyszy;
  int picked = -1;
  for (std::size_t i = 0; i < dims.size(); ++i) {
    // Label positions and the click are both in device pixels, so no world mapping is needed. The
    // first name in list order within the tolerance wins.
    if (std::hypot(dims[i].LabelX - pos.x(), dims[i].LabelY - pos.y()) < tol) {
      picked = static_cast<int>(i);
      break;
    }
  }
  if (picked < 0 || host_ == nullptr) return;
  // All names return to the highlight colour first, so that one losing its selection is not left
  // in a blink colour.
  DrawDimensionLabels(Opt(kernel::Parametry2D().KolorWyroznione));
  // Read before the others are cleared, since afterwards it would no longer tell. A plain click on
  // a selected name therefore clears the whole selection, while Shift toggles that name alone.
  const bool was = host_->DimensionSelected(picked);
  if (!(mods & Qt::ShiftModifier)) host_->DeselectAllDimensions();
  host_->SelectDimension(picked, !was);
  host_->DimensionsChanged();
}

void TRysWzor::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  TTemplateTables& t = TemplateTables();
  int found = 0;
  if (t.HasTables() && !ZoomWindowMode) {
    // The pixel tolerance becomes a world distance: 6 pixels at a ScaleX of 60 is 0.1.
    const double tol = kernel::Parametry2D().TolerancjaMyszy / ScaleX;
    const double x = ClientToWorldX(pos.x()), y = ClientToWorldY(pos.y());
    for (int n = 1; n <= t.TemplateNodeCount; ++n) {
      if (std::hypot(t.Node(n).X - x, t.Node(n).Y - y) < tol) {
        found = n;
        break;
      }
    }
  }
  // Clicks that hit no node, and all clicks in zoom-window mode, keep the base class's meaning.
  if (found == 0) {
    TWindowWorldZoom::RButtonDown(pos, mods);
    return;
  }
  // With an empty model nothing is marked, yet a click on a node still ends here and does not
  // reach the base class.
  if (Model().NodeCount > 0) {
    auto dc = WindowDc();
    if (dc) {
      PrepareDC(*dc);
      // The old mark must be painted over before MarkedNode changes, as no repaint follows.
      DrawNodeMarker(*dc, MarkedNode, false);
      MarkedNode = found;
      DrawNodeMarker(*dc, MarkedNode, true);
    }
  }
}

}  // namespace framecalc::model
