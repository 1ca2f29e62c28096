// The section and elevation drawings of the angle-cleat connection and of
// the connection to a stiffener plate. Both draw the node's girder beside
// the beam and stop its hidden lines where they meet lines already drawn.
#include "jointdes/drawing/web_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "designkernel/drawing_objects.h"
#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/drawing/drawing_support.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace dk = designkernel;

namespace {

constexpr platform::Color kAxisRed = platform::RGB(255, 0, 0);
// Larger than any distance NearestCrossing is expected to measure, so it stands for "nothing found
// yet". Its negative starts the search for the highest point in GirderSection.
constexpr double kNoCrossing = 1e10;

void Line(DrawingList& d, Point2 p, Point2 q, std::int32_t style = dk::kPsSolid,
          platform::Color colour = platform::kBlack) {
  d.Add<dk::TLinia>(p, q, 1, style, colour);
}

// Tilted with the cut: x along the bar, y along the cut line.
Point2 AlongCut(Point2 p, double sC, double cC) { return {p.x * cC + p.y * sC, -p.x * sC + p.y * cC}; }

// Angles kept within -180..180.
double Folded(double a) {
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  return a;
}

// Null when the node's header holds no profile, so callers test the result before reading the
// girder.
const fs::TProfil* Girder(const ConnectionNode& node) { return node.Header.Profile.get(); }

// The beam profile a web connection grips, or none.
const fs::TProfil* BeamOf(std::int32_t sectionIndex, std::int32_t profileIndex) {
  // A section or profile index that is out of range ends as nullptr here. The views then stop
  // after the base's drawing, and CleatCentreLevel and ClearanceLines fall back to the bare depth
  // of the bar.
  try {
    return &checks::WebProfile(checks::WebSection(sectionIndex), profileIndex);
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// The mid-plane of a beam's web across the section: a channel's web lies
// off its centroid, on the side its turn puts it.
double WebMidPlane(const fs::TProfil& beam) {
  double x = beam.Fx;
  if (beam.FKsztalt == 'U') {
    // The sign follows the cosine of the turn: with Fx = 0, Fex = 20 and Fg = 6 the web lies at
    // -17 for Ffi = 0 and at +17 for Ffi = 180.
    const double side = Cos(beam.Ffi) >= 0 ? -1 : 1;
    x += side * (beam.Fex - beam.Fg / 2);
  }
  return x;
}

// Turns the objects from `first` on between node axes and the bar's axes
// (x along the bar from the node, mirrored for a bar ending at the node).
void ToBarAxes(DrawingList& d, std::size_t first, Point2 dir, double s) {
  // Turns line objects and leaves the other kinds as they are. Each end is rotated first and
  // mirrored second; ToNodeAxesFrom undoes the two steps in the opposite order, so both need the
  // same `first`, `dir` and `s`.
  DrawingList& list = d;
  for (std::size_t i = first; i < list.Count(); ++i) {
    if (auto* l = dynamic_cast<dk::TLinia*>(&list[i])) {
      dk::RotateToAxis(l->P1, dir.x, dir.y);
      dk::RotateToAxis(l->P2, dir.x, dir.y);
      l->P1.x *= s;
      l->P2.x *= s;
    }
  }
}

void ToNodeAxesFrom(DrawingList& d, std::size_t first, Point2 dir, double s) {
  DrawingList& list = d;
  const double barAngle = dk::AngleDeg(dir.x, dir.y);
  auto back = [&](Point2& p) {
    // The mirror comes off before the rotation, and -dir.y turns the other way round from
    // ToBarAxes. Swapping the two steps would misplace the points of a bar with s = -1 that is not
    // parallel to an axis.
    p.x *= s;
    dk::RotateToAxis(p, dir.x, -dir.y);
  };
  for (std::size_t i = first; i < list.Count(); ++i) {
    dk::TRysObject& o = list[i];
    if (auto* l = dynamic_cast<dk::TLinia*>(&o)) {
      back(l->P1);
      back(l->P2);
    } else if (auto* c = dynamic_cast<dk::TOkrag*>(&o)) {
      back(c->Centre);
      c->Angle += barAngle;
    } else if (auto* a = dynamic_cast<dk::TLuk*>(&o)) {
      back(a->Centre);
      // Mirroring x takes an angle a to 180 - a: 0 becomes 180, and -90 becomes 270, which Folded
      // brings back to -90. The bar's own angle is added after that, since the mirror belongs to
      // the bar's axes.
      if (s < 0) {
        a->Angle1 = Folded(180 - a->Angle1);
        a->Angle2 = Folded(180 - a->Angle2);
      }
      a->Angle1 += barAngle;
      a->Angle2 += barAngle;
    }
  }
}

// The girder's cross-section in the bar's axes: its top at `top`, a
// channel's web mid-plane on x = 0; outline black, axes red dotted.
void GirderSection(DrawingList& d, const fs::TProfil& girder, double top) {
  // The outline is wanted about the profile's own origin, so Fx and Fy are set to zero while it is
  // made and put back straight after. The profile is the node's own object, which other views read
  // too, so the old values must return before anything else uses it.
  fs::TProfil& g = const_cast<fs::TProfil&>(girder);
  const double fx = g.Fx, fy = g.Fy;
  g.Fx = 0;
  g.Fy = 0;
  fs::TOutline outline;
  g.GetOutline(outline);
  g.PlaceOutline(outline);
  g.Fx = fx;
  g.Fy = fy;
  const int n = outline.N;
  // The outline proper runs from point 3 to point n - 5 and the last four points are the ends of
  // the two axes. With fewer than 8 points there would be no outline point to take the highest
  // level from.
  if (n < 8) return;
  double maxY = -kNoCrossing;
  for (int i = 3; i <= n - 5; ++i) maxY = std::max(maxY, outline[i].y);
  // Moves the outline so that its highest point lands on `top`: a highest point at 200 with top =
  // 150 gives dy = -50.
  const double dy = top - maxY;
  const double dx = g.FKsztalt == 'U' ? -(g.Fex - g.Fg / 2) : 0.0;
  auto at = [&](int i) { return Point2{outline[i].x + dx, outline[i].y + dy}; };
  for (int i = 3; i <= n - 6; ++i) {
    if (g.FKsztalt == 'H' && i == 11) continue;
    Line(d, at(i), at(i + 1));
  }
  Line(d, at(n - 4), at(n - 3), dk::kPsDot, kAxisRed);
  Line(d, at(n - 2), at(n - 1), dk::kPsDot, kAxisRed);
}

// The bolt text: "M" + diameter + " - " + class.
std::string BoltText(std::uint8_t diameterIndex, std::int32_t classIndex) {
  static constexpr int kDigits[10][2] = {{3, 6}, {4, 6}, {4, 8}, {5, 6}, {5, 8},
                                         {6, 6}, {6, 8}, {8, 8}, {10, 9}, {12, 9}};
  std::string text = "M" + Whole(designkernel::BoltDiameter(diameterIndex));
  // The class index counts from 1: 8 gives "8.8" and 9 gives "10.9". Outside 1..10 the text stops
  // after the diameter, and the table is not read.
  if (classIndex >= 1 && classIndex <= 10) {
    const auto& d = kDigits[classIndex - 1];
    text += " - " + std::to_string(d[0]) + "." + std::to_string(d[1]);
  }
  return text;
}

// Shape letter and name; a catalogue whose names carry the letter already
// ("L 80x80x8") keeps it once.
std::string ProfileText(const fs::TProfil& p) {
  const std::string name = fk::TrimStr(p.FNazwa);
  const std::string prefix = std::string(1, p.FKsztalt) + " ";
  // The name must begin with the letter and a space for the prefix to be dropped. "HEB 200" with
  // the letter H therefore becomes "H HEB 200", because "HE" does not match "H ".
  return name.rfind(prefix, 0) == 0 ? name : prefix + name;
}

}  // namespace

// Distances are measured from b, so the order of a and b chooses which end of the segment the
// search favours. `at` is written when a crossing is found and otherwise keeps the caller's value.
bool NearestCrossing(const DrawingList& list, Point2 a, Point2 b, bool solidOnly, Point2& at) {
  double best = kNoCrossing;
  for (const auto& object : list) {
    if (object->Kind != dk::kRysLinia) continue;
    if (solidOnly && object->PenStyle != dk::kPsSolid) continue;
    const auto* l = dynamic_cast<const dk::TLinia*>(object.get());
    if (l == nullptr) continue;
    Point2 p;
    if (!dk::IntersectSegments(p, l->P1, l->P2, a, b)) continue;
    const double d = std::hypot(p.x - b.x, p.y - b.y);
    // A crossing within 1e-5 of b is skipped. Without this, a line that starts on an existing line
    // would be stopped at its own starting point.
    if (d > 1e-5 && d < best) {
      best = d;
      at = p;
    }
  }
  return dk::FloatSign(best - kNoCrossing) != 0;
}

// For a segment from x = 0 to x = 10 that meets lines at 3 and 7, the pieces 7..10 and 0..3 are
// drawn and the middle stays open. With a single crossing in between, the two pieces meet there
// and the segment looks whole.
void AddClippedLine(DrawingList& d, Point2 a, Point2 b, bool solidOnly) {
  Point2 fromEnd;
  if (!NearestCrossing(d, a, b, solidOnly, fromEnd)) {
    Line(d, a, b);
    return;
  }
  // Both searches run before either piece is added, so the new pieces cannot count as crossings.
  // If the one crossing lies at a itself, the second search finds nothing; fromStart then keeps
  // fromEnd, and the second piece shrinks to a point at a.
  Point2 fromStart = fromEnd;
  (void)NearestCrossing(d, b, a, solidOnly, fromStart);
  // Both ends up to where they meet what is already drawn.
  Line(d, fromEnd, b);
  Line(d, a, fromStart);
}

bool AddLineToCrossing(DrawingList& d, Point2 from, Point2 to, bool solidOnly) {
  Point2 at;
  // The ends are passed in reverse because NearestCrossing measures from its second point, and
  // here the crossing closest to `from` is wanted.
  const bool met = NearestCrossing(d, to, from, solidOnly, at);
  Line(d, from, met ? at : to);
  return met;
}

// --- the angle-cleat connection ---

double CleatCentreLevel(const checks::TPolaczNKat& conn, double& top, double& bottom) {
  const double cC = Cos(conn.CutAngle);
  const fs::TProfil* beam = BeamOf(conn.SectionIndex, conn.BeamProfileIndex);
  const fs::TProfil* girder = Girder(conn.Node());
  // Without a girder to clear, or without a beam profile, the zone is the bar's whole depth. The
  // division by cC turns a level into a distance along the tilted cut, so the cut angle must not
  // reach 90 degrees.
  if (conn.ToColumn != 0 || beam == nullptr || girder == nullptr) {
    top = conn.YMax;
    bottom = conn.YMin;
    return (conn.YMax + conn.YMin) / 2 / cC;
  }
  const double twb = beam->Fg;
  // The zone stays one beam web thickness clear of the girder's flanges and their Fvy. With YMax =
  // 150, beam Fg = 10 and girder Fh = 400, Ft = 20, Fvy = 20, bottom is -200 and top is 100.
  bottom = twb + conn.YMax - girder->Fh + girder->Ft + girder->Fvy;
  top = conn.YMax - girder->Ft - girder->Fvy - twb;
  // The centre also respects the beam's own lower flange, while `bottom` keeps the girder's limit.
  // Continuing the numbers with YMin = -150 and beam Ft = Fvy = 15, the lower limit is max(-120,
  // -200) = -120, and the centre is -10 for a square cut.
  return (std::max(conn.YMin + beam->Ft + beam->Fvy, bottom) + top) / 2 / cC;
}

void BuildSectionViewNKat(checks::TPolaczNKat& conn, platform::Dc& dc, double angle) {
  conn.TPolacz0::BuildSectionView(dc, angle);
  if (conn.BarIndex == 0) return;
  const fs::TProfil* beam = BeamOf(conn.SectionIndex, conn.BeamProfileIndex);
  const fs::TProfil* girder = Girder(conn.Node());
  if (beam == nullptr) return;
  const double u = dk::PaperUnit();
  // Takes the points by value because LocalToSketch changes them in place; the callers go on
  // working in local coordinates.
  auto mapped = [&conn](Point2 p, Point2 q, std::int32_t style = dk::kPsSolid,
                       platform::Color colour = platform::kBlack) {
    conn.LocalToSketch(p, q);
    Line(conn.Node().Drawing, p, q, style, colour);
  };
  double zoneTop = 0, zoneBottom = 0;
  const double yc = CleatCentreLevel(conn, zoneTop, zoneBottom);

  if (conn.ToColumn == 0 && girder != nullptr) {
    const double hg = girder->Fh, fg = girder->Ft;
    // Half the drawn length of the girder. With hg = 300 and a beam 150 wide it is max(180, 150) =
    // 180.
    const double e = std::max(0.6 * hg, conn.XMax - conn.XMin);
    mapped({-e, conn.YMax}, {e, conn.YMax});
    // These edges are cut against lines of any style drawn so far. They come before the cleats and
    // bolts, so that those do not open further gaps in them.
    for (const double y : {conn.YMax - fg, conn.YMax - hg + fg, conn.YMax - hg}) {
      Point2 a{-e, y}, b{e, y};
      conn.LocalToSketch(a, b);
      AddClippedLine(conn.Node().Drawing, a, b, false);
    }
    const double axis = conn.YMax - hg / 2;
    mapped({-1.1 * e, axis}, {1.1 * e, axis}, dk::kPsDot, kAxisRed);
    for (const double x : {-e, e}) mapped({x, axis + 1.05 * hg / 2}, {x, axis - 1.05 * hg / 2}, dk::kPsDot, kAxisRed);
  }

  const double xb = WebMidPlane(*beam);
  const double tw = beam->Fg;
  const double b2 = conn.B2(), t = conn.LegT(), L = conn.CleatLength;
  // The two cleats mirror each other about the web's mid-plane. Each runs from the web's face out
  // to its toe at b2, with a line at t for the thickness of the leg against the web.
  for (const double side : {1.0, -1.0}) {
    const double web = xb + side * tw / 2;
    const double toe = xb + side * (tw / 2 + b2);
    mapped({web, yc + L / 2}, {toe, yc + L / 2});
    mapped({web, yc - L / 2}, {toe, yc - L / 2});
    mapped({xb + side * (tw / 2 + t), yc + L / 2}, {xb + side * (tw / 2 + t), yc - L / 2});
    mapped({toe, yc + L / 2}, {toe, yc - L / 2});
  }

  const std::int32_t m = conn.BoltsPerRow;
  const double p = conn.BoltPitch, d0 = conn.HoleDiameter;
  double last = yc;
  for (std::int32_t i = 1; i <= m; ++i) {
    // Bolts are counted from the top and centred on yc: three bolts at a pitch of 70 lie at yc +
    // 70, yc and yc - 70. `last` holds the bolt above for the pitch dimension and, after the loop,
    // the lowest bolt for the weld text.
    const double y = yc + (m - 1) * p / 2 - (i - 1) * p;
    if (i >= 2) {
      const double x = xb - b2 - std::max(5 * u, p / 2);
      Point2 a{x, last}, b{x, y};
      conn.LocalToSketch(a, b);
      conn.Node().Drawing.Add<dk::TLiniaWym>(a, b);
    }
    // Holes in the outstanding legs appear when the cleats are bolted to the support. The bolts
    // through the beam's web are drawn below in both cases.
    if (conn.CleatsWelded == 0) {
      for (std::int32_t j = 1; j <= conn.SupportRows; ++j) {
        const double g = checks::AngleGauge(j, b2);
        for (const double x : {xb + tw / 2 + g, xb - tw / 2 - g}) {
          Point2 c{x, y}, unused{0, 0};
          conn.LocalToSketch(c, unused);
          conn.Node().Drawing.Add<dk::TOkrag>(c, d0 / 2, d0 / 2, 0, 1, dk::kPsSolid, platform::kBlack);
          conn.AddBoltMark(c, d0);
        }
      }
    }
    Point2 a{xb - tw / 2 - t, y}, b{xb + tw / 2 + t, y};
    conn.LocalToSketch(a, b);
    conn.AddBoltSideView(a, b, d0);
    last = y;
  }

  if (conn.CleatsWelded != 0) {
    Point2 anchor{xb - b2 / 2, last};
    double ty = (last + conn.YMax) / 2 - 1.5 * u;
    // With less than six paper units between the lowest bolt and the beam's top, the text moves
    // above the beam.
    if (conn.YMax - last < 6 * u) ty = conn.YMax + 3 * u;
    Point2 at{anchor.x - (ty - (yc + L / 2)), ty};
    conn.LocalToSketch(anchor, at);
    conn.Node().Drawing.Add<dk::TOpis>('P', at, anchor, Whole(conn.WeldSize), "");
  }
  Point2 anchor{xb + b2 / 2, yc + L / 2};
  Point2 at{xb + 10 * u, conn.YMax + 5 * u};
  conn.LocalToSketch(anchor, at);
  conn.Node().Drawing.Add<dk::TOpis>(' ', at, anchor, ProfileText(*conn.CleatProfile) + " " + Whole(L) + " mm", "");
}

void BuildConnectionViewNKat(checks::TPolaczNKat& conn) {
  // Taken before the base draws, so that the turning and the removal of lines below touch this
  // connection's objects and leave the rest of the node's drawing alone.
  const std::size_t first = conn.Node().Drawing.Count();
  conn.TPolacz0::BuildConnectionView();
  if (conn.BarIndex == 0) return;
  const fs::TProfil* beam = BeamOf(conn.SectionIndex, conn.BeamProfileIndex);
  const fs::TProfil* girder = Girder(conn.Node());
  if (beam == nullptr) return;
  const double s = conn.OrientationSign();
  // The sine carries s because the bar's axes are mirrored for a bar ending at the node, which
  // reverses the tilt of the cut; the cosine does not change.
  const double cC = Cos(conn.CutAngle), sC = s * Sin(conn.CutAngle);
  const Point2 dir{conn.Bar().Cx, conn.Bar().Cy};  // first to second node
  ToBarAxes(conn.Node().Drawing, first, dir, s);

  double l = 0, h = 0;
  const double o = CleatCentreLevel(conn, l, h);
  const bool girderCase = conn.ToColumn == 0 && girder != nullptr;
  const double tw = beam->Fg, rho = 1.5 * tw;
  // How far the flanges are cut back, from the girder's web mid-plane. For Fs = 200 and tw = 8 it
  // is 100 + 16 = 116, while a channel counts its whole flange width and gives 216.
  const double ux = girderCase ? (girder->FKsztalt == 'U' ? girder->Fs : girder->Fs / 2) + 2 * tw : 0.0;
  const double lo = conn.Offset;

  // The beam's flanges cut back over the girder's, its end line replaced.
  DrawingList& list = conn.Node().Drawing;
  // Runs backwards because Remove shifts the objects behind i. dx and dy are taken before P1 is
  // moved, so the test for the end line still sees the line's first direction.
  for (std::size_t i = list.Count(); i-- > first;) {
    auto* line = dynamic_cast<dk::TLinia*>(&list[i]);
    if (line == nullptr) continue;
    const double dx = line->P2.x - line->P1.x, dy = line->P2.y - line->P1.y;
    const bool vertical = dk::FloatSign(dx) == 0;
    if (girderCase && !vertical && (dk::FloatSign(line->P1.y - l) > 0 || dk::FloatSign(line->P1.y - h) < 0))
      line->P1.x = ux;
    if (line->PenStyle != dk::kPsSolid || (dk::FloatSign(dx) == 0 && dk::FloatSign(dy) == 0)) continue;
    // The line's tilt from the vertical, brought to -90..90 so that the direction it was drawn in
    // does not matter. With a cut of 10 degrees, lines at 100 and at -80 both give 10 and are
    // removed as the old end line.
    double a = dk::AngleDeg(s * dx, s * dy) - 90;
    a = Folded(a);
    if (a > 90) a -= 180;
    if (a < -90) a += 180;
    if (dk::FloatSign(std::abs(a) - std::abs(conn.CutAngle)) == 0) list.Remove(i);
  }

  const double L = conn.CleatLength;
  auto cut = [&](double y) {
    const Point2 p = AlongCut({0, y}, sC, cC);
    return Point2{lo + p.x, p.y};
  };
  // The new end line leaves a gap for the cleat. The cleat is set back by tw along the bar, which
  // on a tilted cut moves its edges by tw * sC along the end line: 5 for tw = 10 and 30 degrees.
  // Limits given as levels are divided by cC, because AlongCut multiplies by it again.
  Line(conn.Node().Drawing, cut(std::max(conn.YMin, h) / cC), cut(o - L / 2 - tw * sC));
  Line(conn.Node().Drawing, cut(o + L / 2 - tw * sC), cut(l / cC));

  if (girderCase) {
    Line(conn.Node().Drawing, {lo, l}, {ux - rho, l});
    // The rounded corner of the notch. With ux = 116, rho = 12 and l = 100 its centre is (104,
    // 112), and it joins the flat edge at (104, 100) to the upright one at (116, 112).
    list.Add<dk::TLuk>(Point2{ux - rho, l + rho}, rho, rho, -90.0, 0.0, 1, dk::kPsSolid, platform::kBlack);
    Line(conn.Node().Drawing, {ux, l + rho}, {ux, conn.YMax});
    // The lower notch is needed when the beam reaches below the zone, where it would run into the
    // girder's bottom flange.
    if (conn.YMin < h) {
      Line(conn.Node().Drawing, {lo, h}, {ux - rho, h});
      list.Add<dk::TLuk>(Point2{ux - rho, h - rho}, rho, rho, 90.0, 0.0, 1, dk::kPsSolid, platform::kBlack);
      Line(conn.Node().Drawing, {ux, h - rho}, {ux, conn.YMin});
    }
  }

  const double b1 = conn.B1(), t = conn.LegT();
  // The back of the cleat lies one web thickness beyond the beam's end, which leaves that gap
  // between beam and support.
  const Point2 shift{lo - tw, 0};
  auto leg = [&](Point2 p) {
    const Point2 q = AlongCut(p, sC, cC);
    return Point2{shift.x + q.x, shift.y + q.y};
  };
  Line(conn.Node().Drawing, leg({0, o + L / 2}), leg({b1, o + L / 2}));
  Line(conn.Node().Drawing, leg({0, o - L / 2}), leg({b1, o - L / 2}));
  Line(conn.Node().Drawing, leg({t, o + L / 2}), leg({t, o - L / 2}));
  Line(conn.Node().Drawing, leg({b1, o + L / 2}), leg({b1, o - L / 2}));

  {
    fk::CheckBoxState& extension = fk::Parametry2D().NaPrzedluzeniu;
    const Point2 savedDir = conn.Direction;
    // The list is in the bar's axes at this point, so Direction is set to the x axis while the
    // bolts are added. It is restored after the loop, and the shared extension setting after each
    // bolt level, because both outlive this drawing.
    conn.Direction = {1, 0};
    const std::int32_t m = conn.BoltsPerRow;
    const double p = conn.BoltPitch, d0 = conn.HoleDiameter;
    for (std::int32_t i = 1; i <= m; ++i) {
      const double y = o + (m - 1) * p / 2 - (i - 1) * p;
      const std::int32_t savedState = extension.State;
      extension.SetChecked(true);
      for (std::int32_t j = 1; j <= conn.BeamRows; ++j) {
        const Point2 c = leg({checks::AngleGauge(j, b1), y});
        list.Add<dk::TOkrag>(c, d0 / 2, d0 / 2, 0, 1, dk::kPsSolid, platform::kBlack);
        conn.AddBoltMark(c, d0);
      }
      if (conn.CleatsWelded == 0) conn.AddBoltSideView(leg({-conn.SupportWallT, y}), leg({t, y}), d0);
      extension.State = savedState;
    }
    conn.Direction = savedDir;
  }

  // The section is added after the loop that shortens and removes lines, which would otherwise
  // alter its edges too, and before the turn back, which it needs like the rest.
  if (girderCase) GirderSection(conn.Node().Drawing, *girder, conn.YMax);
  ToNodeAxesFrom(conn.Node().Drawing, first, dir, s);

  const double u = dk::PaperUnit();
  // Texts are added after the turn back and so rotate their own points. There is no mirroring
  // here: a caller whose x depends on the bar's side multiplies it by s itself.
  auto label = [&](Point2 anchor, Point2 at, const std::string& text) {
    dk::RotateToAxis(anchor, dir.x, -dir.y);
    dk::RotateToAxis(at, dir.x, -dir.y);
    list.Add<dk::TOpis>(' ', at, anchor, text, "");
  };
  if (girderCase) {
    const double y = conn.YMax - girder->Ft / 2;
    label({0, y}, {-5 * u, y + 5 * u}, ProfileText(*girder));
  }
  const std::int32_t m = conn.BoltsPerRow;
  const double topBolt = o + (m - 1) * conn.BoltPitch / 2;
  const double twg = girder != nullptr ? girder->Fg : 0.0;
  // The text sits three paper units below the top bolt when that bolt is above YMax / 2, and three
  // above it when the bolt is lower.
  label({s * (checks::AngleGauge(conn.BeamRows, b1) + lo - tw), topBolt},
        {s * (5 * u + twg / 2 + b1 + lo - tw), topBolt - 3 * u * dk::FloatSign(topBolt - conn.YMax / 2)},
        BoltText(conn.BoltDiameterIndex, conn.BoltClassIndex));
}

// --- the connection to a stiffener plate ---

void ClearanceLines(const checks::TPolaczNZeb& conn, double& upper, double& lower) {
  const fs::TProfil* girder = Girder(conn.Node());
  const fs::TProfil* beam = BeamOf(conn.SectionIndex, conn.BeamProfileIndex);
  const double hg = girder != nullptr ? girder->Fh : conn.YMax - conn.YMin;
  double c = 0;
  // One clearance serves both lines, so the larger of the two flange depths decides. With beam Fg
  // = 8, girder 15 + 21 and beam 11 + 15 it is 8 + 36 = 44. If either profile is missing it stays
  // 0.
  if (girder != nullptr && beam != nullptr) c = beam->Fg + std::max(girder->Ft + girder->Fvy, beam->Ft + beam->Fvy);
  upper = conn.YMax - c;
  // Measured from whichever bottom edge is higher. With YMax = 150, YMin = -150 and c = 44, a
  // girder 400 deep gives -106 and one 250 deep gives -56.
  lower = std::max(conn.YMin, conn.YMax - hg) + c;
}

void BuildSectionViewNZeb(checks::TPolaczNZeb& conn, platform::Dc& dc, double angle) {
  conn.TPolacz0::BuildSectionView(dc, angle);
  if (conn.BarIndex == 0) return;
  const fs::TProfil* girder = Girder(conn.Node());
  const fs::TProfil* beam = BeamOf(conn.SectionIndex, conn.BeamProfileIndex);
  if (girder == nullptr || beam == nullptr) return;
  auto mapped = [&conn](Point2 p, Point2 q, std::int32_t style = dk::kPsSolid,
                       platform::Color colour = platform::kBlack) {
    conn.LocalToSketch(p, q);
    Line(conn.Node().Drawing, p, q, style, colour);
  };
  // Unlike the cleat view, this one cuts against solid lines alone, so dotted axes do not
  // interrupt the girder's edges.
  auto clipped = [&conn](Point2 p, Point2 q) {
    conn.LocalToSketch(p, q);
    AddClippedLine(conn.Node().Drawing, p, q, true);
  };
  // From p towards q, up to the first line it meets.
  auto upTo = [&conn](Point2 p, Point2 q) {
    conn.LocalToSketch(p, q);
    return AddLineToCrossing(conn.Node().Drawing, p, q, true);
  };
  const double hg = girder->Fh, tg = girder->Ft;
  // The offset between the girder's mid-depth and the local origin: hg / 2 - delta is YMax, so the
  // girder's top lies level with the bar's top.
  const double delta = hg / 2 - conn.YMax;
  const double dl = conn.DrawnEnd;
  mapped({-dl / 2, hg / 2 - delta}, {dl / 2, hg / 2 - delta});
  for (const double y : {hg / 2 - tg - delta, -hg / 2 + tg - delta, -hg / 2 - delta}) clipped({-dl / 2, y}, {dl / 2, y});

  const double gb = beam->Fg, ts = conn.StiffenerThickness;
  const double xw = WebMidPlane(*beam);
  // The plate lies against the web on the side opposite to this sign, and the pitch dimensions
  // stand on the sign's side. A channel turned round swaps the two.
  const double side = (beam->FKsztalt == 'U' && Cos(beam->Ffi) < 0) ? -1 : 1;
  const double bottomFlange = conn.YMax - hg + tg;
  if (conn.YMin > bottomFlange) mapped({xw - side * gb / 2, conn.YMin}, {xw - side * gb / 2, bottomFlange});
  const double face = xw - side * (gb / 2 + ts);
  // Down from the top flange; a girder deeper than the beam shows the face
  // again above its bottom flange.
  const bool met = upTo({face, conn.YMax - tg}, {face, bottomFlange});
  // For hg = 400, tg = 20 and a beam 300 deep, 380 > 300, so a second piece rises from the bottom
  // flange until it meets a line.
  if (met && hg - tg > conn.YMax - conn.YMin) (void)upTo({face, bottomFlange}, {face, conn.YMax - tg});

  mapped({-1.1 * dl / 2, -delta}, {1.1 * dl / 2, -delta}, dk::kPsDot, kAxisRed);
  for (const double x : {-dl / 2, dl / 2})
    mapped({x, -delta + 1.05 * hg / 2}, {x, -delta - 1.05 * hg / 2}, dk::kPsDot, kAxisRed);

  double upper = 0, lower = 0;
  ClearanceLines(conn, upper, lower);
  const double yc = (upper + lower) / 2;
  const double k = 7 * dk::PaperUnit();
  const std::int32_t m = conn.BoltsPerRow;
  const double a = conn.BoltPitch;
  double last = yc;
  for (std::int32_t i = 1; i <= m; ++i) {
    const double y = yc + (m - 1) * a / 2 - (i - 1) * a;
    // The bolt passes through plate and web together, a grip of ts + gb.
    Point2 p{face, y}, q{xw + side * gb / 2, y};
    conn.LocalToSketch(p, q);
    conn.AddBoltSideView(p, q, conn.HoleDiameter);
    if (i >= 2) {
      const double x = xw + side * (gb / 2 + ts + std::max(k, a / 2));
      Point2 d1{x, last}, d2{x, y};
      conn.LocalToSketch(d1, d2);
      conn.Node().Drawing.Add<dk::TLiniaWym>(d1, d2);
    }
    last = y;
  }
}

void BuildConnectionViewNZeb(checks::TPolaczNZeb& conn) {
  const std::size_t first = conn.Node().Drawing.Count();
  conn.TPolacz0::BuildConnectionView();
  if (conn.BarIndex == 0) return;
  const fs::TProfil* girder = Girder(conn.Node());
  const fs::TProfil* beam = BeamOf(conn.SectionIndex, conn.BeamProfileIndex);
  if (girder == nullptr || beam == nullptr) return;
  const double s = conn.OrientationSign();
  const Point2 dir{conn.Bar().Cx, conn.Bar().Cy};  // first to second node
  ToBarAxes(conn.Node().Drawing, first, dir, s);

  double upper = 0, lower = 0;
  ClearanceLines(conn, upper, lower);
  const double gb = beam->Fg, r = 1.5 * gb;
  const double sg = girder->Fs, hg = girder->Fh, tg = girder->Ft;
  const double xc = girder->FKsztalt == 'U' ? sg + 2 * gb : sg / 2 + 2 * gb;
  const double lo = conn.Offset;

  DrawingList& list = conn.Node().Drawing;
  // Backwards again because of Remove. The beam's end is square here, so the old end lines are
  // found as solid verticals; those of zero length stay.
  for (std::size_t i = list.Count(); i-- > first;) {
    auto* line = dynamic_cast<dk::TLinia*>(&list[i]);
    if (line == nullptr) continue;
    const bool vertical = dk::FloatSign(line->P2.x - line->P1.x) == 0;
    if (!vertical) {
      if (dk::FloatSign(line->P1.y - upper) > 0 || dk::FloatSign(line->P1.y - lower) < 0) line->P1.x = xc;
    } else if (line->PenStyle == dk::kPsSolid && dk::FloatSign(line->P2.y - line->P1.y) != 0) {
      list.Remove(i);
    }
  }

  Line(conn.Node().Drawing, {lo, lower}, {lo, upper});
  Line(conn.Node().Drawing, {lo, upper}, {xc - r, upper});
  Line(conn.Node().Drawing, {lo, lower}, {xc - r, lower});
  list.Add<dk::TLuk>(Point2{xc - r, upper + r}, r, r, -90.0, 0.0, 1, dk::kPsSolid, platform::kBlack);
  list.Add<dk::TLuk>(Point2{xc - r, lower - r}, r, r, 0.0, 90.0, 1, dk::kPsSolid, platform::kBlack);
  Line(conn.Node().Drawing, {xc, upper + r}, {xc, conn.YMax});
  Line(conn.Node().Drawing, {xc, lower - r}, {xc, conn.YMin});

  const double bottomFlange = conn.YMax - hg + tg;
  Line(conn.Node().Drawing, {-sg / 2, conn.YMax - tg}, {-sg / 2, bottomFlange});
  Line(conn.Node().Drawing, {sg / 2, conn.YMax}, {sg / 2, upper});
  // The plate's edge is dotted between the clearance lines, where the beam's web covers it. Above
  // and below, the notches leave it in view and it is solid.
  Line(conn.Node().Drawing, {sg / 2, upper}, {sg / 2, lower}, dk::kPsDot);
  Line(conn.Node().Drawing, {sg / 2, lower}, {sg / 2, bottomFlange});

  const std::int32_t m = conn.BoltsPerRow, n = conn.RowCount;
  const double a = conn.BoltPitch, b = conn.RowSpacing, d0 = conn.HoleDiameter;
  const double yc = (upper + lower) / 2;
  // The rows are centred between the beam's end and the plate's edge, with row 1 nearest the edge.
  // For lo = 10, sg = 200, n = 2 and b = 60 the middle is 55 and the rows lie at 85 and 25.
  auto rowX = [&](std::int32_t j) { return lo + (sg / 2 - lo) / 2 + (n - 1) * b / 2 - (j - 1) * b; };
  {
    fk::CheckBoxState& extension = fk::Parametry2D().NaPrzedluzeniu;
    const std::int32_t savedState = extension.State;
    const Point2 savedDir = conn.Direction;
    extension.SetChecked(true);
    conn.Direction = {1, 0};
    for (std::int32_t j = 1; j <= n; ++j) {
      for (std::int32_t i = 1; i <= m; ++i) {
        const Point2 c{rowX(j), yc + (m - 1) * a / 2 - (i - 1) * a};
        list.Add<dk::TOkrag>(c, d0 / 2, d0 / 2, 0, 1, dk::kPsSolid, platform::kBlack);
        conn.AddBoltMark(c, d0);
      }
    }
    conn.Direction = savedDir;
    extension.State = savedState;
  }

  GirderSection(conn.Node().Drawing, *girder, conn.YMax);
  ToNodeAxesFrom(conn.Node().Drawing, first, dir, s);

  const double w = dk::PaperUnit();
  const double k = 7 * w;
  // The same mirror and rotation as ToNodeAxesFrom, for single points. Dimensions and texts are
  // added after that call, so they have to be turned here.
  auto back = [&](Point2 p) {
    p.x *= s;
    dk::RotateToAxis(p, dir.x, -dir.y);
    return p;
  };
  const double girderBottom = conn.YMax - hg;
  double rowLevel = yc - (m - 1) * a / 2 - k;
  // The row dimensions go below the lowest of the bolts, the lower clearance line and the girder,
  // each with seven paper units to spare.
  rowLevel = std::min({rowLevel, lower - k, girderBottom - k});
  for (std::int32_t j = 2; j <= n; ++j) {
    list.Add<dk::TLiniaWym>(back({rowX(j - 1), rowLevel}), back({rowX(j), rowLevel}));
  }
  {
    const double y = conn.YMax - tg / 2;
    list.Add<dk::TOpis>(' ', back({-5 * w, y}), back({0, y}), ProfileText(*girder), "");
  }
  // The text points at the top bolt of row 1, so it is left out when there are no bolts.
  if (m >= 1 && n >= 1) {
    const double top = yc + (m - 1) * a / 2;
    const double ty = top - 3 * w * dk::FloatSign(top - (conn.YMax + conn.YMin) / 2);
    const Point2 anchor = back({rowX(1), top});
    Point2 at{(sg / 2 + k) * s, ty};
    dk::RotateToAxis(at, dir.x, -dir.y);
    list.Add<dk::TOpis>(' ', at, anchor, BoltText(conn.BoltDiameterIndex, conn.BoltClassIndex), "");
  }
  double spanLevel = girderBottom - k;
  // With several rows the first level under the girder belongs to their dimensions, so the overall
  // one from the beam's end to the plate's edge moves a step further down.
  if (n > 1 && girderBottom > rowLevel) spanLevel -= k;
  list.Add<dk::TLiniaWym>(back({lo, spanLevel}), back({sg / 2, spanLevel}));
}

}  // namespace jointdes::drawing
