/*
 * Chooses the positions along a bar where sections are checked and computes the forces and
 * reinforcement areas at any one of them. SectionForcesAt is the main path: member forces go into
 * the caller's state, point forces follow from the shears just stored, eccentricities then adjust
 * the design moments, and the bar totals come last because those moments decide which side a bar
 * counts on. The slenderness fields of the state are read, not set, so they must be filled
 * beforehand. The pack and unpack pairs stand apart and only convert result blocks to and from
 * fixed byte layouts.
 */
#include "rcdesign/checks/member/member_forces.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/bar_groups.h"

namespace rcdesign {

namespace fm = framecalc::model;
namespace fk = framecalc::kernel;

namespace {

constexpr int kFewestDesignSections = 5;
constexpr int kMostDesignSections = 51;

// Eccentricity (m) that stands for an infinite one when there is no axial force.
constexpr double kNoAxialEccentricity = 100;

// Shifting the bits out fixes the byte order whatever the machine: 1.0 is 0x3FF0000000000000, so
// out[6] becomes 0xF0, out[7] 0x3F and the rest 0. The caller must provide room for 8 bytes.
void PutReal(std::uint8_t* out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double GetReal(const std::uint8_t* in) {
  std::uint64_t bits = 0;
  // The cast must come before the shift, which reaches 56 bits, more than a 32-bit int can take.
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

}  // namespace

double RoundToDisplay(double value, int decimals) {
  return fk::TextToFloat(fk::FloatToText(12, decimals, value));
}

void ReadAxialRange(MemberContext& member) {
  // A non-finite extreme becomes 0 before it can reach the text conversion.
  const auto rounded = [&member](double value) {
    return std::isfinite(value) ? RoundToDisplay(value, member.DisplayDecimals) : 0.0;
  };
  MemberData& data = member.Design.Member;
  data.AxialMin = rounded(fm::BarMinOf(member.Design.TaskTables(), fm::BarAxialAt, member.Bar).Value);
  data.AxialMax = rounded(fm::BarMaxOf(member.Design.TaskTables(), fm::BarAxialAt, member.Bar).Value);
}

bool LoadGroupActive(const MemberContext& member, char letter) {
  return fm::GroupSetHas(member.Design.ActiveLoadSet.Id1, letter);
}

// A stored 9 gives 1/10 and is braced; a stored 4 gives 0.2 and is not.
bool IsBracedPlane(double storedSwayFactor) { return 1 / (storedSwayFactor + 1) <= 0.1; }

// For a bar at 0 degrees, a load at 0 gives sin 90 = 1, wholly across the bar, and a load at 90
// gives sin 180 = 0, wholly along it.
double TransverseShare(double loadAngle, double barAngle) {
  return std::sin((loadAngle + 90 - barAngle) * fk::kDegToRad);
}

// --- design sections ---

void AddDesignSection(TPCollection& sections, int kind, double position) {
  if (FloatSign(position) < 0 || FloatSign(position - 1) > 0) return;
  // Kind is compared as well as position, so both faces of a jump can stand at one place.
  for (const auto& s : sections) {
    if (s->Kind == kind && FloatSign(s->Position - position) == 0) return;
  }
  sections.Add(std::make_unique<TPrzekWym>(static_cast<std::int8_t>(kind), position));
}

// Shares the steps of the clear span among the segments by their length. With length 6, both
// support edges 0.2 and count 11, a segment 0..3 is cut to 0.2..3 and gets 2.8 * 10 / 5.6 = 5
// steps of 0.56. Each segment rounds on its own, so the total can differ from count.
void BuildDesignSections(MemberContext& member) {
  TPCollection& list = member.Design.DesignSections;
  list.Clear();
  const fm::TPretRec& bar = member.Design.TaskBar(member.Bar);
  const double length = bar.Length;
  const double s1 = member.Record.SupportEdgeA;
  const double s2 = member.Record.SupportEdgeB;
  const double span = length - s1 - s2;
  const int count = std::clamp(member.Design.Options.DesignSectionCount, kFewestDesignSections, kMostDesignSections);
  const int decimals = member.DisplayDecimals;
  // Sections in the first half look right and the others left, so those at the support edges take
  // their values from inside the span.
  const auto sideOf = [&](double x) { return x < 0.5 * length ? -1 : 1; };

  for (std::size_t k = 0; k < bar.Segments.size(); ++k) {
    const double a = bar.Segments[k].XFrom;
    const double b = bar.Segments[k].XTo;
    if (b <= s1 || a >= length - s2) continue;
    const double x1 = std::max(a, s1);
    const double x2 = std::min(b, length - s2);
    // A span of no length (supports that meet) has one step.
    int n = span > 0 ? static_cast<int>(designkernel::RoundHalfEven((x2 - x1) * (count - 1) / span)) : 1;
    // A segment too short to earn a step still gets one, which also keeps the division below
    // valid.
    n = std::max(n, 1);
    const double step = (x2 - x1) / n;
    double x = x1;
    const int side = sideOf(x);
    AddDesignSection(list, side, x / length);
    // Where a segment begins, a force may jump. The second face gets its own section only if the
    // axial force or moment differs as displayed; when both differ, AddDesignSection drops the
    // repeat.
    if (k > 0) {
      for (fm::TBarResultFunction fn : {fm::BarAxialAt, fm::BarMomentAt}) {
        const double other = RoundToDisplay(fm::BarValueAt(member.Design.TaskTables(), fn, member.Bar, -side, x1), decimals);
        const double own = RoundToDisplay(fm::BarValueAt(member.Design.TaskTables(), fn, member.Bar, side, x1), decimals);
        if (FloatSign(other - own) != 0) AddDesignSection(list, -side, x1 / length);
      }
    }
    // Stops one step short of x2: that point is the next segment's start, or the closing section
    // added after the loop.
    for (int i = 1; i <= n - 1; ++i) {
      x += step;
      AddDesignSection(list, sideOf(x), x / length);
    }
  }
  AddDesignSection(list, 1, (length - s2) / length);
}

// --- forces at a position ---

double PerpendicularMomentAt(const ZelbetRecord& record, double length, double x) {
  const double q = record.LoadQ;
  // c is the start shear that brings the moment to MomentB at x = length. With zero end moments, q
  // = 10 and length 4, c is 20 and the moment at x = 2 is -20 + 40 = 20, before the factor. The
  // length must not be 0.
  const double c = (q * length * length / 2 + record.MomentB - record.MomentA) / length;
  return (record.MomentA - q * x * x / 2 + c * x) * record.LoadQFactor;
}

double PerpendicularShearAt(const ZelbetRecord& record, double length, double x) {
  const double q = record.LoadQ;
  const double c = (q * length * length / 2 + record.MomentB - record.MomentA) / length;
  // The derivative of the moment above, so c has to be the same in both.
  return (c - q * x) * record.LoadQFactor;
}

void PointForcesAt(const MemberContext& member, const framecalc::sections::TPrzekroj& section, SectionStateRec& state,
                   double x) {
  const fm::TPretRec& bar = member.Design.TaskBar(member.Bar);
  double p1 = 0;
  double p2 = 0;
  bool positive = true;
  // At a bar end the support reaction is the starting candidate, with the shear's sign turned at
  // the far end: ForceV1 = -30 there starts p1 at 30. Elsewhere both start at 0.
  if (FloatSign(x) == 0) {
    p1 = state.ForceV1;
    p2 = state.ForceV2;
    positive = state.ForceV1 < 0;
  } else if (FloatSign(x - bar.Length) == 0) {
    p1 = -state.ForceV1;
    p2 = -state.ForceV2;
    positive = state.ForceV1 > 0;
  }
  const double barAngle = fk::AngleDeg(bar.CosA, bar.SinA);
  const double alpha = section.Alfa * fk::kDegToRad;
  for (const fm::TObcPretaRec& load : bar.Loads) {
    if (load.Kind != fm::kLoadForce || FloatSign(load.Ao - x) != 0) continue;
    if (!(load.P1 > 0) || !LoadGroupActive(member, load.Group)) continue;
    const double f = TransverseShare(load.Angle, barAngle) * load.P1;
    const double f1 = std::cos(alpha) * f;
    // Loads at one position are not summed: the largest component wins, separately for each axis,
    // and only the first axis records a direction.
    if (std::abs(f1) > p1) {
      p1 = std::abs(f1);
      positive = f1 > 0;
    }
    const double f2 = std::abs(std::sin(alpha) * f);
    if (f2 > p2) p2 = f2;
  }
  state.PointForce1 = p1;
  state.PointForce2 = p2;
  state.PointForceSign = positive ? 1 : 0;
}

void PerpendicularForcesAt(const MemberContext& member, int side, const framecalc::sections::TPrzekroj& section,
                           SectionStateRec& state, double x) {
  state.ForceN = fm::BarValueAt(member.Design.TaskTables(), fm::BarAxialAt, member.Bar, side, x);
  const double m = fm::BarValueAt(member.Design.TaskTables(), fm::BarMomentAt, member.Bar, side, x);
  const double v = fm::BarValueAt(member.Design.TaskTables(), fm::BarShearAt, member.Bar, side, x);
  state.ForceM1 = -m;
  state.ForceV1 = v;
  const double length = member.Design.TaskBar(member.Bar).Length;
  state.ForceM2 = PerpendicularMomentAt(member.Record, length, x);
  state.ForceV2 = PerpendicularShearAt(member.Record, length, x);
  // Must come last, since it reads ForceV1 and ForceV2 set above.
  PointForcesAt(member, section, state, x);
}

int AccidentalDirection(int awayFromCentroid, double length, double x, double shear) {
  if (awayFromCentroid != 0) return awayFromCentroid;
  // Before mid-span the shear's sign is kept, past it reversed: length 6, x = 1 and shear -5 give
  // -1. At mid-span or with no shear the result is 1.
  const int towardMidSpan = FloatSign((length / 2 - x) * shear);
  return towardMidSpan != 0 ? towardMidSpan : 1;
}

void SectionForcesAt(MemberContext& member, int kind, const framecalc::sections::TPrzekroj& section, double x,
                     const TZCollection& bars, SectionStateRec& state) {
  if (member.ForcesFromResults) PerpendicularForcesAt(member, kind, section, state, x);
  state.EccKind = 4;
  double e1 = kNoAxialEccentricity * FloatSign(state.ForceM1);
  double e2 = -kNoAxialEccentricity * FloatSign(state.ForceM2);
  // Rounding with three extra decimals turns numerical noise into a true 0, so the eccentricities
  // are not divided by it.
  state.ForceN = RoundToDisplay(state.ForceN, member.DisplayDecimals + 3);
  if (FloatSign(state.ForceN) != 0) {
    e1 = state.ForceM1 / state.ForceN;
    e2 = -state.ForceM2 / state.ForceN;
  }
  state.Mx = state.ForceM1 * 1e6;
  state.My = state.ForceM2 * 1e6;
  state.N = state.ForceN * 1000;
  // The elastic start plane of the concrete alone: in the section's own
  // centroidal axes the bars are what moves the centroid, so without them
  // it stays at the origin.
  state.Centroid = {0, 0};

  // Coarser than the rounding above: with 3 decimals, a force of 0.0004 is kept there but counts
  // as 0 here, and the first-order moments stand.
  if (state.Compressed != 0 && FloatSign(RoundToDisplay(state.ForceN, member.DisplayDecimals)) != 0) {
    const double length = member.Design.TaskBar(member.Bar).Length;
    const bool atEnd = FloatSign(x / length) == 0 || FloatSign(x / length - 1) == 0;
    const ZelbetRecord& record = member.Record;
    double eta1 = state.Eta1;
    // Magnification is dropped for a plane that is not slender and at the ends of a braced one.
    if (state.Slender1 == 0 || (atEnd && IsBracedPlane(record.SwayFactorIn))) eta1 = 1;
    double eta2 = state.Eta2;
    if (state.Slender2 == 0 || record.SlendernessOutOfPlane == 0 || (atEnd && IsBracedPlane(record.SwayFactorOut))) {
      eta2 = 1;
    }
    if (state.ForceN < 0) {
      // With the centroid at the origin, the direction comes from the shear here.
      const int d1 = AccidentalDirection(-FloatSign(state.Centroid.y), length, x, state.ForceV1);
      const int d2 = AccidentalDirection(FloatSign(state.Centroid.x), length, x, state.ForceV2);
      const double ea1 = record.AddEccentricityY;
      const double ea2 = record.AddEccentricityX;
      // The accidental part is added away from zero, then magnified. N = -500 and M1 = 50 give e1
      // = -0.1; with ea1 = 0.02 and eta1 = 1.2 it becomes -0.144, so Mx rises from 50e6 to 72e6.
      e1 = FloatSign(e1) != 0 ? (FloatSign(e1) * ea1 + e1) * eta1 : ea1 * d1 * eta1;
      e2 = FloatSign(e2) != 0 ? (FloatSign(e2) * ea2 + e2) * eta2 : ea2 * d2 * eta2;
    }
    // Only the solver inputs change; ForceM1 and ForceM2 keep their first-order values.
    state.Mx = 1e6 * state.ForceN * e1;
    state.My = -1e6 * state.ForceN * e2;
    state.N = 1000 * state.ForceN;
  }
  SectionBarTotals(bars, state);
}

void SectionBarTotals(const TZCollection& bars, SectionStateRec& state) {
  state.SumAsY2 = 0;
  state.SumAsX2 = 0;
  state.As2 = 0;
  state.As1 = 0;
  state.AsInclined = 0;
  const double moment = std::sqrt(state.Mx * state.Mx + state.My * state.My);
  Point2 u{0, 1};
  // With no moment D stays 0, so every present bar falls to As1.
  double d = 0;
  if (FloatSign(moment) > 0) {
    // Without axial force a small negative value stands in, so the direction can still be formed.
    // Its size vanishes when u is normalised.
    d = FloatSign(state.N) != 0 ? state.N : -moment / 100000;
    u = {-state.My / d, state.Mx / d};
    const double norm = std::hypot(u.x, u.y);
    u = {u.x / norm, u.y / norm};
  }
  for (const auto& bar : bars) {
    // The circle's area divided by 100, so diameters in mm give cm²: 20 gives 3.14. The centres
    // are divided by 10 below to match.
    const double area = fk::kPi * bar->Diameter * bar->Diameter / 400;
    // Inclined bars are taken out before Present is looked at and add nothing to the second
    // moments.
    if (bar->Part == 3 || bar->Part == 5) {
      state.AsInclined += area;
      continue;
    }
    if (bar->Present == 0) continue;
    // Multiplying by the sign of d cancels the one inside u, so the moment alone decides. Mx > 0
    // with My = 0 puts a bar at positive y in As1 and one at negative y in As2; a bar on the axis
    // goes to As1.
    const int side = FloatSign(u.x * bar->Centre.x + u.y * bar->Centre.y) * FloatSign(d);
    if (side < 0) {
      state.As2 += area;
    } else {
      state.As1 += area;
    }
    state.SumAsY2 += area * (bar->Centre.y / 10) * (bar->Centre.y / 10);
    state.SumAsX2 += area * (bar->Centre.x / 10) * (bar->Centre.x / 10);
  }
}

// --- block records ---

std::array<std::uint8_t, kCapacityResultSize> PackCapacityResult(const CapacityResultBlock& block) {
  using o = CapacityResultOffsets;
  std::array<std::uint8_t, kCapacityResultSize> out{};
  PutReal(&out[o::kLambda], block.Lambda);
  PutReal(&out[o::kMinusM], block.MinusM);
  PutReal(&out[o::kN], block.N);
  PutReal(&out[o::kPlaneC], block.Plane.C);
  PutReal(&out[o::kPlaneA], block.Plane.A);
  PutReal(&out[o::kPlaneB], block.Plane.B);
  // The single byte follows six reals, 6 * 8 = 48, which makes the record 49 bytes.
  out[o::kEccKind] = block.EccKind;
  return out;
}

CapacityResultBlock UnpackCapacityResult(const std::array<std::uint8_t, kCapacityResultSize>& bytes) {
  using o = CapacityResultOffsets;
  CapacityResultBlock block;
  block.Lambda = GetReal(&bytes[o::kLambda]);
  block.MinusM = GetReal(&bytes[o::kMinusM]);
  block.N = GetReal(&bytes[o::kN]);
  // Filled by position, so the order C, A, B matters here, unlike the named writes when packing.
  block.Plane = {GetReal(&bytes[o::kPlaneC]), GetReal(&bytes[o::kPlaneA]), GetReal(&bytes[o::kPlaneB])};
  block.EccKind = bytes[o::kEccKind];
  return block;
}

// Here the plane comes first and Lambda after it, unlike the capacity record, so the two layouts
// are not interchangeable. Ten reals and one byte make 81.
std::array<std::uint8_t, kRequiredResultSize> PackRequiredResult(const RequiredResultBlock& block) {
  using o = RequiredResultOffsets;
  std::array<std::uint8_t, kRequiredResultSize> out{};
  PutReal(&out[o::kPlaneC], block.Plane.C);
  PutReal(&out[o::kPlaneA], block.Plane.A);
  PutReal(&out[o::kPlaneB], block.Plane.B);
  PutReal(&out[o::kLambda], block.Lambda);
  PutReal(&out[o::kRawAs1], block.RawAs1);
  PutReal(&out[o::kRawAs2], block.RawAs2);
  PutReal(&out[o::kAs1], block.As1);
  PutReal(&out[o::kAs2], block.As2);
  PutReal(&out[o::kProvidedAs1], block.ProvidedAs1);
  PutReal(&out[o::kProvidedAs2], block.ProvidedAs2);
  out[o::kEccKind] = block.EccKind;
  return out;
}

RequiredResultBlock UnpackRequiredResult(const std::array<std::uint8_t, kRequiredResultSize>& bytes) {
  using o = RequiredResultOffsets;
  RequiredResultBlock block;
  block.Plane = {GetReal(&bytes[o::kPlaneC]), GetReal(&bytes[o::kPlaneA]), GetReal(&bytes[o::kPlaneB])};
  block.Lambda = GetReal(&bytes[o::kLambda]);
  block.RawAs1 = GetReal(&bytes[o::kRawAs1]);
  block.RawAs2 = GetReal(&bytes[o::kRawAs2]);
  block.As1 = GetReal(&bytes[o::kAs1]);
  block.As2 = GetReal(&bytes[o::kAs2]);
  block.ProvidedAs1 = GetReal(&bytes[o::kProvidedAs1]);
  block.ProvidedAs2 = GetReal(&bytes[o::kProvidedAs2]);
  block.EccKind = bytes[o::kEccKind];
  return block;
}

}  // namespace rcdesign
