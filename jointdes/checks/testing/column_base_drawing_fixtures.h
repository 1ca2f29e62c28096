#pragma once
// Column bases of both kinds ready to be drawn, and a dump of the drawing
// list in the bases' own axes: the plan in the column section's (x, y), the
// elevation in (u along the column, v across it). The column stands on the
// node (bar at 90°, starting there), the options are the defaults.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "framecalc/sections/profile.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/testing/column_base_fixtures.h"

namespace jointdes::checks::testing {

inline std::string DumpNum(double v) {
  const double r = std::round(v * 100) / 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::abs(r) < 0.005 ? 0.0 : r);
  return buf;
}

// Sketch point back to the base's own axes.
using Unmap = std::function<Point2(Point2)>;

// One row: kind letter, points, sizes, side flags, pen style and colour
// where not solid black, texts.
inline std::string DumpObject(const designkernel::TRysObject& o, const Unmap& unmap) {
  using namespace designkernel;
  auto pt = [&](Point2 p) {
    const Point2 q = unmap(p);
    return "(" + DumpNum(q.x) + "," + DumpNum(q.y) + ")";
  };
  std::string pen;
  if (o.PenStyle != kPsSolid) pen += " s" + std::to_string(o.PenStyle);
  if (o.Colour != platform::kBlack && o.Kind != kRysOpis && o.Kind != kRysLiniaWym) {
    pen += " c" + std::to_string(o.Colour);
  }
  if (const auto* l = dynamic_cast<const TLinia*>(&o)) return "L " + pt(l->P1) + "-" + pt(l->P2) + pen;
  if (const auto* r = dynamic_cast<const TProstokat*>(&o)) {
    return "R " + pt(r->Centre) + " " + DumpNum(r->Length) + "x" + DumpNum(r->Width) + " f" +
           std::to_string(r->Sides) + pen;
  }
  if (const auto* c = dynamic_cast<const TOkrag*>(&o)) return "C " + pt(c->Centre) + " " + DumpNum(c->Rx) + pen;
  if (const auto* a = dynamic_cast<const TLuk*>(&o)) {
    return "A " + pt(a->Centre) + " " + DumpNum(a->Rx) + " " + DumpNum(a->Angle1) + ".." + DumpNum(a->Angle2) + pen;
  }
  if (const auto* w = dynamic_cast<const TLiniaWym*>(&o)) return "W " + pt(w->P1) + "-" + pt(w->P2) + " " + w->Text;
  if (const auto* t = dynamic_cast<const TOpis*>(&o)) {
    return std::string("O ") + t->Marker + " '" + t->Text + "' '" + t->Text2 + "' " + pt(t->Anchor) + "->" +
           pt(t->Position);
  }
  return "?";
}

// Kind 7 on a flat-bar column 200 wide (x) and 300 deep (y): plate 400 x
// 600 x 20, trapezoid plates 10 x 200 (600 below, 300 on top), no ribs,
// two M24 hooks a row at es 50 and w/2 120 in holes of 26, grout 50,
// anchorage 600, channel U 120 (h 120, b 55, tf 9, e 16).
class ColumnBaseDrawingFixture : public ColumnBaseFixture {
 public:
  TPolaczPS& Kind7() {
    TPolaczPS& b = Base(200, 300);
    b.PlateA = 600;
    b.AnchorDiameterIndex = 3;
    b.AnchorType = 0;
    b.AnchorageLength = 600;
    return Sized(b);
  }

  // Kind 6 with the same sizes; anchor index 8 (a hook).
  TPolaczPSo& Kind6() {
    const int index = AddSection(FlatBarSection(200, 300));
    const std::int32_t bar = AddBar(90, 13, true, index, index);
    auto& list = Node.Header.Connections;
    list.push_back(std::make_unique<TPolaczPSo>(Node, kKindColumnBase1985, bar));
    auto& b = static_cast<TPolaczPSo&>(*list.back());
    b.BindToBar();
    b.PlateL = 600;
    b.AnchorIndex = 8;
    return Sized(b);
  }

  // The sizes both kinds name alike.
  template <typename Kind>
  static Kind& Sized(Kind& b) {
    b.PlateT = 20;
    b.PlateB = 400;
    b.TrapezT = 10;
    b.TrapezH = 200;
    b.TrapezLength = 600;
    b.TrapezTopLength = 300;
    b.RibT = 0;
    b.RibLength = 0;
    b.RibH = 200;
    b.AnchorEdge = 50;
    b.AnchorHalfSpacing = 120;
    b.AnchorsPerRow = 2;
    b.AnchorD = 24;
    b.AnchorHoleD = 26;
    b.GroutT = 50;
    b.Pinned = 0;
    b.WeldHInMm = 1;
    b.Welds.clear();
    Channelled(*b.Channel);
    b.DrawnEnd = 400;
    return b;
  }

  static void Channelled(framecalc::sections::TProfil& channel) {
    channel.FKsztalt = 'U';
    channel.FNazwa = " 120 ";
    channel.FRodzaj = framecalc::sections::kRolled;
    SetChannel(channel, 120, 55, 7, 9, 9);
    channel.Fex = 16;
  }

  // The plan's sketch point back in the section's axes (x = 2c + drawn − Y,
  // y = −X with c the larger side of the section's box).
  static Unmap PlanAxes(const TPolacz0& c) {
    const double shift = 2 * std::max(c.XMax - c.XMin, c.YMax - c.YMin) + c.DrawnEnd;
    return [shift](Point2 p) { return Point2{shift - p.y, -p.x}; };
  }
  // The elevation's sketch point back in (u, v).
  static Unmap ElevationAxes() {
    return [](Point2 p) { return Point2{p.y, -p.x}; };
  }
};

}  // namespace jointdes::checks::testing
