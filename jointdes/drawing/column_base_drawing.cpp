// The plan and the elevation of both column-base kinds. The two kinds draw
// the same parts from fields of the same meaning; what differs (the anchor
// kinds, the chains of the plan, a few texts and lengths) is told by the
// `old` flag of the view data.
#include "jointdes/drawing/column_base_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "designkernel/plane_geometry.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/column_base_anchors.h"
#include "jointdes/drawing/drawing_support.h"

namespace jointdes::drawing {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace dk = designkernel;

namespace {

// Selects the buried end that AddAnchor draws, the label AnchorageLabel writes and, for the older
// kind, the letter in front of the diameter.
enum class AnchorKind { Hook, Plate, Hammer };

// What the drawings read of a base, in the meaning both kinds share.
struct BaseView {
  // Not const, because drawing appends to this connection's node. The view borrows the connection
  // and must not outlive it.
  TPolacz0& c;
  bool old = false;  // kind 6
  double t = 0, b = 0, a = 0;
  double tp = 0, hp = 0, lp = 0, lp2 = 0;  // trapezoid plates: thickness, height, bottom and top length
  double ts = 0, ls = 0, hs = 0;           // ribs: thickness, length, height
  // A negative es puts the anchor rows beyond the plate edge. Both views test this sign to switch
  // to the bracket form with channels.
  double es = 0, w2 = 0, d = 0, d0 = 0;
  int n = 1;
  bool pinned = false;
  bool weldsInMm = false;
  const std::vector<checks::BaseWeld>* welds = nullptr;
  // Borrowed from the connection and null when the base has no channel. ElevationView::Channel
  // writes position and angle into this object, although the view itself is passed as const.
  fs::TProfil* channel = nullptr;
  double g = 0, la = 0, a1 = 0, t1 = 0, projection = 0;
  AnchorKind anchor = AnchorKind::Hook;

  // The product is zero as soon as one dimension is zero, so a half-entered plate counts as
  // absent. Ribs applies the same test.
  bool Trapez() const { return dk::FloatSign(hp * lp * tp) != 0; }
  bool Ribs() const { return dk::FloatSign(hs * ls * ts) != 0; }
  // Gives 0 without a channel, so the bracket offsets in the plan can add it unconditionally.
  double Bc() const { return channel != nullptr ? channel->Fs : 0; }
};

// Anchor indices lie in ascending blocks: hooks, then plates, then hammer heads. Each constant is
// the first index of its block, hence the strict comparisons.
AnchorKind AnchorKindOfIndex(int index) {
  if (index < checks::kFirstPlateAnchor) return AnchorKind::Hook;
  if (index < checks::kFirstHammerAnchor) return AnchorKind::Plate;
  return AnchorKind::Hammer;
}

// The fields both kinds name alike.
template <typename Base>
void ReadCommon(BaseView& v, Base& c) {
  // Being a template, this compiles for both classes without a common base for these fields, so a
  // field renamed in one class has to be renamed in the other as well.
  v.t = c.PlateT;
  v.b = c.PlateB;
  v.tp = c.TrapezT;
  v.hp = c.TrapezH;
  v.lp = c.TrapezLength;
  v.lp2 = c.TrapezTopLength;
  v.ts = c.RibT;
  v.ls = c.RibLength;
  v.hs = c.RibH;
  v.es = c.AnchorEdge;
  v.w2 = c.AnchorHalfSpacing;
  v.d = c.AnchorD;
  v.d0 = c.AnchorHoleD;
  v.n = c.AnchorsPerRow;
  v.pinned = c.Pinned != 0;
  v.weldsInMm = c.WeldHInMm != 0;
  // Welds and channel are kept as plain pointers into the connection. Replacing its channel while
  // a view is in use would leave the view pointing at a dead object.
  v.welds = &c.Welds;
  v.channel = c.Channel.get();
  v.g = c.GroutT;
  v.a1 = c.AnchorPlateA1;
  v.t1 = c.AnchorPlateT1;
}

// This kind stores its anchorage length and its anchor type directly, and a type other than 1 or 2
// is drawn as a hook. The other overload derives depth, projection and anchor kind from the single
// AnchorIndex.
BaseView ViewOf(checks::TPolaczPS& c) {
  BaseView v{c};
  ReadCommon(v, c);
  v.a = c.PlateA;
  v.la = c.AnchorageLength;
  v.projection = checks::AnchorProjection(c.AnchorDiameterIndex);
  v.anchor = c.AnchorType == 1 ? AnchorKind::Plate : (c.AnchorType == 2 ? AnchorKind::Hammer : AnchorKind::Hook);
  return v;
}

BaseView ViewOf(checks::TPolaczPSo& c) {
  BaseView v{c};
  ReadCommon(v, c);
  v.old = true;
  v.a = c.PlateL;
  v.la = checks::AnchorageDepthLz(c.AnchorIndex);
  v.projection = checks::AnchorProjectionPSo(c.AnchorIndex);
  v.anchor = AnchorKindOfIndex(c.AnchorIndex);
  return v;
}

// --- the plan ---

class PlanView {
 public:
  // Keeps a reference to the view, so the caller's BaseView has to stay alive until Build returns.
  explicit PlanView(const BaseView& view) : v_(view), c_(view.c) {
    const fs::TPrzekroj& section = ConnectionSectionAt(c_.SectionIndex);
    xmin_ = section.MinX;
    xmax_ = section.MaxX;
    ymin_ = section.MinY;
    ymax_ = section.MaxY;
    cx_ = (xmin_ + xmax_) / 2;
    cy_ = (ymin_ + ymax_) / 2;
    wx_ = xmax_ - xmin_;
    hy_ = ymax_ - ymin_;
    k_ = dk::PaperUnit();
    const bool upright = fk::Parametry2D().PrzekrojPionowy.Checked();
    // m_ says whether the two sides across y change places in the sketch. It feeds FlagsUpper and
    // FlagsLower, and an upright section never needs the exchange.
    m_ = (c_.OrientationSign() > 0 || upright) ? 0 : 1;
    direction_ = upright ? Point2{1, 0} : c_.Direction;
    // Anchor rows are measured inwards from the plate edges. With cy_ = 0, a = 400 and es = 50
    // they lie at 150 and -150; with es = -50 they lie at 250 and -250, outside the plate. At es =
    // a / 2 both fall on the axis.
    yT_ = cy_ + v_.a / 2 - v_.es;
    yB_ = cy_ - v_.a / 2 + v_.es;
  }

  // The sign of es picks the body of the plan. Anchors, chains and labels then follow for either
  // form, so the drawing list receives the outlines first.
  void Build() {
    if (v_.es < 0) {
      OutsidePlate();
    } else {
      InsidePlate();
    }
    Anchors();
    if (v_.old) {
      ChainsOld();
    } else {
      Chains();
    }
    WeldLabels();
  }

 private:
  const BaseView& v_;
  TPolacz0& c_;
  double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0, cx_ = 0, cy_ = 0, wx_ = 0, hy_ = 0, k_ = 1;
  int m_ = 0;
  Point2 direction_{};
  double yT_ = 0, yB_ = 0;

  // Flags are a bit set of rectangle sides. With m_ = 0 the upper value is 4 and the lower 1; with
  // m_ = 1 they become 1 and 4, which keeps the same physical edge selected when the sketch is
  // turned over.
  std::uint8_t FlagsUpper() const { return static_cast<std::uint8_t>(4 - 3 * m_); }
  std::uint8_t FlagsLower() const { return static_cast<std::uint8_t>(1 + 3 * m_); }

  // LocalToSketch converts two points in place, so a single point travels with a throwaway
  // companion.
  Point2 Sketch(Point2 p) const {
    Point2 unused = p;
    c_.LocalToSketch(p, unused);
    return p;
  }

  // The centre is given in section coordinates and converted here, while sx and sy stay lengths
  // along and across direction_. Flags 0 gives a full outline, 5 leaves the two sides that bound
  // it in x, and 10 the two that bound it in y.
  void Rect(double x, double y, double sx, double sy, std::uint8_t flags, std::int32_t style = dk::kPsSolid) {
    c_.Node().Drawing.Add<dk::TProstokat>(Sketch({x, y}), direction_, sx, sy, flags, 1, style, platform::kBlack);
  }

  void OutsidePlate() {
    const double a = v_.a, b = v_.b, es = v_.es, d0 = v_.d0, bc = v_.Bc(), w2 = v_.w2, tp = v_.tp;
    // h is the half length of plate visible between the inner channels. For a = 400, d0 = 20 and
    // bc = 50, es = -30 gives 170, so the channels cover the plate ends; es = -80 gives 220, which
    // is capped at the real half length 200.
    const double h = std::min(a / 2 - es - d0 / 2 - bc, a / 2);
    Rect(cx_, cy_, b, 2 * h, 5);
    // The plate's end edges show only when h reached the cap. They are drawn as two pieces outside
    // the trapezoid plates, because the stretch between them is covered.
    if (dk::FloatSign(h - a / 2) == 0) {
      const double l = (b - wx_) / 2 - tp;
      Rect(xmax_ + tp + l / 2, cy_, l, a, 10);
      Rect(xmin_ - tp - l / 2, cy_, l, a, 10);
    }
    // Each anchor row lies in a gap of width d0 between two channels of width bc. The channel
    // edges along the gap are drawn in three pieces that leave out the square plates of side 2 *
    // bc at the anchors: one piece between the squares and a stub of d0 / 2 at either end.
    for (const double y : {yT_, yB_}) {
      const double sx = 2 * w2 + 2 * bc + d0;
      Rect(cx_, y + d0 / 2 + bc / 2, sx, bc, FlagsUpper());
      Rect(cx_, y - d0 / 2 - bc / 2, sx, bc, FlagsLower());
      Rect(cx_, y, 2 * w2 - 2 * bc, d0, 10);
      Rect(cx_ - w2 - bc - d0 / 4, y, d0 / 2, d0, 10);
      Rect(cx_ + w2 + bc + d0 / 4, y, d0 / 2, d0, 10);
    }
    Rect(cx_, cy_, wx_, hy_, 5);
    Rect(cx_, cy_, wx_ + 2 * tp, hy_, 5);
    // Distance from the column's edge to the near side of the inner channel. With a = 400, es =
    // -80, d0 = 20, bc = 50 and a column 200 deep it is 280 - 10 - 50 - 100 = 120. Over this
    // stretch the trapezoid plates show solid outer faces and dotted inner ones.
    const double g = a / 2 - es - d0 / 2 - bc - hy_ / 2;
    Rect(cx_, ymax_ + g / 2, wx_ + 2 * tp, g, FlagsLower());
    Rect(cx_, ymax_ + g / 2, wx_, g, 5, dk::kPsDot);
    Rect(cx_, ymin_ - g / 2, wx_ + 2 * tp, g, FlagsUpper());
    Rect(cx_, ymin_ - g / 2, wx_, g, 5, dk::kPsDot);
    // Centre of the short end of the trapezoid plates that sticks out d0 / 2 past the outer
    // channel.
    const double yEndT = yT_ + d0 / 2 + bc + d0 / 4;
    const double yEndB = yB_ - d0 / 2 - bc - d0 / 4;
    Rect(cx_, yEndT, wx_ + 2 * tp, d0 / 2, FlagsUpper());
    Rect(cx_, yEndT, wx_, d0 / 2, 5, dk::kPsDot);
    Rect(cx_, yEndB, wx_ + 2 * tp, d0 / 2, FlagsLower());
    Rect(cx_, yEndB, wx_, d0 / 2, 5, dk::kPsDot);
    // The trapezoid plates' outer faces show across a gap longer than their
    // span; their inner faces, along the column, across one longer than the
    // column alone.
    for (const double y : {yT_, yB_}) {
      const double gap = 2 * w2 - 2 * bc;
      if (gap > wx_ + 2 * tp) Rect(cx_, y, wx_ + 2 * tp, d0, 5);
      if (gap > wx_) Rect(cx_, y, wx_, d0, 5, dk::kPsDot);
    }
    for (const double y : {yT_, yB_}) {
      Rect(cx_ - w2, y, 2 * bc, 2 * bc, 0);
      Rect(cx_ + w2, y, 2 * bc, 2 * bc, 0);
    }
    if (v_.Ribs()) {
      Rect(cx_, ymax_ + v_.ls / 2, v_.ts, v_.ls, 0, dk::kPsDot);
      Rect(cx_, ymin_ - v_.ls / 2, v_.ts, v_.ls, 0, dk::kPsDot);
    }
  }

  void InsidePlate() {
    Rect(cx_, cy_, v_.b, v_.a, 0);
    // Drawn from the column faces outwards, so the inner face of each plate coincides with the
    // column's extreme x.
    if (v_.Trapez()) {
      Rect(xmin_ - v_.tp / 2, cy_, v_.tp, v_.lp, 0);
      Rect(xmax_ + v_.tp / 2, cy_, v_.tp, v_.lp, 0);
    }
    if (v_.Ribs()) {
      Rect(cx_, ymax_ + v_.ls / 2, v_.ts, v_.ls, 0);
      Rect(cx_, ymin_ - v_.ls / 2, v_.ts, v_.ls, 0);
    }
  }

  // The circle goes into the drawing, and the bolt mark is registered at the same converted point.
  // Both use the hole diameter d0, not the bolt diameter.
  void Anchor(double x, double y) {
    const Point2 p = Sketch({x, y});
    c_.Node().Drawing.Add<dk::TOkrag>(p, v_.d0 / 2, v_.d0 / 2, 0, 1, dk::kPsSolid, platform::kBlack);
    c_.AddBoltMark(p, v_.d0);
  }

  void Anchors() {
    const double w2 = v_.w2;
    // A pinned base has its anchors on the axis whatever es says, and it gets both of them without
    // looking at n.
    if (v_.pinned) {
      Anchor(cx_ + w2, cy_);
      Anchor(cx_ - w2, cy_);
      return;
    }
    Anchor(cx_ + w2, yT_);
    Anchor(cx_ + w2, yB_);
    // With one anchor per row, only the +w2 side is occupied.
    if (v_.n > 1) {
      Anchor(cx_ - w2, yT_);
      Anchor(cx_ - w2, yB_);
    }
  }

  void AddDimension(Point2 p1, Point2 p2) {
    c_.LocalToSketch(p1, p2);
    // The swap follows the conversion, so callers can order their points in section coordinates
    // and ignore the orientation of the sketch.
    if (c_.OrientationSign() > 0) std::swap(p1, p2);
    c_.Node().Drawing.Add<dk::TLiniaWym>(p1, p2);
  }

  void AddPlanDimX(double x1, double x2, double y) {
    // For a bracket base the bracketed term is negative, so the line moves away from zero, past
    // the anchors and channels. With es = -80, d0 = 24 and bc = 50 it is -142, and y = -250
    // becomes -392.
    if (v_.es < 0) y -= dk::FloatSign(y) * (v_.es - v_.d0 / 2 - v_.Bc());
    Point2 p1{x1, y}, p2{x2, y};
    // Together with AddPlanDimY this makes the chains run clockwise round the plan: left to right
    // above, downwards on the right, right to left below, upwards on the left. Callers may
    // therefore pass the two ends in either order.
    if ((y > 0 && x1 > x2) || (y < 0 && x1 < x2)) std::swap(p1, p2);
    AddDimension(p1, p2);
  }

  void AddPlanDimY(double y1, double y2, double x) {
    if (v_.es < 0) x -= dk::FloatSign(x) * (v_.w2 - v_.b / 2 - 2 * v_.Bc());
    Point2 p1{x, y1}, p2{x, y2};
    if ((x > 0 && y1 < y2) || (x < 0 && y1 > y2)) std::swap(p1, p2);
    AddDimension(p1, p2);
  }

  // Overall dimensions stand 10 paper units from the plate and the broken-down chains 5, so the
  // two rows do not overlap.
  void Chains() {
    const double a = v_.a, b = v_.b, tp = v_.tp, ts = v_.ts, k = k_;
    const bool trapez = v_.Trapez(), ribs = v_.Ribs();
    AddPlanDimX(cx_ - b / 2, cx_ + b / 2, cy_ - a / 2 - 10 * k);
    const double yBelow = cy_ - a / 2 - 5 * k;
    // The lower chain splits the plate width at every part present, and its pieces add up to b.
    // For b = 400, a centred column 200 wide, tp = 10 and ts = 10 they are 90, 10, 95, 10, 95, 10
    // and 90.
    if (trapez) {
      AddPlanDimX(cx_ - b / 2, xmin_ - tp, yBelow);
      AddPlanDimX(xmin_ - tp, xmin_, yBelow);
    } else {
      AddPlanDimX(cx_ - b / 2, xmin_, yBelow);
    }
    if (ribs) {
      AddPlanDimX(xmin_, -ts / 2, yBelow);
      AddPlanDimX(-ts / 2, ts / 2, yBelow);
      AddPlanDimX(ts / 2, xmax_, yBelow);
    } else {
      AddPlanDimX(xmin_, xmax_, yBelow);
    }
    if (trapez) {
      AddPlanDimX(xmax_, xmax_ + tp, yBelow);
      AddPlanDimX(xmax_ + tp, cx_ + b / 2, yBelow);
    } else {
      AddPlanDimX(xmax_, cx_ + b / 2, yBelow);
    }
    // With w2 = 0 the anchors sit on the centre line and the middle dimension would have no
    // length, so the whole chain is dropped.
    if (dk::FloatSign(v_.w2) != 0) {
      const double yAbove = cy_ + a / 2 + 5 * k;
      AddPlanDimX(cx_ - b / 2, cx_ - v_.w2, yAbove);
      AddPlanDimX(cx_ - v_.w2, cx_ + v_.w2, yAbove);
      AddPlanDimX(cx_ + v_.w2, cx_ + b / 2, yAbove);
    }
    AddPlanDimY(cy_ + a / 2, cy_ - a / 2, cx_ - b / 2 - 10 * k);
    const double xLeft = cx_ - b / 2 - 5 * k;
    if (trapez) {
      AddPlanDimY(cy_ + v_.lp / 2, ymax_, xLeft);
      AddPlanDimY(ymax_, ymin_, xLeft);
      AddPlanDimY(ymin_, cy_ - v_.lp / 2, xLeft);
    } else if (ribs) {
      AddPlanDimY(ymax_ + v_.ls, ymax_, xLeft);
      AddPlanDimY(ymax_, ymin_, xLeft);
      AddPlanDimY(ymin_, ymin_ - v_.ls, xLeft);
    }
    // At es = a / 2 the two rows coincide on the axis, and the chain would contain a zero
    // dimension.
    if (dk::FloatSign(v_.es - a / 2) != 0) {
      const double xRight = cx_ + b / 2 + 5 * k;
      AddPlanDimY(cy_ + a / 2, yT_, xRight);
      AddPlanDimY(yT_, yB_, xRight);
      AddPlanDimY(yB_, cy_ - a / 2, xRight);
    }
  }

  // This kind shows just the two overall sizes. It calls AddDimension directly, so the outward
  // shift for bracket bases is worked out here instead of in AddPlanDimX and AddPlanDimY.
  void ChainsOld() {
    const double a = v_.a, b = v_.b, k = k_;
    double y = cy_ - a / 2 - 5 * k;
    if (v_.es < 0) y += v_.es - v_.d0 / 2 - v_.Bc();
    AddDimension({cx_ + b / 2, y}, {cx_ - b / 2, y});
    double x = cx_ - b / 2;
    // The line must clear whichever reaches further, plate or channels. With cx_ = 0, b = 300, w2
    // = 120 and bc = 50 the channels reach 170 against 150, so x starts from -170.
    if (v_.es < 0 && v_.w2 + v_.Bc() > std::abs(cx_ - b / 2)) x = -v_.w2 - v_.Bc();
    x -= 5 * k;
    Point2 p1{x, cy_ + a / 2}, p2{x, cy_ - a / 2};
    c_.LocalToSketch(p1, p2);
    if (c_.OrientationSign() > 0) std::swap(p1, p2);
    // The ends are passed in the reverse order to AddDimension, which is why the conversion and
    // the swap are repeated here.
    c_.Node().Drawing.Add<dk::TLiniaWym>(p2, p1);
  }

  // A weld that is not straight counts as twice its throat, so it always passes the length test in
  // IsLabelledWeld.
  static double WeldLength(const checks::BaseWeld& w) {
    return w.Weld.Kind == kWeldStraight ? std::hypot(w.Weld.End.x - w.Weld.Start.x, w.Weld.End.y - w.Weld.Start.y)
                                        : 2 * w.Throat;
  }

  static bool IsLabelledWeld(const checks::BaseWeld& w) { return dk::FloatSign(w.Throat) != 0 && WeldLength(w) >= w.Throat; }

  void WeldLabels() {
    const std::vector<checks::BaseWeld>& welds = *v_.welds;
    // In this mode one label stands for all welds, so the search stops at the first weld fit to
    // carry it. Otherwise every weld is offered, and AddWeldLabel does its own filtering.
    if (v_.weldsInMm) {
      for (std::size_t i = 0; i < welds.size(); ++i) {
        if (IsLabelledWeld(welds[i])) {
          AddWeldLabel(i);
          return;
        }
      }
      return;
    }
    for (std::size_t i = 0; i < welds.size(); ++i) AddWeldLabel(i);
  }

  void AddWeldLabel(std::size_t index) {
    const std::vector<checks::BaseWeld>& welds = *v_.welds;
    const checks::BaseWeld& weld = welds[index];
    const TSpoina& w = weld.Weld;
    const std::string text = Whole(weld.Throat);
    if (w.Kind == kWeldStraight) {
      const Point2 p1 = w.Start, p2 = w.End;
      const double dx = p2.x - p1.x, dy = p2.y - p1.y;
      const double length = std::hypot(dx, dy);
      // The last weld on the other face of the same wall carries one label
      // for both.
      std::ptrdiff_t twin = -1;
      for (std::size_t j = 0; j < welds.size(); ++j) {
        if (j == index) continue;
        const checks::BaseWeld& other = welds[j];
        if (dk::FloatSign(other.WallT - weld.WallT) != 0 || dk::FloatSign(other.Throat - weld.Throat) != 0) continue;
        // The other weld is moved into a frame with its origin at this weld's start and x along
        // it. There y is the distance between the two lines, and x should run from about 0 to
        // length.
        Point2 e1{other.Weld.Start.x - p1.x, other.Weld.Start.y - p1.y};
        Point2 e2{other.Weld.End.x - p1.x, other.Weld.End.y - p1.y};
        dk::RotateToAxis(e1, dx, dy);
        dk::RotateToAxis(e2, dx, dy);
        // Welds may be stored in opposite directions; ordering the ends by x makes the comparison
        // independent of that.
        if (e2.x < e1.x) std::swap(e1, e2);
        const double tw = weld.WallT;
        // The ends may differ by one wall thickness lengthwise and by less than 1.4 thicknesses
        // sideways. For a 10 thick wall, a parallel weld 10 away matches and one 15 away does not.
        if (std::abs(e1.y) < 1.4 * tw && std::abs(e2.y) < 1.4 * tw && std::abs(e1.x) <= tw &&
            std::abs(e2.x - length) <= tw) {
          twin = static_cast<std::ptrdiff_t>(j);
        }
      }
      // The pair is labelled when its lower index comes up; the higher one finds its twin already
      // handled and stops.
      if (twin >= 0 && twin < static_cast<std::ptrdiff_t>(index)) return;
      const char marker = twin >= 0 ? kMarkerTwoSided : kMarkerOneSided;
      Point2 mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
      const double cxc = (c_.XMin + c_.XMax) / 2;
      const double e = v_.es < 0 ? 1 : 0;
      const double bc = v_.Bc();
      Point2 q;
      // The text is thrown outside the plate on the weld's own side, with zero counted as
      // positive. For cxc = 0, b = 300, no brackets and mid.x = 100 it lands at 1.2 * 150 + 80 =
      // 260.
      q.x = dk::FloatSign(mid.x) >= 0 ? 1.2 * (cxc + v_.b / 2 + bc * e) + 0.8 * mid.x
                                  : 1.2 * (cxc - v_.b / 2 - bc * e) + 0.8 * mid.x;
      q.y = dk::FloatSign(mid.y) >= 0 ? 0.8 * mid.y + 1.2 * c_.YMax : 0.8 * mid.y + 1.2 * c_.YMin;
      if (!v_.old) {
        q.x += 5 * k_ * dk::FloatSign(q.x);
        q.y += 5 * k_ * dk::FloatSign(q.y);
      }
      c_.LocalToSketch(q, mid);
      // Checked again because WeldLabels passes welds unfiltered when it labels them all.
      if (dk::FloatSign(weld.Throat) != 0 && length >= weld.Throat)
        c_.Node().Drawing.Add<dk::TOpis>(marker, q, mid, text, "");
      return;
    }
    if (w.Kind == kWeldCircular) {
      // End holds offsets from the centre Start here, not a second point. Dividing by the root of
      // two gives a point on the arc at 45 degrees, so offsets of 100 give about 70.7 each way.
      Point2 mid{w.Start.x + w.End.x / std::sqrt(2.0), w.Start.y + w.End.y / std::sqrt(2.0)};
      Point2 q{mid.x + c_.XMax, mid.y + c_.YMax};
      c_.LocalToSketch(q, mid);
      // Of the arcs round a tube, only one with both offsets positive is labelled, which avoids
      // repeating the same throat on the others.
      if (dk::FloatSign(weld.Throat) != 0 && dk::FloatSign(w.End.x) > 0 && dk::FloatSign(w.End.y) > 0) {
        c_.Node().Drawing.Add<dk::TOpis>(kMarkerOneSided, q, mid, text, "");
      }
    }
  }
};

// --- the elevation ---

class ElevationView {
 public:
  // Works in u along the member and v across it. u0_ is the top of the base plate, uF_ the
  // foundation surface below the grout and uE_ the anchorage depth. For u0_ = 0, t = 20, g = 50
  // and la = 500 these are 0, -70 and -570.
  explicit ElevationView(const BaseView& view) : v_(view), c_(view.c) {
    dir_ = c_.Direction;
    theta_ = fk::AngleDeg(dir_.x, dir_.y);
    u0_ = c_.Offset;
    ymax_ = c_.YMax;
    ymin_ = c_.YMin;
    vm_ = (ymax_ + ymin_) / 2;
    vT_ = vm_ + v_.a / 2;
    vB_ = vm_ - v_.a / 2;
    uF_ = u0_ - v_.t - v_.g;
    uE_ = uF_ - v_.la;
    K_ = dk::PaperUnit() * 10;
    dimColour_ = fk::ColorRGB(fk::Parametry2D().KolorWymiar);
    if (v_.channel != nullptr) {
      hC_ = v_.channel->Fh;
      bC_ = v_.channel->Fs;
      eC_ = v_.channel->Fex;
      tC_ = v_.channel->Ft;
    }
  }

  void Build(std::size_t start) {
    const double es = v_.es, d = v_.d, a = v_.a, t = v_.t, hT = v_.hp;
    const bool trapez = v_.Trapez(), ribs = v_.Ribs();
    // Must come before anything else is drawn: it treats the solid lines from start to the end of
    // the list as column walls, and lines of the base itself would be cut too.
    if (trapez) HideColumnWalls(start);
    // Applies when the anchor row lies outside the plate by less than half a diameter, so that the
    // bolt bites into the edge. With a = 400, es = -5 and d = 24 the width becomes 400 - 2 * 7 =
    // 386, ending at the bolt's inner side.
    const double plateWidth = (es < 0 && es + d / 2 > 0) ? a - 2 * (es + d / 2) : a;
    Rect(u0_ - t / 2, vm_, t, plateWidth, 0);
    FoundationTop();
    if (trapez) TrapezOutline();
    if (trapez && es < 0) Brackets();
    if (!trapez && ribs) RibOutlines();
    if (v_.pinned) {
      AddAnchor(vm_);
    } else {
      AddAnchor(vT_ - es);
      AddAnchor(vB_ + es);
    }
    AnchorageLabel();
    DiameterLabel();
    // On a bracket base the channels reach beyond the plate, so the dimension line is pushed out
    // past them.
    const double outside = es < 0 ? std::abs(es) + d / 2 + bC_ : 0;
    const double vL = vB_ - outside - K_;
    Dim({u0_, vL}, {u0_ - t, vL});
    if (trapez || v_.old) {
      Dim({u0_ + hT, vL}, {u0_, vL});
    } else if (ribs) {
      Dim({u0_ + v_.hs, vL}, {u0_, vL});
    }
    const double vR = vT_ - es - d / 2 + (v_.anchor == AnchorKind::Hammer ? bC_ : 0) + K_;
    Dim({uF_, vR}, {u0_ - t, vR});
    Dim({uE_, vR}, {uF_, vR});
    if (trapez || v_.old) {
      PlatesLabel(hT, Whole(v_.tp) + "x" + Whole(hT));
    } else if (ribs) {
      PlatesLabel(v_.hs, Whole(v_.ts) + "x" + Whole(v_.hs));
    }
  }

 private:
  const BaseView& v_;
  TPolacz0& c_;
  Point2 dir_{};
  double theta_ = 0, u0_ = 0, ymax_ = 0, ymin_ = 0, vm_ = 0, vT_ = 0, vB_ = 0, uF_ = 0, uE_ = 0, K_ = 10;
  double hC_ = 0, bC_ = 0, eC_ = 0, tC_ = 0;
  platform::Color dimColour_ = platform::kBlack;

  // Turns member coordinates into sketch coordinates. RotateToAxis turns a vector into the frame
  // of an axis, so the mirrored axis (x, -y) gives the opposite rotation.
  Point2 P(double u, double v) const {
    Point2 p{u, v};
    dk::RotateToAxis(p, dir_.x, -dir_.y);
    return p;
  }

  void Line(Point2 p, Point2 q, std::int32_t style = dk::kPsSolid, platform::Color colour = platform::kBlack) {
    c_.Node().Drawing.Add<dk::TLinia>(p, q, 1, style, colour);
  }
  void Rect(double u, double v, double length, double width, std::uint8_t flags, std::int32_t style = dk::kPsSolid) {
    c_.Node().Drawing.Add<dk::TProstokat>(P(u, v), dir_, length, width, flags, 1, style, platform::kBlack);
  }
  void Dim(Point2 p, Point2 q) { c_.Node().Drawing.Add<dk::TLiniaWym>(P(p.x, p.y), P(q.x, q.y)); }

  // The column's wall lines behind the front trapezoid plate turn dotted
  // from the column end up to the plate's top edge.
  void HideColumnWalls(std::size_t start) {
    const double hT = v_.hp;
    // The cutting line at the plate's top edge overshoots the column by 20 on both sides, so the
    // outermost walls are sure to cross it.
    const Point2 a = P(u0_ + hT, ymax_ + 20);
    const Point2 b = P(u0_ + hT, ymin_ - 20);
    DrawingList& list = c_.Node().Drawing;
    // The count is taken before the loop because Line appends to the same list.
    const std::size_t count = list.Count();
    for (std::size_t i = start; i < count; ++i) {
      if (list[i].Kind != dk::kRysLinia || list[i].PenStyle != dk::kPsSolid) continue;
      auto& line = static_cast<dk::TLinia&>(list[i]);
      Point2 x;
      if (!dk::IntersectSegments(x, a, b, line.P1, line.P2)) continue;
      // P1 is taken as the end at the base. The existing line keeps the part beyond the crossing,
      // and its old start is saved first so that the dotted part can be added from there.
      const Point2 p1 = line.P1;
      line.P1 = x;
      Line(p1, x, dk::kPsDot);
    }
  }

  void FoundationTop() {
    const double d = v_.d, g = v_.g, a = v_.a;
    // A pinned base of this kind keeps its anchor row distance; its single
    // anchor stands on the axis.
    const double es = (!v_.old && v_.pinned) ? a / 2 : v_.es;
    // The foundation surface is broken by a gap of width d at each anchor. With a = 400, es = 50,
    // d = 24 and vm_ = 0 the outer piece ends at 162 and the middle one runs from 138 to -138.
    // Outer pieces start g beyond the plate.
    if (es > 0) Line(P(uF_, vT_ + g), P(uF_, vT_ - es + d / 2), dk::kPsSolid, dimColour_);
    if (dk::FloatSign(es - a / 2) != 0)
      Line(P(uF_, vT_ - es - d / 2), P(uF_, vB_ + es + d / 2), dk::kPsSolid, dimColour_);
    if (es > 0) Line(P(uF_, vB_ - g), P(uF_, vB_ + es - d / 2), dk::kPsSolid, dimColour_);
  }

  void TrapezOutline() {
    const double es = v_.es, d = v_.d, t = v_.t, hT = v_.hp, l1 = v_.lp, l2 = v_.lp2;
    Point2 p1 = P(u0_, vm_ + l1 / 2);
    // With anchors inside the plate, the side rises 20 straight and then slopes to the top length.
    // On a bracket base it slopes first and ends with 20 straight below the top.
    const Point2 p2 = es >= 0 ? P(u0_ + 20, vm_ + l1 / 2) : P(u0_ + hT - 20, vm_ + l2 / 2);
    if (es < 0) {
      Point2 x;
      // The anchor passes in front of the sloping edge. The part up to the bolt's inner side is
      // drawn at once, then p1 jumps to the outer side, so the final line leaves a gap as wide as
      // the bolt. The lower half does the same through p4.
      if (dk::IntersectSegmentRay(x, p1, p2, P(u0_ - t, vT_ - es - d / 2), dir_)) Line(p1, x);
      if (dk::IntersectSegmentRay(x, p1, p2, P(u0_ - t, vT_ - es + d / 2), dir_)) p1 = x;
    }
    Line(p1, p2);
    Line(p2, P(u0_ + hT, vm_ + l2 / 2));
    Line(P(u0_ + hT, vm_ + l2 / 2), P(u0_ + hT, vm_ - l2 / 2));
    const Point2 p3 = es >= 0 ? P(u0_ + 20, vm_ - l1 / 2) : P(u0_ + hT - 20, vm_ - l2 / 2);
    Line(P(u0_ + hT, vm_ - l2 / 2), p3);
    Point2 p4 = P(u0_, vm_ - l1 / 2);
    if (es < 0) {
      Point2 y;
      if (dk::IntersectSegmentRay(y, p3, p4, P(u0_ - t, vB_ + es + d / 2), dir_)) Line(y, p4);
      if (dk::IntersectSegmentRay(y, p3, p4, P(u0_ - t, vB_ + es - d / 2), dir_)) p4 = y;
    }
    Line(p3, p4);
  }

  // A channel with its centroid at (u, v), turned by θ + turn.
  void Channel(double u, double v, double turn) {
    fs::TProfil* channel = v_.channel;
    if (channel == nullptr) return;
    const Point2 centroid = P(u, v);
    // Position and angle are written into the connection's own channel, so it keeps the values of
    // the last call. The outline has to be taken after they are set.
    channel->Fx = centroid.x;
    channel->Fy = centroid.y;
    channel->Ffi = theta_ + turn;
    fs::TOutline outline;
    channel->GetOutline(outline);
    channel->PlaceOutline(outline);
    // The leading and trailing entries of the outline are not part of the drawn contour; the loop
    // joins points 3 to N - 5.
    for (int i = 3; i + 1 <= outline.N - 5; ++i) {
      Line({outline[i].x, outline[i].y}, {outline[i + 1].x, outline[i + 1].y});
    }
  }

  std::string ChannelText() const {
    if (v_.channel == nullptr) return "";
    return std::string(1, v_.channel->FKsztalt) + " " + fk::TrimStr(v_.channel->FNazwa);
  }

  void Brackets() {
    const double es = v_.es, d = v_.d, hT = v_.hp, l2 = v_.lp2;
    const double hs = ymax_ - ymin_;
    // A 16 thick plate on top of the trapezoid plates covers the overhang on each side of the
    // column. With l2 = 600 and a column 200 deep it is 200 long and centred 100 from the column
    // face.
    Rect(u0_ + hT + 8, ymax_ + (l2 - hs) / 4, 16, (l2 - hs) / 2, 0);
    Rect(u0_ + hT + 8, ymin_ - (l2 - hs) / 4, 16, (l2 - hs) / 2, 0);
    const double u = u0_ + hT + 16 + hC_ / 2;
    // The channels stand on the 16 plate in pairs, turned 90 and -90. Placing the centroid at d /
    // 2 + eC_ from the anchor axis leaves a gap of one bolt diameter between their backs.
    Channel(u, vT_ - es + d / 2 + eC_, 90);
    Channel(u, vT_ - es - d / 2 - eC_, -90);
    Channel(u, vB_ + es + d / 2 + eC_, 90);
    Channel(u, vB_ + es - d / 2 - eC_, -90);
    const double ua = u0_ + hT + 16 + tC_, va = vT_ - es + d / 2 + bC_ / 2;
    c_.Node().Drawing.Add<dk::TOpis>(kMarkerNone, P(ua + hC_ / 2, va + bC_), P(ua, va), ChannelText(), "");
  }

  void RibOutlines() {
    const double hR = v_.hs, lR = v_.ls;
    // Every rib is three lines: 20 up at full length, a slope, and a 20 wide top against the
    // column. The edges on the plate and the column are left to those parts.
    Line(P(u0_, ymax_ + lR), P(u0_ + 20, ymax_ + lR));
    Line(P(u0_ + 20, ymax_ + lR), P(u0_ + hR, ymax_ + 20));
    Line(P(u0_ + hR, ymax_ + 20), P(u0_ + hR, ymax_));
    Line(P(u0_ + hR, ymin_), P(u0_ + hR, ymin_ - 20));
    Line(P(u0_ + hR, ymin_ - 20), P(u0_ + 20, ymin_ - lR));
    Line(P(u0_ + 20, ymin_ - lR), P(u0_, ymin_ - lR));
  }

  void AddAnchor(double v) {
    const double d = v_.d, d0 = v_.d0, es = v_.es, hT = v_.hp;
    // Hooks bend towards the axis, so the side of the row decides the direction. An anchor at v =
    // 0 counts as positive.
    const double s = dk::FloatSign(v) < 0 ? -1 : 1;
    const double uTop = es >= 0 ? u0_ - v_.t : u0_ + hT;
    double uBot = uE_;
    // A hammer shaft has to reach its head: 2 * d below uE_ for the older kind, the depth of the
    // channel for the other.
    if (v_.anchor == AnchorKind::Hammer) uBot = v_.old ? uE_ - 2 * d : uE_ - hC_;
    Line(P(uTop, v + d / 2), P(uBot, v + d / 2));
    Line(P(uTop, v - d / 2), P(uBot, v - d / 2));
    switch (v_.anchor) {
      case AnchorKind::Hook: {
        // Radii 1.25 * d and 2.25 * d about a centre 1.75 * d off the axis continue the shaft at
        // its own thickness. For d = 20 the centre is 35 away and the arcs meet the shaft at 10
        // and -10. The returning bar lies 3.5 * d from the axis.
        const Point2 centre = P(uE_, v - s * 1.75 * d);
        for (const double r : {1.25 * d, 2.25 * d}) {
          c_.Node().Drawing.Add<dk::TLuk>(centre, r, r, theta_ - 90.1, theta_ + 90.1, 1, dk::kPsSolid,
                                          platform::kBlack);
        }
        Rect(uE_ + 1.5 * d, v - s * 3.5 * d, 3 * d, d, 8);
        break;
      }
      case AnchorKind::Plate: {
        const double a1 = v_.a1, t1 = v_.t1;
        Rect(uE_ - t1 / 2, v, t1, a1, 0);
        if (v_.old) {
          // The nut under the plate.
          Rect(uE_ - t1 - d / 2, v, d, d, 2);
          break;
        }
        // Stiffeners on the upper face of the anchor plate, mirrored about the bolt: 20 straight,
        // then a slope rising a1 / 2 to a narrow top 10 clear of the shaft.
        for (const double side : {1.0, -1.0}) {
          Line(P(uE_, v + side * a1 / 2), P(uE_ + 20, v + side * a1 / 2));
          Line(P(uE_ + 20, v + side * a1 / 2), P(uE_ + 20 + a1 / 2, v + side * (d / 2 + 10)));
          Line(P(uE_ + 20 + a1 / 2, v + side * (d / 2 + 10)), P(uE_ + 20 + a1 / 2, v + side * d / 2));
        }
        break;
      }
      case AnchorKind::Hammer: {
        if (v_.old) {
          // Here the channels sit above uE_ and the head fills the 2 * d below it. In the other
          // kind the channels take the depth hC_ below uE_ and a head of height d follows under
          // them.
          const double u2 = uE_ - 2 * d;
          Line(P(uE_, v + 1.5 * d), P(u2, v + 1.5 * d));
          Line(P(uE_, v - 1.5 * d), P(u2, v - 1.5 * d));
          Line(P(u2, v + 1.5 * d), P(u2, v - 1.5 * d));
          Line(P(uE_, v + 1.5 * d), P(uE_, v + 0.5 * d));
          Line(P(uE_, v - 0.5 * d), P(uE_, v - 1.5 * d));
          Channel(uE_ + hC_ / 2, v + d0 / 2 + eC_, 90);
          Channel(uE_ + hC_ / 2, v - d0 / 2 - eC_, -90);
          break;
        }
        const double u2 = uE_ - hC_;
        Line(P(u2, v + 1.5 * d), P(u2 - d, v + 1.5 * d));
        Line(P(u2, v - 1.5 * d), P(u2 - d, v - 1.5 * d));
        Line(P(u2 - d, v + 1.5 * d), P(u2 - d, v - 1.5 * d));
        Line(P(u2, v + 1.5 * d), P(u2, v - 1.5 * d));
        Channel(u2 + hC_ / 2, v + d0 / 2 + eC_, 90);
        Channel(u2 + hC_ / 2, v - d0 / 2 - eC_, -90);
        break;
      }
    }
    // Level at which the washer and nut start, above u0_. On a bracket base it is the trapezoid
    // height, the 16 plate, the channel and a 10 thick square plate: 300 + 16 + 140 + 10 = 466.
    const double h = es < 0 ? hT + 16 + hC_ + 10 : 0;
    // Trapezoid plates stand in front of nuts placed inside the plate, so those are dotted. A
    // bracket base has its nuts on top, in full view.
    const bool hidden = es >= 0 && dk::FloatSign(v_.tp * hT * v_.lp) != 0 && !v_.pinned;
    const std::int32_t style = hidden ? dk::kPsDot : dk::kPsSolid;
    if (es < 0) Rect(u0_ + h - 5, v, 10, 2 * bC_, 0);
    Rect(u0_ + h + 4, v, 8, 2.5 * d, 0, style);
    Rect(u0_ + h + 8 + 0.4 * d, v, 0.8 * d, 2 * d, 8, style);
    Rect(u0_ + h + 8 + 0.4 * d, v, 0.8 * d, 1.2 * d, 10, style);
    const double x = v_.projection;
    // The projection counts from the level h. The thread shows only above the 8 washer and the 0.8
    // * d nut, so for d = 20 this piece spans from 24 to x.
    Rect(u0_ + h + (x + 8 + 0.8 * d) / 2, v, x - 8 - 0.8 * d, d, 8, style);
  }

  // A hook gets no label here, since it has no separate part to name.
  void AnchorageLabel() {
    const double es = v_.es, d = v_.d;
    if (v_.anchor == AnchorKind::Hammer) {
      const double ua = uE_ + tC_, va = vT_ - es - d / 2 - bC_ / 2;
      c_.Node().Drawing.Add<dk::TOpis>(kMarkerNone, P(ua + hC_ / 2, va - bC_), P(ua, va), "", ChannelText());
    } else if (v_.anchor == AnchorKind::Plate) {
      const double a1 = v_.a1, t1 = v_.t1;
      const double ua = uE_ - t1 / 2, va = vT_ - es - a1 / 4;
      std::string text = Whole(t1) + "x" + Whole(a1);
      // The older kind gives thickness and one side, such as 20x100; the other writes both sides
      // of the square, 20x100x100.
      if (!v_.old) text += "x" + Whole(a1);
      c_.Node().Drawing.Add<dk::TOpis>(kMarkerPlate, P(ua + a1 / 2, va - a1 / 2), P(ua, va), "", text);
    }
  }

  void DiameterLabel() {
    const double d = v_.d;
    const Point2 at = P(uF_ - v_.la / 2, v_.pinned ? vm_ : vT_ - v_.es);
    // The text offset is applied after P, so it keeps the same direction on the sheet however the
    // column is turned.
    const Point2 text{at.x + 2 * d, at.y - 2 * d};
    std::string name;
    if (v_.old) {
      // T is the default and stays for hammer heads. For d = 24 the texts are F24 for a hook, P24
      // for a plate and T24 for a hammer.
      name = "T" + Whole(d);
      if (v_.anchor == AnchorKind::Hook) name[0] = 'F';
      if (v_.anchor == AnchorKind::Plate) name[0] = 'P';
    } else {
      name = "d=" + Whole(d);
    }
    c_.Node().Drawing.Add<dk::TOpis>(kMarkerNone, text, at, "", name);
  }

  void PlatesLabel(double height, const std::string& text) {
    const double es = v_.es;
    // Keeps the text beyond the channels on a bracket base; the leader still points midway between
    // the plate edge and the column face.
    const double out = es < 0 ? std::abs(es) + v_.d / 2 + bC_ + K_ : 0;
    c_.Node().Drawing.Add<dk::TOpis>(kMarkerPlate, P(u0_ + 0.75 * height, vT_ + out),
                                     P(u0_ + height / 2, (vT_ + ymax_) / 2), "", text);
  }
};

}  // namespace

void BuildPlanViewPS(checks::TPolaczPS& connection) {
  // The view is a named local because PlanView stores a reference to it. The same holds for the
  // three functions below.
  const BaseView view = ViewOf(connection);
  PlanView(view).Build();
}

void BuildPlanViewPSo(checks::TPolaczPSo& connection) {
  const BaseView view = ViewOf(connection);
  PlanView(view).Build();
}

void BuildElevationPS(std::size_t start, checks::TPolaczPS& connection) {
  const BaseView view = ViewOf(connection);
  // start must be the list size from before the column was drawn; a larger value would leave some
  // walls solid behind the trapezoid plates.
  ElevationView(view).Build(start);
}

void BuildElevationPSo(std::size_t start, checks::TPolaczPSo& connection) {
  const BaseView view = ViewOf(connection);
  ElevationView(view).Build(start);
}

}  // namespace jointdes::drawing
