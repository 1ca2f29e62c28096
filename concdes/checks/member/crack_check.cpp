/*
 * Computes crack widths at one position of a member and searches along the member for the widest.
 * CrackWidthSearch drives one reused station through ComputeCracks, which swaps in the long-term
 * result set, reads forces and bars, and fills the station step by step. Bar sums and covers come
 * first, then the transformed section, the cracking forces, the least-reinforcement condition, and
 * the perpendicular and inclined widths. Each step reads fields left by earlier ones, so their
 * order matters. The inclined part also writes into the shear check's segments, and messages
 * collect in ServiceCheck.
 */
#include "concdes/checks/member/crack_check.h"

#include <algorithm>
#include <cmath>

#include "concdes/checks/shear/shear_zones.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/section/cracked_state.h"
#include "rcdesign/checks/section/section_state.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace fk = framecalc::kernel;
namespace rc = rcdesign;

namespace fm = framecalc::model;

namespace {

// σs,lim by diameter; 0 marks a diameter the column leaves out.
constexpr std::array<int, 17> kLimitDiameters{4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 25, 28, 32, 36, 40};
constexpr std::array<double, 17> kLimitWide{0,     450, 400, 360, 320, 280, 260, 240, 220,
                                            217.5, 215, 205, 200, 180, 160, 160, 160};  // wlim 0.3 mm
constexpr std::array<double, 17> kLimitNarrow{400,   360, 320, 280, 260, 240, 220, 200, 180,
                                              177.5, 175, 165, 160, 160, 160, 160, 160};  // wlim 0.2 mm
// Used as a divisor, this makes the required steel area enormous, so a diameter without a limit
// fails the condition wherever there is a tension area: 0.066 / 0.0001 gives 660 m².
constexpr double kMissingLimit = 0.0001;

double CrackBarLength(const rc::MemberContext& member) { return member.Design.TaskBar(member.Bar).Length; }

// Area of a tension zone of depth t in a web bw with a flange b × hf at its face.
double FlangedArea(double t, double b, double hf, double bw) { return t <= hf ? t * b : hf * b + (t - hf) * bw; }

// The shear segment that holds x on a side.
TOdcinekSc* SegmentAt(ShearCheck* shear, double x, int side) {
  if (shear == nullptr || !shear->Segments) return nullptr;
  for (const auto& seg : *shear->Segments) {
    // Inside a segment the side is ignored; on a boundary it decides. With segments 0 to 2 and 2
    // to 4, x = 2 gives the second for side -1 and the first for side +1. With side 0 a boundary
    // matches nothing.
    if ((fk::FloatSign(x - seg->Xa) > 0 && fk::FloatSign(x - seg->Xb) < 0) || (fk::FloatSign(x - seg->Xa) == 0 && side == -1) ||
        (fk::FloatSign(x - seg->Xb) == 0 && side == 1)) {
      return seg.get();
    }
  }
  return nullptr;
}

// Adds up the shear reinforcement ratios of the segment holding the station and turns them, with
// the mean shear stress, into a crack width in mm. Needs V, H, Bw and A1 already set on the
// station.
void InclinedCracks(TPrzekRs& s, rc::MemberContext& member, ServiceCheck& check, double es, double fck) {
  rc::DesignContext& context = member.Design;
  const rc::ZelbetRecord& record = member.Record;
  context.ZoneSegments.clear();
  context.ZoneSegments2.clear();
  context.OutlineSegments.clear();
  s.WkIncl = 0;
  s.Inclined = 0;
  TOdcinekSc* found = SegmentAt(check.Shear, s.X, s.Kind);
  // Inclined stays 0 unless the segment is of Kind 2, so the search can tell such a station from
  // one that was evaluated.
  if (found == nullptr || found->Kind != 2) return;
  TOdcinekSc& seg = *found;
  s.Inclined = 1;
  // The segment belongs to the shear check, so these values are overwritten there too. Clearing
  // them keeps results of an earlier station from surviving when there are no stirrups or bends.
  seg.AswPerp = seg.AswIncl = seg.Asw2 = 0;
  s.RhoW1 = s.RhoW2 = s.RhoW3 = 0;
  s.Phib = 0;
  const SegmentReinforcement r = SegmentShearReinforcement(member, seg.Zone, seg.Bends);
  if (seg.Zone != nullptr) {
    const double spacing = seg.Zone->Spacing;
    const double alpha = seg.Zone->StirrupAngle * framecalc::kernel::kDegToRad;
    seg.AswIncl = r.AswIncl;
    seg.AswPerp = r.AswPerp;
    if (spacing > 0) {
      // The steel area is spread over the web area between stirrups measured across their
      // direction, hence the division by the sine of the angle.
      if (r.AswIncl > 0) s.RhoW2 = r.AswIncl / s.Bw / spacing / std::sin(alpha);
      if (r.AswPerp > 0) s.RhoW1 = r.AswPerp / s.Bw / spacing;
    }
  }
  if (seg.Bends != nullptr) {
    double diameters = 0;
    int bars = 0;
    for (const BendPlane& p : seg.Bends->Planes) {
      diameters += p.DiameterSum;
      bars += p.Bars;
    }
    // Mean diameter over the bars of all bend planes. It stays 0 without bars, which later keeps
    // the bend term out of the sum instead of dividing by zero.
    if (bars > 0) s.Phib = diameters / bars;
    seg.Asw2 = r.Asw2;
    seg.S2 = r.S2;
    if (fk::FloatSign(r.S2) != 0) {
      s.RhoW3 = r.Asw2 / s.Bw / r.S2 / std::sin(seg.Bends->MeanAngle * framecalc::kernel::kDegToRad);
    }
  }
  // kN/m² to MPa: V = 150 kN, Bw = 0.3 m and a depth H - A1 of 0.5 m give 1.0 MPa.
  s.Tau = std::fabs(s.V) / s.Bw / (s.H - s.A1) * 0.001;
  s.Eta1 = record.StirrupSteelIndex < 5 ? 1.0 : 0.7;
  s.Eta2 = record.SteelIndex < 5 ? 1.0 : 0.7;
  const double ds = rc::StirrupDiameters[record.StirrupDiameterIndex] / 1000;
  // Each ratio is divided by its bond factor and its diameter in metres. For 8 mm stirrups with
  // factor 0.7 and ratio 0.003 this is 0.003 / 0.0056 = 0.536, so Lambda becomes 0.622 m.
  double c = s.RhoW1 / (s.Eta1 * ds) + s.RhoW2 / (s.Eta1 * ds);
  if (s.Phib != 0) c += s.RhoW3 / (s.Eta2 * s.Phib / 1000);
  const double rho = s.RhoW1 + s.RhoW2 + s.RhoW3;
  // A segment without any shear reinforcement has no width to give.
  if (!(c > 0) || !(rho > 0)) return;
  s.Lambda = 1 / (3 * c);
  // The factor 1000 turns metres into mm. With Tau 1.0, Lambda 0.622, rho 0.003, es 200000 and fck
  // 20 the width is about 0.21 mm.
  s.WkIncl = 4 * s.Tau * s.Tau * s.Lambda / rho / es / fck * 1000;
}

}  // namespace

// The previous task is saved before the swap, so nested uses unwind correctly as long as they end
// in reverse order.
ResultSetInUse::ResultSetInUse(rc::DesignContext& context, fm::TModelTables* set)
    : context_(context), previous_(context.Task) {
  if (set != nullptr) context_.Task = set;
}

ResultSetInUse::~ResultSetInUse() { context_.Task = previous_; }

// Chains onto whatever callback is already there, running it first. The check is captured by
// reference, so it must outlive every later call of the context's callback.
void RegisterServiceCheck(rc::DesignContext& context, ServiceCheck& check) {
  std::function<void()> before = context.FreeMemberCheckLists;
  context.FreeMemberCheckLists = [before, &check]() {
    if (before) before();
    check.Stations.reset();
    check.StationNumbers.Clear();
  };
}

// Only exact diameters match, nothing is interpolated: 16 mm gives 240 for index 2 and 200 for
// index 1, while 13 mm gives the missing-limit value, as does 4 mm for index 2.
double SteelStressLimit(int diameter, int crackLimitIndex) {
  if (crackLimitIndex != 1 && crackLimitIndex != 2) return 1000;
  const auto* at = std::find(kLimitDiameters.begin(), kLimitDiameters.end(), diameter);
  if (at == kLimitDiameters.end()) return kMissingLimit;
  const auto i = static_cast<std::size_t>(at - kLimitDiameters.begin());
  const double v = crackLimitIndex == 2 ? kLimitWide[i] : kLimitNarrow[i];
  return v == 0 ? kMissingLimit : v;
}

void WriteCrackCoefficients(const rc::ZelbetRecord& record, rc::SectionStateRec& state) {
  const bool low = record.SteelIndex < 5;
  state.CrackK1 = low ? 1.6 : 0.8;
  state.CrackBeta1 = low ? 0.5 : 1.0;
  state.CrackBeta2 = 0.5;
}

// Ordinates run upwards from the centroid, so Sb comes out negative and St positive. A bar exactly
// on the axis belongs to neither side and adds nothing.
StationBarSums SumStationBars(TPrzekRs& s, const rc::TZCollection& bars) {
  StationBarSums sums;
  s.AsTop = s.AsBottom = 0;
  s.NTop = s.NBottom = 0;
  s.PhiMaxBottom = s.PhiMaxTop = 0;
  // A start value above real diameters lets the first bar replace it; a side without bars keeps
  // 10000.
  s.PhiMinBottom = s.PhiMinTop = 10000;
  for (const auto& b : bars) {
    if (!rc::BarTakesPart(*b)) continue;
    const double d = std::fabs(b->Diameter);
    const double area = framecalc::kernel::kPi * (d / 2000) * (d / 2000);
    const double y = b->Centre.y / 1000;
    if (y < 0) {
      s.AsBottom += area;
      ++s.NBottom;
      sums.Sb += area * y;
      s.PhiMaxBottom = std::max(s.PhiMaxBottom, d / 1000);
      s.PhiMinBottom = std::min(s.PhiMinBottom, d / 1000);
    } else if (y > 0) {
      s.AsTop += area;
      ++s.NTop;
      sums.St += area * y;
      s.PhiMaxTop = std::max(s.PhiMaxTop, d / 1000);
      s.PhiMinTop = std::min(s.PhiMinTop, d / 1000);
    }
    sums.Iss += area * y * y;
  }
  return sums;
}

// Replaces steel by alpha times its area of concrete. The caller must rule out a section without
// bars, since the steel area is a divisor, and must have oriented the sums so that positive points
// to the compressed edge.
TransformedSection TransformedSectionOf(const TPrzekRs& s, const StationBarSums& sums, double alpha, double yc,
                                        double ac, double ic) {
  TransformedSection t;
  const double as = s.AsTop + s.AsBottom;
  const double st = sums.St + sums.Sb;
  const double ys = st / as;
  const double ibs = sums.Iss - ys * ys * as;
  // Shift of the centroid caused by the bars; the uncracked moment of inertia is then built about
  // the shifted axis by the parallel-axis rule.
  const double y0 = st / (as + ac / alpha);
  t.JI = y0 * y0 * ac + ic + alpha * ibs + (y0 - ys) * (y0 - ys) * alpha * as;
  t.XI = yc - y0;
  const double b = (s.Bc - s.Bw) * s.Hfc + alpha * as;
  // Discriminant of the quadratic that sets the first moments of the compressed concrete and the
  // transformed bars about the neutral axis to zero. The overhanging flange is taken at its full
  // depth.
  const double d = b * b - 2 * s.Bw * (alpha * st - alpha * as * yc - s.Hfc * s.Hfc * (s.Bc - s.Bw) / 2);
  // Without a real root the depth falls back to half the flange and the cracked stiffness to 0,
  // avoiding the square root of a negative number.
  if (d < 0) {
    t.XII = s.Hfc / 2;
    t.JII = 0;
    return t;
  }
  t.XII = (std::sqrt(d) - b) / s.Bw;
  const double web = s.Hfc * (s.Hfc * s.Hfc / 12 + (t.XII - s.Hfc / 2) * (t.XII - s.Hfc / 2));
  t.JII = s.Bw * t.XII * t.XII * t.XII / 3 + (s.Bc - s.Bw) * web + alpha * ibs +
          alpha * as * (t.XII - yc + ys) * (t.XII - yc + ys);
  return t;
}

namespace {

// The station's edges from the section's centroid (mm) and the tension
// side by the moment's sign.
struct StationEdges {
  // Signed ordinates: a 500 mm deep rectangle has 250 at the top and -250 at the bottom, and a
  // negative moment makes the top the tension edge.
  double YTop = 0;
  double YBottom = 0;
  double YTension = 0;
  double YOther = 0;
};

// The covers of the bars' centroids on either side and, for a negative
// moment, the bar sums turned over; returns the distance (m) from the
// centroid to the compressed edge.
double StationCovers(TPrzekRs& s, StationBarSums& sums, const StationEdges& edges, int sign) {
  // The covers must be taken before the sums are swapped. Swapping and negating mirrors the
  // section, so later formulas always see the compressed edge on the positive side; AsTop and
  // AsBottom stay as they are.
  if (sign < 0) {
    s.A2 = s.AsBottom > 0 ? sums.Sb / s.AsBottom - edges.YBottom / 1000 : 0;
    s.A1 = s.AsTop > 0 ? edges.YTop / 1000 - sums.St / s.AsTop : 0;
    std::swap(sums.Sb, sums.St);
    sums.Sb = -sums.Sb;
    sums.St = -sums.St;
    return std::fabs(edges.YBottom) / 1000;
  }
  s.A1 = s.AsBottom > 0 ? sums.Sb / s.AsBottom - edges.YBottom / 1000 : 0;
  s.A2 = s.AsTop > 0 ? edges.YTop / 1000 - sums.St / s.AsTop : 0;
  return edges.YTop / 1000;
}

// The cracking moment and force by the mean tensile strength, the
// eccentricity, and whether the station cracks.
void CrackingForces(TPrzekRs& s, const rc::ZelbetRecord& record, const framecalc::sections::TPrzekroj& section,
                    const StationEdges& edges, double fctm) {
  // Jx in cm⁴ over an edge in mm needs 1e-5 to give m³: 312500 / 250 becomes 0.0125 m³, and fctm =
  // 2.2 MPa then gives Mcr = 27.5 kNm.
  s.W1 = std::fabs(section.Jx / edges.YTension * 1e-5);
  s.W2 = std::fabs(section.Jx / edges.YOther * 1e-5);
  s.Mcr = fctm * s.W1 * 1000;
  // Stands for "cannot crack": it remains when a compressive force acts so near the centroid that
  // the tension edge gets no tension.
  s.Ncr = 1e20;
  const int axial = fk::FloatSign(s.N);
  if (axial == 0) {
    s.E = 1e20;
  } else if (axial > 0) {
    s.E = std::fabs(s.M / s.N);
    s.Ncr = fctm / (s.E / s.W1 + 1 / s.Ac) * 1000;
  } else {
    s.E = std::fabs(s.M / s.N) + record.AddEccentricityY;
    if (s.E / s.W1 - 1 / s.Ac > 0) s.Ncr = -fctm / (s.E / s.W1 - 1 / s.Ac) * 1000;
  }
  // With an axial force the decision rests on N alone, the moment entering through the
  // eccentricity; only without one are the moments compared.
  s.Cracked = axial != 0 ? fk::FloatSign(std::fabs(s.N) - std::fabs(s.Ncr)) > 0 : fk::FloatSign(std::fabs(s.M) - s.Mcr) > 0;
}

// Condition (111): the least tension reinforcement; too little sets the
// check's status.
void CheckLeastTensionBars(TPrzekRs& s, rc::MemberContext& member, ServiceCheck& check, const StationEdges& edges,
                           double ic, double fctm, int sign) {
  const rc::ZelbetRecord& record = member.Record;
  const int axial = fk::FloatSign(s.N);
  s.Kc = sign == 0 ? 1.0 : 0.4;
  s.K = 1.0;
  const double wTop = ic / (edges.YTop / 1000);
  const double wBottom = ic / (edges.YBottom / 1000);
  const double sigmaTop = s.N / s.Ac - s.M / wTop;
  const double sigmaBottom = s.N / s.Ac - s.M / wBottom;
  if (sign == 0) {
    s.Act = axial == 0 ? 0 : s.Ac;
  } else {
    const double r = sign > 0 ? sigmaTop / sigmaBottom : sigmaBottom / sigmaTop;
    // Depth of the tension zone from the linear stress line. Equal and opposite edge stresses give
    // r = -1 and half of H; a section wholly in tension has r between 0 and 1, giving at least H
    // and so the full area.
    const double xt = std::fabs(s.H / (1 - r));
    if (xt >= s.H) {
      s.Act = s.Ac;
    } else if (xt <= s.Hft) {
      s.Act = xt * s.Bt;
    } else if (xt <= s.H - s.Hfc) {
      s.Act = xt * s.Bw + s.Hft * (s.Bt - s.Bw);
    } else {
      s.Act = s.Ac - (s.H - xt) * s.Bc;
    }
  }
  s.SigmaSLim = 1000;
  const double phiMax = sign > 0 ? s.PhiMaxBottom : (sign < 0 ? s.PhiMaxTop : std::max(s.PhiMaxBottom, s.PhiMaxTop));
  // Rounding is needed because the limit table is searched for an exact whole number of
  // millimetres.
  const int phi = static_cast<int>(std::nearbyint(phiMax * 1000));
  if (record.CrackLimitIndex == 1 || record.CrackLimitIndex == 2) {
    s.SigmaSLim = SteelStressLimit(phi, record.CrackLimitIndex);
  }
  s.SigmaSLim = std::min(s.SigmaSLim, rc::MainSteelFyk(record, member.Design));
  // Example: fctm 2.2, Kc 0.4, Act 0.075 m² and a limit of 280 MPa require 0.000236 m², about 2.4
  // cm².
  s.AsMin = fctm * s.Kc * s.K * s.Act / s.SigmaSLim;
  double asT = sign < 0 ? s.AsTop : s.AsBottom;
  // When both edges are in tension, the bars of both faces count.
  if (std::min(sigmaTop, sigmaBottom) > 0) asT = s.AsTop + s.AsBottom;
  if (fk::FloatSign(asT - s.AsMin) < 0) check.SetStatus(kMsgTooLittleTensionBars);
}

// The width of the perpendicular cracks at a cracked station: the
// effective tension area and its bars, the crack spacing and the mean
// steel strain.
void PerpendicularCrackWidth(TPrzekRs& s, rc::MemberContext& member, ServiceCheck& check, const StationEdges& edges,
                             int sign, bool smallEccentricity) {
  const rc::ZelbetRecord& record = member.Record;
  rc::SectionStateRec& state = member.State;
  const int axial = fk::FloatSign(s.N);
  s.Sigma1 = (s.N / s.Ac - s.M / s.W1) * 0.001;
  s.Sigma2 = (s.N / s.Ac + s.M / s.W2) * 0.001;
  if (axial == 0) {
    s.K2 = 0.5;
  } else if (axial > 0) {
    s.K2 = s.E / s.W1 - 1 / s.Ac < 0 ? (s.Sigma1 + s.Sigma2) / (2 * std::max(s.Sigma1, s.Sigma2)) : 0.5;
  } else {
    s.K2 = smallEccentricity ? 0 : 0.5;
  }
  double hEff1 = 0, hEff2 = 0;
  // Both edges are in tension here, so each face gets its own effective zone; otherwise hEff2
  // stays 0 and only the tension face counts.
  if (axial > 0 && 1 / s.Ac - s.E / s.W2 >= 0) {
    hEff1 = std::min(2.5 * s.A1, s.H / 2);
    hEff2 = std::min(2.5 * s.A2, s.H / 2);
    s.ActEff = FlangedArea(hEff1, s.Bt, s.Hft, s.Bw) + FlangedArea(hEff2, s.Bc, s.Hfc, s.Bw);
  } else {
    hEff1 = std::min(2.5 * s.A1, std::fabs(edges.YTension) / 1000);
    s.ActEff = FlangedArea(hEff1, s.Bt, s.Hft, s.Bw);
    // Caps the zone at a third of the depth below the neutral axis. With A1 = 0.05, H = 0.5 and
    // XII = 0.2 in a rectangle, 0.125 m is cut to 0.1 m, and hEff1 must follow so that the bars
    // are picked from the same zone.
    if (s.ActEff > (s.H - s.XII) * s.Bw / 3) {
      s.ActEff = (s.H - s.XII) * s.Bw / 3;
      hEff1 = (s.H - s.XII) / 3;
    }
  }
  s.AsEff = 0;
  double diameters = 0;
  int count = 0;
  for (const auto& b : member.Design.SectionBars) {
    if (!rc::BarTakesPart(*b)) continue;
    const double y = b->Centre.y / 1000;
    const double fromTension = std::fabs(y - edges.YTension / 1000);
    const double fromOther = std::fabs(edges.YOther / 1000 - y);
    if (fromTension <= hEff1 || fromOther <= hEff2) {
      const double d = std::fabs(b->Diameter);
      s.AsEff += framecalc::kernel::kPi * (d / 2000) * (d / 2000);
      diameters += d / 1000;
      ++count;
    }
  }
  s.Phi = count > 0 ? diameters / count : 0;
  s.RhoR = s.ActEff != 0 ? s.AsEff / s.ActEff : 0;
  // Example: CrackK1 0.8, K2 0.5, a 16 mm mean diameter and RhoR 0.02 give 50 + 80 = 130 mm.
  // Without bars in the zone the spacing becomes practically infinite.
  s.Srm = s.RhoR > 0 ? 50 + 0.25 * state.CrackK1 * s.K2 * s.Phi * 1000 / s.RhoR : 1e10;
  double q = 0;
  if (axial != 0) {
    q = s.Ncr / s.N;
  } else if (sign != 0) {
    q = s.Mcr / s.M;
  }
  rc::ServiceSteelStrain(member, state, s.EpsS, s.X, check.StatusTextId);
  // The concrete between cracks carries part of the tension, which lowers the mean strain: beta
  // factors 1.0 and 0.5 with q = 0.8 leave 0.68 of EpsS. Squaring makes the sign of q irrelevant.
  s.EpsSm = (1 - state.CrackBeta1 * state.CrackBeta2 * q * q) * s.EpsS;
  s.Wk = record.CrackBeta * s.Srm * s.EpsSm;
}

}  // namespace

bool ComputeCracks(TPrzekRs& s, rc::MemberContext& member, ServiceCheck& check) {
  rc::DesignContext& context = member.Design;
  const rc::ZelbetRecord& record = member.Record;
  rc::SectionStateRec& state = member.State;
  const double length = CrackBarLength(member);
  check.SlabMark = false;
  s.Cracked = 0;
  s.Inclined = 0;
  // Positions beyond the support edges count as uncracked. This return leaves the old widths on
  // the station, so callers must look at Cracked and Inclined first.
  if (fk::FloatSign(s.X - record.SupportEdgeA) < 0 || fk::FloatSign(s.X - (length - record.SupportEdgeB)) > 0) return true;

  // Stays in force until the function returns, on early exits too, so the forces read below are
  // the long-term ones.
  const ResultSetInUse longTerm(context, check.Results.LongTerm);
  WriteCrackCoefficients(record, state);
  // At the bar's ends only one side exists, so the caller's side is overridden.
  if (fk::FloatSign(s.X) == 0) s.Kind = -1;
  if (fk::FloatSign(s.X - length) == 0) s.Kind = 1;

  rc::SectionSlot slot;
  rc::PrepareSectionAt(member, slot, s.X);
  if (slot.Section == nullptr) return true;
  const framecalc::sections::TPrzekroj& section = *slot.Section;
  rc::SectionForcesAt(member, 1, section, s.X, context.SectionBars, state);
  const fm::TBarForces f = fm::BarForcesAt(member.Design.TaskTables(), member.Bar, s.Kind, s.X);
  s.M = f.M;
  s.N = f.N;
  s.V = f.T;
  const int sign = fk::FloatSign(s.M);
  rc::SectionFlangeDimensions(member, s.H, s.Bw, s.Bc, s.Hft, s.Bt, s.Hfc, sign, s.X);

  StationBarSums sums = SumStationBars(s, context.SectionBars);
  StationEdges edges;
  edges.YTop = section.OrdTop * 10;  // mm
  edges.YBottom = section.OrdBottom * 10;
  edges.YTension = sign < 0 ? edges.YTop : edges.YBottom;
  edges.YOther = sign < 0 ? edges.YBottom : edges.YTop;
  const double yc = StationCovers(s, sums, edges, sign);
  const bool rectangle = !section.Profiles.empty() && section.Profiles.front()->FKsztalt == 'B';
  // Example: a rectangle 1.0 m wide and 0.2 m deep with A1 = 0.03 m is marked, since 1.0 >= 0.8
  // and 0.17 <= 0.25.
  check.SlabMark = rectangle && s.Bw >= 4 * s.H && s.H - s.A1 <= 0.25;
  // Must come before the transformed section, which divides by the steel area. False also stops
  // the search along the member.
  if (fk::FloatSign(s.AsTop + s.AsBottom) == 0) {
    check.ShowError(kMsgNoTensionBars);
    return false;
  }

  const double es = context.Es;
  const double ecm = rc::DesignConcrete(record, context).FE;
  // Creep softens the concrete under lasting load: a coefficient of 2 triples the ratio of the
  // moduli.
  const double alphaT = (1 + record.CreepCoefficient) * es / ecm;
  s.Ac = section.Area * 1e-4;
  const double ic = section.Jx * 1e-8;
  const TransformedSection t = TransformedSectionOf(s, sums, alphaT, yc, s.Ac, ic);
  s.XI = t.XI;
  s.JI = t.JI;
  s.XII = t.XII;
  s.JII = t.JII;

  const double fck = rc::ConcreteFck(record, context);
  const double fctm = rc::FctmFromFck(fck);
  CrackingForces(s, record, section, edges, fctm);

  const bool smallEccentricity = s.E / s.W1 - 1 / s.Ac <= 0;
  // A section compressed over its whole depth needs no tension bars. N is rounded as displayed, so
  // a force that shows as zero does not skip the condition.
  if (!(rc::RoundToDisplay(s.N, member.DisplayDecimals) < 0 && smallEccentricity))
    CheckLeastTensionBars(s, member, check, edges, ic, fctm, sign);

  s.Wk = 0;
  if (s.Cracked != 0) PerpendicularCrackWidth(s, member, check, edges, sign, smallEccentricity);

  InclinedCracks(s, member, check, es, fck);
  return true;
}

// Tries the support edges and then evenly spaced points of each segment. Widths are compared
// strictly, so the first of equal maxima is kept.
CrackSearchResult CrackWidthSearch(rc::MemberContext& member, ServiceCheck& check) {
  CrackSearchResult r;
  check.StatusTextId = 0;
  const rc::ZelbetRecord& record = member.Record;
  const double length = CrackBarLength(member);
  TPrzekRs s(1, 0);
  // Once a station without bars has raised its error box, the remaining positions are skipped, so
  // the box appears once; the maximum found so far is still returned.
  bool ended = false;
  const auto at = [&](double x, int side) {
    if (ended) return;
    s.X = x;
    s.Kind = side;
    if (!ComputeCracks(s, member, check)) {
      ended = true;
      return;
    }
    if (s.Cracked == 0 && s.Inclined == 0) return;
    const double w = std::fabs(std::max(s.WkIncl, s.Wk));
    if (w > r.Wmax) {
      r.Wmax = w;
      r.X = s.X;
      r.Side = s.Kind;
    }
  };
  if (record.SupportEdgeA > 0) at(record.SupportEdgeA, -1);
  if (record.SupportEdgeB > 0) at(length - record.SupportEdgeB, 1);
  const std::vector<fm::TPrzedzialRec> segments = member.Design.TaskBar(member.Bar).Segments;
  const int n = segments.size() > 1 ? 16 : 32;
  for (const fm::TPrzedzialRec& seg : segments) {
    // The first point of a segment takes the forces to its right and the others those to their
    // left, so a boundary between segments is examined from both sides. A single 6 m segment is
    // stepped by 0.1875 m.
    for (int i = 0; i <= n; ++i) at(seg.XFrom + i * (seg.XTo - seg.XFrom) / n, i == 0 ? -1 : 1);
  }
  // Stations only record the first message; showing it here gives one box for the whole sweep.
  if (check.StatusTextId != 0) check.ShowError(check.StatusTextId);
  return r;
}

}  // namespace concdes
