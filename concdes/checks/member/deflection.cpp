/*
 * Works out a concrete member's deflection by integrating curvature over stations along the bar,
 * and draws the deflected line. The calls build on each other: stations are laid out first, each
 * then gets its moments, unit-force answers and stiffnesses, and only then can a deflection be
 * asked for. The stations live in the ServiceCheck; results and chord values go into the member's
 * state, which each deflection query overwrites. The search stores the chord that later queries
 * subtract if the record asks for it.
 */
#include "concdes/checks/member/deflection.h"

#include <cmath>

#include "designprotocol/design_items.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/design_host.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/section/cracked_state.h"
#include "rcdesign/drawing/member_axis.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace fk = framecalc::kernel;
namespace rc = rcdesign;

namespace fm = framecalc::model;
namespace fd = designprotocol;

namespace {

// Requests a switching item; its answer only moves framecalc to the pass's load state.
void RequestSwitch(ServiceCheck& check, std::string_view item) {
  if (check.Host != nullptr) (void)check.Host->Request(item);
}

// The flange corrections of the short- and long-term cracked section: a
// compression zone inside the flange, or one reaching the tension flange.
void CorrectForFlanges(const TPrzekRs& s, const StationBarSums& sums, double alpha, double yc, TransformedSection& t) {
  // Depths count from the compressed edge: yc - ys is the depth of the bars' common centroid and
  // ibs their inertia about it. The caller must have left already when there are no bars, since as
  // divides. Where d is negative, the values passed in stand.
  const double as = s.AsTop + s.AsBottom;
  const double st = sums.St + sums.Sb;
  const double ys = st / as;
  const double ibs = sums.Iss - ys * ys * as;
  const double steel = alpha * ibs;
  if (t.XII < s.Hfc) {
    const double b = alpha * as;
    // Static moments balance about the neutral axis for a zone of plain width Bc. With Bc = 1 m,
    // alpha * as = 0.01 m² and bars 0.4 m deep, d = 0.0001 + 0.008 = 0.0081 and XII = 0.09 - 0.01
    // = 0.08 m.
    const double d = b * b - 2 * s.Bc * (alpha * st - alpha * as * yc);
    if (d >= 0) {
      t.XII = (std::sqrt(d) - b) / s.Bc;
      t.JII = s.Bc * t.XII * t.XII * t.XII / 3 + steel + alpha * as * (t.XII - yc + ys) * (t.XII - yc + ys);
    }
  }
  if (t.XII > s.H - s.Hft) {
    const double h0 = s.H - s.Hft;
    // The same balance with the axis past h0, where the tension flange starts: the quadratic term
    // takes the width Bt, and both flanges' overhangs enter b and the constant term.
    const double b = (s.Bc - s.Bw) * s.Hfc - h0 * (s.Bt - s.Bw) + alpha * as;
    const double f = alpha * st - alpha * as * yc - s.Hfc * s.Hfc * (s.Bc - s.Bw) / 2;
    const double d = b * b - 2 * s.Bt * (h0 * h0 * (s.Bt - s.Bw) / 2 + f);
    if (d >= 0) {
      t.XII = (std::sqrt(d) - b) / s.Bt;
      const double flange = s.Hfc * (s.Hfc * s.Hfc / 12 + (t.XII - s.Hfc / 2) * (t.XII - s.Hfc / 2));
      t.JII = s.Bw * t.XII * t.XII * t.XII / 3 + (s.Bc - s.Bw) * flange +
              (s.Bt - s.Bw) * (t.XII - h0) * (t.XII - h0) * (t.XII - h0) / 3 + steel +
              alpha * as * (t.XII - yc + ys) * (t.XII - yc + ys);
    }
  }
}

// Lies between two bounds: beta * ratio² = 1 gives e * jI, and 0 gives e * jII. For jII / jI =
// 0.4, beta = 0.5 and ratio = 0.5 the divisor is 1 - 0.125 * 0.6 = 0.925. Squaring makes the
// moments' signs irrelevant.
double CrackedStiffness(double e, double jII, double jI, double beta, double ratio) {
  return e * jII / (1 - beta * ratio * ratio * (1 - jII / jI));
}

// Fills one station's section values and stiffnesses; false when the
// section has no bar at all.
bool StationStiffness(TPrzekRs& s, rc::MemberContext& member, ServiceCheck& check) {
  rc::DesignContext& context = member.Design;
  const rc::ZelbetRecord& record = member.Record;
  rc::SectionStateRec local = member.State;
  rc::MemberContext at(context, member.Record, local);
  at.Bar = member.Bar;
  at.DisplayDecimals = member.DisplayDecimals;
  at.Fcd = member.Fcd;
  at.Klt = member.Klt;
  rc::SectionSlot slot;
  rc::PrepareSectionAt(at, slot, s.X);
  if (slot.Section == nullptr) return true;
  const framecalc::sections::TPrzekroj& section = *slot.Section;
  rc::SectionForcesAt(at, 1, section, s.X, context.SectionBars, local);

  StationBarSums sums = SumStationBars(s, context.SectionBars);
  const double yTop = section.OrdTop * 10;  // mm
  const double yBottom = section.OrdBottom * 10;
  const int longSign = fk::FloatSign(s.Ml);
  double yc = yTop / 1000;
  // A negative long-term moment compresses the bottom edge. Swapping the static moments and
  // turning their signs mirrors the section, so the formulas need no second case.
  if (longSign < 0) {
    std::swap(sums.Sb, sums.St);
    sums.Sb = -sums.Sb;
    sums.St = -sums.St;
    yc = std::fabs(yBottom) / 1000;
  }
  if ((longSign > 0 && s.AsBottom == 0) || (longSign < 0 && s.AsTop == 0)) {
    check.SetStatus(kMsgNoTensionBars);
    check.NoTensionBars = true;
  }
  if (s.AsTop + s.AsBottom == 0) {
    check.NoTensionBars = true;
    check.ShowError(kMsgNoTensionBars);
    return false;
  }

  rc::SectionFlangeDimensions(at, s.H, s.Bw, s.Bc, s.Hft, s.Bt, s.Hfc, 0, s.X);
  const bool rectangle = !section.Profiles.empty() && section.Profiles.front()->FKsztalt == 'B';
  // The slab test uses the dimensions for sign 0; the call below refills them for the sign of M
  // before the stiffnesses. A rectangle 1.0 m wide and 0.2 m deep with 0.02 m cover passes: 1.0 >=
  // 0.8 and 0.2 <= 0.27.
  if (rectangle && fk::FloatSign(s.Bw - 4 * s.H) >= 0 && fk::FloatSign(s.H - record.Cover - 0.25) <= 0) check.SlabMark = true;
  const int sign = fk::FloatSign(s.M);
  rc::SectionFlangeDimensions(at, s.H, s.Bw, s.Bc, s.Hft, s.Bt, s.Hfc, sign, s.X);

  const double ecm = rc::DesignConcrete(record, context).FE;
  const double alpha = context.Es / ecm;
  const double alphaT = (1 + record.CreepCoefficient) * alpha;
  s.Ac = section.Area * 1e-4;
  const double ic = section.Jx * 1e-8;
  TransformedSection shortTerm = TransformedSectionOf(s, sums, alpha, yc, s.Ac, ic);
  CorrectForFlanges(s, sums, alpha, yc, shortTerm);
  TransformedSection longTerm = TransformedSectionOf(s, sums, alphaT, yc, s.Ac, ic);
  CorrectForFlanges(s, sums, alphaT, yc, longTerm);
  s.XI = shortTerm.XI;
  s.JI = shortTerm.JI;
  s.XII = shortTerm.XII;
  s.JII = shortTerm.JII;
  s.XIl = longTerm.XI;
  s.JIl = longTerm.JI;
  s.XIIl = longTerm.XII;
  s.JIIl = longTerm.JII;

  const double yTension = sign < 0 ? yTop : yBottom;
  // Jx is in cm⁴ and yTension in mm, hence 1e-5 for m³: a section 0.3 by 0.5 m gives 312500 / 250
  // * 1e-5 = 0.0125 m³.
  s.W1 = std::fabs(section.Jx / yTension * 1e-5);
  s.Mcr = rc::FctmFromFck(rc::ConcreteFck(record, context)) * s.W1 * 1000;
  s.Cracked = fk::FloatSign(std::fabs(s.M) - s.Mcr) > 0 ? 1 : 0;

  const double beta = member.State.CrackBeta1 * member.State.CrackBeta2;
  const double ecmLong = ecm / (1 + record.CreepCoefficient);
  if (s.Cracked != 0) {
    // Keeps the ratio at 1 or less and a zero Ml out of the divisor. With Mcr = 36, Ml = 30 and M
    // = 60 kNm, BsL and BlL use 36 / 36 = 1 and Bs uses 0.6.
    const double mr = std::fabs(s.Ml) >= s.Mcr ? s.Ml : s.Mcr;
    s.BsL = CrackedStiffness(ecm, s.JII, s.JI, beta, s.Mcr / mr);
    s.BlL = CrackedStiffness(ecmLong, s.JIIl, s.JIl, beta, s.Mcr / mr);
    s.Bs = CrackedStiffness(ecm, s.JII, s.JI, beta, s.Mcr / s.M);
  } else {
    s.BsL = ecm * s.JI;
    s.BlL = ecmLong * s.JIl;
    s.Bs = ecm * s.JI;
  }
  // With LongTermOnly set, DeflectionAt integrates with BlL alone, so only its sign counts.
  const bool negative = record.LongTermOnly != 0
                            ? fk::FloatSign(s.BlL) < 0
                            : fk::FloatSign(s.BsL) < 0 || fk::FloatSign(s.BlL) < 0 || fk::FloatSign(s.Bs) < 0;
  if (negative) check.StatusTextId = kMsgNegativeStiffness;
  context.ZoneSegments.clear();
  context.ZoneSegments2.clear();
  context.OutlineSegments.clear();
  return true;
}

double DeflectionBarLength(const rc::MemberContext& member) { return member.Design.TaskBar(member.Bar).Length; }

}  // namespace

// An inner boundary gets two stations at one X, kind 1 closing the left interval and kind -1
// opening the right one. One 6 m interval with n = 32 gives 33 stations 0.1875 m apart, with index
// 16 at 3 m.
void BuildDeflectionStations(rc::MemberContext& member, ServiceCheck& check) {
  const int n = BuildStationNumbers(member, check.StationNumbers);
  check.Stations = std::make_unique<TPrzekRsList>();
  for (int i = 1; i < check.StationNumbers.Count(); ++i) {
    const double x0 = check.StationNumbers[i - 1].Value;
    const double step = (check.StationNumbers[i].Value - x0) / n;
    for (int j = 0; j <= n; ++j) check.Stations->push_back(std::make_unique<TPrzekRs>(j == 0 ? -1 : 1, x0 + j * step));
  }
}

// Two passes are needed because the unit-force answer D is kept per load state, as DA and DB. The
// switching requests frame the passes, and the last one returns framecalc to the design data;
// moving one would pair D with the wrong loads. The stiffnesses follow because they need both M
// and Ml.
void ComputeStiffnessAlongMember(rc::MemberContext& member, ServiceCheck& check) {
  if (!check.Stations) return;
  check.SlabMark = false;
  check.NoTensionBars = false;
  WriteCrackCoefficients(member.Record, member.State);
  TPrzekRsList& stations = *check.Stations;

  RequestSwitch(check, fd::kItemBarDataCharacteristic);
  {
    const ResultSetInUse allLoads(member.Design, check.Results.AllLoads);
    for (auto& s : stations) {
      const fm::TBarForces f = fm::BarForcesAt(member.Design.TaskTables(), member.Bar, s->Kind, s->X);
      s->M = f.M;
      s->N = f.N;
      s->V = f.T;
      const rc::UnitForceAnswer u = check.Host != nullptr ? rc::RequestUnitForce(*check.Host, s->X) : rc::UnitForceAnswer{};
      s->M0 = u.M0;
      s->ML = u.ML;
      s->Mx = u.Mx;
      s->DA = u.D;
    }
    RequestSwitch(check, fd::kItemBarDataLongTerm);
  }
  {
    const ResultSetInUse longTerm(member.Design, check.Results.LongTerm);
    for (auto& s : stations) {
      const fm::TBarForces f = fm::BarForcesAt(member.Design.TaskTables(), member.Bar, s->Kind, s->X);
      s->Ml = f.M;
      s->Nl = f.N;
      s->Vl = f.T;
      s->DB = check.Host != nullptr ? rc::RequestUnitForce(*check.Host, s->X).D : 0;
    }
  }
  RequestSwitch(check, fd::kItemBarData);

  for (auto& s : stations) {
    if (!StationStiffness(*s, member, check)) return;
  }
}

// Trapezoid sum of curvature times unit-force moment. The unit force stands at the station found
// for x, not at x itself. An empty station list gives 0.
double DeflectionComponent(int kind, const rc::MemberContext& member, const ServiceCheck& check, double x) {
  if (!check.Stations || check.Stations->empty()) return 0;
  const TPrzekRsList& stations = *check.Stations;
  const TPrzekRs* s = FindCrackSection(stations, 1, x);
  if (s == nullptr) return 0;
  const double length = DeflectionBarLength(member);
  const double xs = s->X;
  const auto unitMoment = [&](double t) {
    if (t <= xs && xs > 0) return s->M0 + (s->Mx - s->M0) * t / xs;
    if (t > xs && xs != length) return s->Mx + (s->ML - s->Mx) * (t - xs) / (length - xs);
    return s->Mx;
  };
  double a = 0;
  const std::size_t n = stations.size();
  for (std::size_t i = 0; i < n; ++i) {
    const TPrzekRs& si = *stations[i];
    double w = 0;
    if (n > 1) {
      if (i == 0) {
        w = (stations[1]->X - si.X) / 2;
      } else if (i == n - 1) {
        w = (si.X - stations[i - 1]->X) / 2;
      } else {
        // At a doubled boundary each of the two stations gets half a step of its own interval, so
        // no length is counted twice.
        w = (stations[i + 1]->X - stations[i - 1]->X) / 2;
      }
    }
    const double m = kind == 0 ? si.M : si.Ml;
    const double b = kind == 0 ? si.Bs : (kind == 1 ? si.BsL : si.BlL);
    // A station without stiffness drops out instead of dividing by zero. The 0.001 below turns kNm
    // over MN·m² into 1/m: 22.5 / 100 * 0.001 = 0.000225.
    if (std::fabs(b) <= 1e-20) continue;
    a += unitMoment(si.X) * w * (m / b * 0.001);
  }
  return a + (kind == 0 ? s->DA : s->DB);
}

// Exchanges the short-term effect of the long-term loads for the one with creep: A0 = 12, A1 = 8
// and A2 = 14 mm give 18 mm. With LongTermOnly, A0 and A1 keep their earlier values.
double DeflectionAt(rc::MemberContext& member, const ServiceCheck& check, double x) {
  rc::SectionStateRec& state = member.State;
  if (check.Stations) {
    double largest = -1, largestLong = -1;
    const TPrzekRsList& stations = *check.Stations;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      if (std::fabs(stations[i]->M) > largest) {
        largest = std::fabs(stations[i]->M);
        state.MaxMStation = static_cast<std::int32_t>(i);
      }
      if (std::fabs(stations[i]->Ml) > largestLong) {
        largestLong = std::fabs(stations[i]->Ml);
        state.MaxMLongStation = static_cast<std::int32_t>(i);
      }
    }
  }
  const rc::ZelbetRecord& record = member.Record;
  const double length = DeflectionBarLength(member);
  const double chord =
      record.DeflectionFromChord != 0 ? state.ChordStart + x * (state.ChordEnd - state.ChordStart) / length : 0;
  if (record.LongTermOnly != 0) {
    state.DeflectionA2 = DeflectionComponent(2, member, check, x) - chord;
    return state.DeflectionA2;
  }
  state.DeflectionA0 = DeflectionComponent(0, member, check, x) - chord;
  state.DeflectionA1 = DeflectionComponent(1, member, check, x) - chord;
  state.DeflectionA2 = DeflectionComponent(2, member, check, x) - chord;
  return state.DeflectionA0 - state.DeflectionA1 + state.DeflectionA2;
}

DeflectionSearchResult DeflectionSearch(rc::MemberContext& member, const ServiceCheck& check) {
  DeflectionSearchResult r;
  rc::SectionStateRec& state = member.State;
  const rc::ZelbetRecord& record = member.Record;
  const double length = DeflectionBarLength(member);
  // The end deflections must be absolute, so an earlier chord is cleared before they are computed
  // and the new one is stored only when both are known.
  state.ChordStart = state.ChordEnd = 0;
  const double c0 = DeflectionAt(member, check, 0);
  const double cL = DeflectionAt(member, check, length);
  state.ChordStart = c0;
  state.ChordEnd = cL;
  const auto take = [&](double x, int side) {
    const double a = DeflectionAt(member, check, x);
    if (std::fabs(a) <= std::fabs(r.Amax)) return false;
    r.Amax = a;
    r.X = x;
    r.Side = side;
    return true;
  };
  if (record.SupportEdgeA > 0) take(record.SupportEdgeA, -1);
  if (record.SupportEdgeB > 0) take(length - record.SupportEdgeB, 1);

  const std::vector<fm::TPrzedzialRec> segments = member.Design.TaskBar(member.Bar).Segments;
  const int n = segments.size() > 1 ? 8 : 16;
  double step = 0;
  for (const fm::TPrzedzialRec& seg : segments) {
    for (int i = 0; i <= n; ++i) {
      const double x = seg.XFrom + i * (seg.XTo - seg.XFrom) / n;
      if (fk::FloatSign(x - record.SupportEdgeA) < 0 || fk::FloatSign(x - (length - record.SupportEdgeB)) > 0) continue;
      // Only a winner inside its segment asks for the finer pass; at a segment end step is 0. A 6
      // m segment with n = 16 has a grid of 0.375 m and a step of 6 / 256 = 0.0234 m.
      if (take(x, i == 0 ? -1 : 1)) step = i > 0 && i < n ? (seg.XTo - seg.XFrom) / (n * n) : 0;
    }
  }
  if (step != 0) {
    for (int k = 0; k <= n; ++k) {
      take(r.X + (k - n / 2) * step, 1);
    }
  }
  return r;
}

void DrawDeflectionLine(platform::Dc& dc, rc::MemberContext& member, const ServiceCheck& check, double factor,
                        double penScale) {
  if (!check.Stations) return;
  rc::ZelbetRecord& record = member.Record;
  const std::uint8_t fromChord = record.DeflectionFromChord;
  // The line shows absolute deflections, so the flag stays off for the search and every point and
  // is put back at the end.
  record.DeflectionFromChord = 0;
  const platform::Color colour = static_cast<platform::Color>(framecalc::kernel::Parametry2D().KolorWyroznione);
  const platform::Pen oldPen =
      dc.SelectPen(platform::Pen::Solid(static_cast<std::int32_t>(std::lround(2 * penScale)), colour));
  const double length = DeflectionBarLength(member);
  const double amax = DeflectionSearch(member, check).Amax;
  // Amax keeps its sign, so the largest deflection is drawn on the same side whatever its
  // direction. Length 6, Amax 0.012 and factor 1 give f = 50 and an offset of -0.6.
  const double f = amax == 0 ? 0 : factor * length / amax * 0.1;

  const rc::MemberAxis axis(member.Design.TaskTables(), member.Bar);
  const auto point = [&](double x) { return axis.At(x, -DeflectionAt(member, check, x) * f); };
  const std::vector<fm::TPrzedzialRec> segments = axis.Bar().Segments;
  const int n = segments.size() > 1 ? 8 : 16;
  for (const fm::TPrzedzialRec& seg : segments) {
    dc.MoveTo(point(seg.XFrom));
    for (int i = 1; i <= n; ++i) dc.LineTo(point(seg.XFrom + i * (seg.XTo - seg.XFrom) / n));
  }
  dc.SelectPen(oldPen);
  record.DeflectionFromChord = fromChord;
}

}  // namespace concdes
