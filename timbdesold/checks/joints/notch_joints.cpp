/*
 * Sizes, checks, stores and draws struts notched into another member with one or two bearing
 * faces. Calculate takes the depths and heel length from the joined member's depth; Check combines
 * them with the force N, sizes the tie bolt and returns the largest stress ratio, or infinity when
 * the notch fails outright. TPolaczWrab holds the shared steps and remembers a refused kind, which
 * makes Check and the notch drawing stop early. The sketch uses these results, so it comes after
 * both.
 */
#include "timbdesold/checks/joints/notch_joints.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "designkernel/drawing_objects.h"
#include "designkernel/plane_geometry.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/joint_drawing.h"
#include "timbdesold/checks/results_record.h"

namespace timbdesold {

namespace {

namespace fk = framecalc::kernel;
using designkernel::Point2;
using fk::FloatSign;

constexpr double kBoltSteelStrength = 273;  // min(289, 273)
// Infinity outranks every finite ratio when the largest is taken.
constexpr double kFailed = std::numeric_limits<double>::infinity();
constexpr platform::Color kNotchLine = 0;

double Rad(double degrees) { return degrees * fk::kDegToRad; }

// a / b for a limit b; a limit of nothing fails any stress.
double Ratio(double stress, double limit) {
  // Limits become 0 when the bar's results have no material, so any stress then fails instead of
  // dividing by zero.
  if (FloatSign(limit) > 0) return stress / limit;
  return FloatSign(stress) > 0 ? kFailed : 0;
}

// Used on sines, cosines and tangents that later serve as divisors.
bool Tiny(double x) { return std::fabs(x) < 1e-9; }

Point2 Add(Point2 a, Point2 b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

double TieBoltDiameter(double required) {
  // The comparison is strict: 11.2 gives 12, but exactly 12 gives 16. Anything from 24 up gets the
  // largest bolt, even if that is too small; BoltSteps reports that case by returning false.
  for (const double d : {10.0, 12.0, 16.0, 20.0, 24.0}) {
    if (required < d) return d;
  }
  return kLargestTieBolt;
}

JointCalculation TPolaczWrab::CalculateCommon(JointSite& site) {
  const JointCalculation base = CalculateJointBase(*this, site);
  // Set before the early return, so each calculation replaces the refusal left by the last one.
  Refused = base == JointCalculation::NotAllowed;
  if (base != JointCalculation::Allowed) return base;
  JoinedDepth = site.JoinedYMax - site.JoinedYMin;
  const double a = std::fabs(JoinAngle);
  // Folds the angle to at most 90 degrees: 130 becomes 50.
  NotchAngle = a > 90 ? 180 - a : a;
  // Tells which edge of the strut carries the notch: true, the SecYMax edge, for -50 or 130; false
  // for 50, -130 and exactly 90 either way.
  NotchSide = (JoinAngle < 0 && a < 90) || (JoinAngle > 0 && a > 90);
  return base;
}

bool TPolaczWrab::BoltSteps(JointSite& site) {
  BoltSteelStrength = kBoltSteelStrength;
  const double a = std::fabs(JoinAngle);
  // The bolt takes tan(60 - a) times the force. With a = 30 and N = 20 that is 11.55, which needs
  // 7.15 and so gets a bolt of 10; at 60 degrees the demand falls to nothing.
  BoltDiameterReq = 1.1 * 1000 * std::sqrt(std::fabs(fk::TanSafe(Rad(60 - a)) * N) / BoltSteelStrength * 0.001);
  BoltDiameter = TieBoltDiameter(BoltDiameterReq);
  MemberThickness = AcrossPlane(Section);
  JoinedThickness = AcrossPlane(JoinedSection);
  const double d = BoltDiameter;
  // A bolt of 16 asks for at least 96 in both members. Thinner ones raise a warning but do not
  // fail the check.
  if (6 * d > MemberThickness || MemberThickness < 50 || 6 * d > JoinedThickness || JoinedThickness < 80) {
    site.Warning.Set(kWarningThinMembers);
  }
  NotchAngle = a > 90 ? 180 - a : a;
  // Without a material or design data the factors stay 1 and the strengths 0, so Ratio fails any
  // stress above zero.
  Mk = Mv = 1;
  Rdv = 0;
  const TWynikiDrewna* results = &site.MemberResults();
  if (results->Material != nullptr && Dane != nullptr) {
    Mk = WorkConditionFactor(*Dane, *results->Material, false);
    Mv = WorkConditionFactor(*Dane, *results->Material, true);
    Rdv = MemberRdv(*Dane, *results->Material);
  }
  // The full angle serves the face square to the strut, the half angle the face that halves the
  // angle between the members.
  RdcBeta = RdcAlpha(site, NotchAngle);
  RdcHalfBeta = RdcAlpha(site, NotchAngle / 2);
  return BoltDiameterReq <= kLargestTieBolt;
}

double TPolaczWrab::RdcAlpha(const JointSite& site, double angle) const {
  const TWynikiDrewna* results = &site.MemberResults();
  if (results->Material == nullptr || Dane == nullptr) return 0;
  return MemberRdcAlpha(*Dane, *results->Material, angle);
}

// ---- single notch

TPolaczWrab1::TPolaczWrab1(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane)
    : TPolaczWrab(kind, barNumber, dane) {}

// The base reads its fields first, then one byte follows; WriteToStream must keep the same order
// or stored joints would be misread.
TPolaczWrab1::TPolaczWrab1(std::uint8_t kind, platform::BinaryReader& in) : TPolaczWrab(kind, in) {
  Perpendicular = in.U8() != 0;
}

void TPolaczWrab1::WriteToStream(platform::BinaryWriter& out) const {
  WriteBase(out);
  out.U8(Perpendicular ? 1 : 0);
}

JointCalculation TPolaczWrab1::Calculate(JointSite& site) {
  // Cleared first, so a joint that is refused or not calculated keeps no sizes from an earlier
  // run.
  NotchDepth = ShearLength = 0;
  const JointCalculation base = CalculateCommon(site);
  if (base != JointCalculation::Allowed) return base;
  // A joined depth of 150 gives a notch of 45 and a heel of 225; at 100 the notch is 30 and the
  // minimum heel of 200 governs.
  NotchDepth = 0.3 * JoinedDepth;
  ShearLength = std::max(200.0, 1.5 * JoinedDepth);
  return base;
}

double TPolaczWrab1::Check(JointSite& site) {
  BearingStress = ShearStress = BearingStrength = 0;
  // A kind the members do not allow is neither worked out nor checked.
  if (Refused) return 0;
  const bool boltFits = BoltSteps(site);
  // A notch holds only by bearing: pulled, it fails whatever the stresses,
  // yet its limits stay shown.
  const bool tension = FloatSign(N) > 0;
  if (tension) site.Warning.Set(kWarningJointInTension);
  BearingStrength = Perpendicular ? RdcBeta : RdcHalfBeta;
  const double b = std::min(MemberThickness, JoinedThickness);
  // Nothing to divide by: the notch fails under any force and passes without one.
  if (!(b > 0) || !(NotchDepth > 0) || !(ShearLength > 0)) return FloatSign(N) != 0 ? kFailed : 0;
  const double beta = Rad(NotchAngle), n = std::fabs(N);
  if (Perpendicular) {
    // With beta 60, n = 40, b = 100 and a depth of 40 this gives 5.
    BearingStress = std::cos(beta) * n / b / NotchDepth * 1000;
  } else {
    // The cosine enters twice: once for the force square to the face, once because the sloping
    // face is longer than the depth. The same numbers give 0.75 * 10 = 7.5.
    const double c = std::cos(beta / 2);
    BearingStress = c * c * n / b / NotchDepth * 1000;
  }
  // The heel shears across the joined member's full thickness, not the narrower width b used for
  // bearing.
  ShearStress = std::cos(beta) * n / ShearLength / JoinedThickness * 1000;
  if (tension) {
    BearingStress = ShearStress = 0;
    return kFailed;
  }
  // Tested after the stresses are stored, so the panel can still show them.
  if (!boltFits) return kFailed;
  return std::max(Ratio(BearingStress, BearingStrength * Mk), Ratio(ShearStress, Rdv * Mv));
}

// ---- double notch

TPolaczWrab2::TPolaczWrab2(std::uint8_t kind, std::int32_t barNumber, TDaneDrewna* dane)
    : TPolaczWrab(kind, barNumber, dane) {}

// The double notch reads nothing beyond the base's fields; Calculate works its sizes out again.
TPolaczWrab2::TPolaczWrab2(std::uint8_t kind, platform::BinaryReader& in) : TPolaczWrab(kind, in) {}

JointCalculation TPolaczWrab2::Calculate(JointSite& site) {
  NotchDepth1 = NotchDepth2 = ShearLength1 = 0;
  const JointCalculation base = CalculateCommon(site);
  if (base != JointCalculation::Allowed) return base;
  NotchDepth1 = 0.3 * JoinedDepth;
  // The second face goes 20 deeper than the first: a joined depth of 150 gives 45 and 65.
  // ShearLength2 waits for Check, which also needs the strut's end angle.
  NotchDepth2 = NotchDepth1 + 20;
  ShearLength1 = std::max(200.0, 1.5 * JoinedDepth);
  return base;
}

double TPolaczWrab2::Check(JointSite& site) {
  ShearLength2 = Force1 = Force2 = 0;
  BearingStress1 = BearingStress2 = ShearStress1 = ShearStress2 = 0;
  BearingStrength1 = BearingStrength2 = BearingArea1 = BearingArea2 = 0;
  if (Refused) return 0;
  const bool boltFits = BoltSteps(site);
  BearingStrength1 = RdcHalfBeta;
  BearingStrength2 = RdcBeta;
  const bool tension = FloatSign(N) > 0;
  if (tension) site.Warning.Set(kWarningJointInTension);
  const double beta = Rad(NotchAngle), n = std::fabs(N);
  const double b = std::min(MemberThickness, JoinedThickness);
  const double cosEnd = std::cos(Rad(EndAngle));
  // The faces and the heel are not defined for members in line (β 0) or
  // square (β 90), nor for a strut end parallel to it.
  if (Tiny(std::tan(beta)) || Tiny(std::cos(beta)) || Tiny(cosEnd) || !(b > 0) || !(JoinedThickness > 0)) {
    return FloatSign(N) != 0 ? kFailed : 0;
  }
  // With a first heel of 225, strut depth 120, end angle and beta 45 and depths 45 and 65, this is
  // 225 + 169.7 + 18.6 - 65 = 348.3.
  ShearLength2 = ShearLength1 + (SecYMax - SecYMin) / cosEnd + NotchDepth1 * std::tan(beta / 2) -
                 NotchDepth2 / std::tan(beta);
  const double half = std::sin(Rad((180 - NotchAngle) / 2));
  // Each face takes half of the force. At beta 60 and n = 40, Force1 is 20 / 0.866 = 23.1 and
  // Force2 is 20.
  Force1 = n / 2 / half;
  Force2 = n / 2;
  BearingArea1 = b * NotchDepth1 / half;
  // The view draws the second face with this same length, two thirds of NotchDepth2 over
  // cos(beta); change both together.
  BearingArea2 = b * (2.0 / 3.0) * NotchDepth2 / std::cos(beta);
  BearingStress1 = Force1 / BearingArea1 * 1000;
  BearingStress2 = Force2 / BearingArea2 * 1000;
  if (tension) {
    // Pulled: failed, the forces and stresses cleared, the geometry and limits kept.
    Force1 = Force2 = BearingStress1 = BearingStress2 = 0;
    return kFailed;
  }
  // A second heel of no length cannot carry shear, and it divides the stresses below.
  if (!(ShearLength2 > 0)) return FloatSign(N) < 0 ? kFailed : 0;
  // The first stress spreads over both heel lengths together, the second over ShearLength2 alone;
  // each is then held against its own share of Rdv, 0.8 and 1.15.
  ShearStress1 = std::cos(beta) * n / (ShearLength1 * JoinedThickness + ShearLength2 * JoinedThickness) * 1000;
  ShearStress2 = std::cos(beta) * n / ShearLength2 / JoinedThickness * 1000;
  if (!boltFits) return kFailed;
  return std::max({Ratio(BearingStress1, BearingStrength1 * Mk), Ratio(BearingStress2, BearingStrength2 * Mk),
                   Ratio(ShearStress1, 0.8 * Rdv * Mv), Ratio(ShearStress2, 1.15 * Rdv * Mv)});
}

// ---- drawing

namespace {

// Holds references to the joint, site and list, so it must not outlive the view being built.
// Points are worked out in the strut's or the joined member's axes and turned into node
// coordinates when added. P and Q are the corners of the strut's end, P on the notch side.
struct NotchSketch {
  const TPolaczWrab& joint;
  const JointSite& site;
  designkernel::DrawingList& list;

  Point2 Strut(Point2 p) const { return {p.x * joint.DirX - p.y * joint.DirY, p.x * joint.DirY + p.y * joint.DirX}; }
  Point2 Joined(Point2 p) const {
    return {p.x * site.JoinedDirX - p.y * site.JoinedDirY, p.x * site.JoinedDirY + p.y * site.JoinedDirX};
  }
  // A node point's coordinate along the joined member.
  double AlongJoined(Point2 q) const { return q.x * site.JoinedDirX + q.y * site.JoinedDirY; }
  void Line(Point2 a, Point2 b, std::int32_t width = 1, std::int32_t style = designkernel::kPsSolid) const {
    list.Add<designkernel::TLinia>(Strut(a), Strut(b), width, style, kNotchLine);
  }
  double ys() const { return joint.NotchSide ? joint.SecYMax : joint.SecYMin; }
  double yo() const { return joint.NotchSide ? joint.SecYMin : joint.SecYMax; }
  // Points out of the strut across its notch edge: labels go along it, notch faces against it.
  double sigma() const { return joint.NotchSide ? 1 : -1; }
  double EndX(double y) const { return fk::TanSafe(Rad(joint.EndAngle)) * y + joint.OverlapFar; }
  Point2 P() const { return {EndX(ys()), ys()}; }
  Point2 Q() const { return {EndX(yo()), yo()}; }
  // The obtuse angle between the members, so 90 - r / 2 equals half of NotchAngle: 50 gives 130,
  // then 25.
  double r() const {
    const double a = std::fabs(joint.JoinAngle);
    return a >= 90 ? a : 180 - a;
  }

  void Before(double heel) {
    // Writes to the joint itself, which its own non-const view function passed in.
    // BuildConnectionViewBase reads these fields, so this must run before it: equal overlaps drop
    // the strut's end piece, and the joined member runs on far enough past the node to show the
    // heel.
    auto& j = const_cast<TPolaczWrab&>(joint);
    j.OverlapNear = j.OverlapFar;
    j.JoinedContinuous = true;
    const double a = std::fabs(joint.JoinAngle) < 90 ? joint.JoinedNearEndAngle : joint.JoinedEndAngle;
    const double c = joint.JoinAngle > 0 ? site.JoinedYMin : site.JoinedYMax;
    j.JoinedCutDistance = std::fabs(joint.OverlapFar) + heel - fk::TanSafe(Rad(a)) * c;
  }

  void Bolt(double xb) {
    const double d = joint.BoltDiameter;
    const Point2 across{-joint.DirY, joint.DirX};
    // The edge opposite the notch, where the bolt comes out of the joined member.
    const double edge = joint.JoinAngle >= 0 ? site.JoinedYMax : site.JoinedYMin;
    const Point2 edgePoint = Joined({0, edge});
    const Point2 edgeDir{site.JoinedDirX, site.JoinedDirY};
    Point2 ends[2][2];
    for (int s = 0; s < 2; ++s) {
      const Point2 start = Strut({xb + (s == 0 ? -d / 2 : d / 2), ys()});
      Point2 end = start;
      // If the bolt's direction never meets that edge, as with square members, the bolt, its ends
      // and its label are all left out.
      if (!designkernel::IntersectLines(end, start, across, edgePoint, edgeDir)) return;
      ends[s][0] = start;
      ends[s][1] = end;
      list.Add<designkernel::TLinia>(start, end, 1, designkernel::kPsDot, kNotchLine);
    }
    // Head and nut: across the bolt, 3d long, d beyond each edge.
    const Point2 along{joint.DirX, joint.DirY};
    for (int e = 0; e < 2; ++e) {
      const Point2 mid{(ends[0][e].x + ends[1][e].x) / 2, (ends[0][e].y + ends[1][e].y) / 2};
      list.Add<designkernel::TLinia>(Point2{mid.x - 1.5 * d * along.x, mid.y - 1.5 * d * along.y},
                                     Point2{mid.x + 1.5 * d * along.x, mid.y + 1.5 * d * along.y}, 2,
                                     designkernel::kPsSolid, kNotchLine);
    }
    const double k10 = 10 * designkernel::PaperUnit();
    list.Add<designkernel::TOpis>(' ', Strut({xb + d / 2, ys() + sigma() * k10}), ends[1][0],
                                  "M" + fk::FloatToText(8, 0, d), "");
  }

  void Depth(double t) {
    const double x = joint.JoinedOverlapNear;
    // Measured inwards from the edge the strut enters, which is JoinedYMin for a positive
    // JoinAngle.
    if (joint.JoinAngle >= 0) {
      list.Add<designkernel::TLiniaWym>(Joined({x, site.JoinedYMin}), Joined({x, site.JoinedYMin + t}));
    } else {
      list.Add<designkernel::TLiniaWym>(Joined({x, site.JoinedYMax - t}), Joined({x, site.JoinedYMax}));
    }
  }

  void Heel(Point2 bottom, double length) {
    if (std::fabs(joint.JoinAngle) >= 90) return;
    const double k5 = 5 * designkernel::PaperUnit();
    const double y = joint.JoinAngle >= 0 ? site.JoinedYMax + k5 : site.JoinedYMin - k5;
    const double x1 = AlongJoined(Strut(bottom));
    // The heel counts back from P, while the line drawn starts at the notch bottom, so the caption
    // states the required length instead of the measured one.
    const double x2 = AlongJoined(Strut(P())) - length;
    list.Add<TLiniaWymOpis>(Joined({x1, y}), "min " + fk::FloatToText(8, 1, length), Joined({x2, y}));
  }
};

}  // namespace

void TPolaczWrab1::BuildConnectionView(JointSite& site, designkernel::DrawingList& list) {
  NotchSketch s{*this, site, list};
  if (BarIndex != 0 && !Refused) s.Before(ShearLength);
  BuildConnectionViewBase(*this, site, list);
  // A refused notch keeps just the plain outlines and the section name.
  if (BarIndex == 0 || Refused) return;
  const Point2 p = s.P();
  Point2 bottom = p;
  if (Perpendicular) {
    // The face runs square to the strut until it reaches the notch depth: at 60 degrees a depth of
    // 45 takes 45 / 0.5 = 90. For square members the sine is 0 and the bottom stays at P.
    const double sinA = std::sin(Rad(std::fabs(std::fabs(JoinAngle) - 90)));
    if (!Tiny(sinA)) bottom = Add(p, {0, -s.sigma() * NotchDepth / sinA});
  } else {
    // Goes back along the strut by tan(beta / 2) times the depth: 26 for beta 60 and depth 45.
    bottom = Add(p, {-fk::TanSafe(Rad(90 - s.r() / 2)) * NotchDepth, -s.sigma() * NotchDepth});
  }
  s.Line(p, bottom);
  s.Line(bottom, s.Q());
  // Check sizes the bolt, so it must have run for the sketch to show the current one.
  if (BoltDiameter > 0) s.Bolt(p.x + 0.3 * (SecYMax - SecYMin));
  s.Depth(NotchDepth);
  s.Heel(bottom, ShearLength);
}

void TPolaczWrab2::BuildConnectionView(JointSite& site, designkernel::DrawingList& list) {
  NotchSketch s{*this, site, list};
  if (BarIndex != 0 && !Refused) s.Before(ShearLength1);
  BuildConnectionViewBase(*this, site, list);
  if (BarIndex == 0 || Refused) return;
  const double beta = Rad(NotchAngle);
  // The points below divide by both values; members in line or square keep the base outline alone.
  if (Tiny(std::sin(beta)) || Tiny(std::cos(beta))) return;
  const Point2 p = s.P(), q = s.Q();
  const Point2 g = Add(p, {-fk::TanSafe(Rad(90 - s.r() / 2)) * NotchDepth1, -s.sigma() * NotchDepth1});
  // T lies NotchDepth2 below the joined surface, reached along the strut's edge from Q: 65 at beta
  // 30 takes 130. M rises from T by the second face's length, and the outline runs P, G, M, T, Q.
  const Point2 t = Add(q, {-NotchDepth2 / std::sin(beta), 0});
  const Point2 m = Add(t, {0, s.sigma() * (2.0 / 3.0) * NotchDepth2 / std::cos(beta)});
  s.Line(p, g);
  s.Line(g, m);
  s.Line(m, t);
  s.Line(t, q);
  if (BoltDiameter > 0) s.Bolt((t.x + q.x) / 2);
  s.Depth(NotchDepth1);
  s.Heel(g, ShearLength1);
}

// Ties each kind to the constructor that reads its fields. Swapping the two would misread the
// stream, since the single notch has one byte more.
void RegisterNotchJointKinds(JointKindReaders& kinds) {
  kinds.Register(kJointNotchSingle, [](std::uint8_t kind, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
    return std::make_unique<TPolaczWrab1>(kind, in);
  });
  kinds.Register(kJointNotchDouble, [](std::uint8_t kind, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
    return std::make_unique<TPolaczWrab2>(kind, in);
  });
}

}  // namespace timbdesold
