/*
 * Divides a member into shear stations and fills them with what the shear checks need.
 * BuildShearSections must run first: it makes the sorted list in ShearCheck, and
 * ComputeShearAlongMember then gives the stations their forces, bars, cover distance and lever
 * arm, and derives the chord slopes and the k factor. The lookup functions find or interpolate a
 * station by position and side, where side 1 is the value left of a point and -1 the value right
 * of it. VRd1 and the test for needed reinforcement build on those results. Strain states are
 * computed on copies, so the caller's state record keeps its forces.
 */
#include "concdes/checks/shear/shear_sections.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "concdes/checks/shear/shear_capacity.h"
#include "framecalc/analysis/division_forces.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/checks/section/cracked_state.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/number_list.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace fk = framecalc::kernel;
namespace rc = rcdesign;

namespace fm = framecalc::model;

namespace {

// Offset of the stations on either side of a bend or a bar end, m.
constexpr double kShearStationOffset = 0.005;

double ShearBarLength(const rc::MemberContext& member) { return member.Design.TaskBar(member.Bar).Length; }

// Writes the lowest byte first whatever the byte order of the machine: 1.0 ends with 0xF0 in
// out[6] and 0x3F in out[7].
void PutShearReal(std::uint8_t* out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double GetShearReal(const std::uint8_t* in) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

// Positions equal within the tolerance are added once; a near-duplicate would give an interval of
// almost no length.
void AddStationNumber(rc::TKolekcjaLiczb& stations, double x) {
  for (const auto& s : stations) {
    if (fk::FloatSign(s->Value - x) == 0) return;
  }
  stations.AddSorted(std::make_unique<rc::TLiczba>(x));
}

// Sets the geometry at x; the forces and bars are filled in by ComputeShearAlongMember.
std::unique_ptr<TPrzekSc> NewShearSection(const rc::MemberContext& member, int side, double x) {
  const DepthWidth d = SectionDepthAt(member, x);
  return std::make_unique<TPrzekSc>(side, x, 0, 0, 0, d.Bw, d.H);
}

// Before the first section whose x exceeds x by more than the tolerance,
// unless one of the same side already stands at x.
void InsertBendSection(const rc::MemberContext& member, TPrzekScList& list, int side, double x) {
  for (const auto& s : list) {
    if (fk::FloatSign(s->X - x) == 0 && s->Side == side) return;
  }
  auto at = std::find_if(list.begin(), list.end(), [&](const auto& s) { return fk::FloatSign(s->X - x) > 0; });
  list.insert(at, NewShearSection(member, side, x));
}

// Before the first section whose x is not less than x.
void InsertFaceSection(const rc::MemberContext& member, TPrzekScList& list, int side, double x) {
  auto at = std::find_if(list.begin(), list.end(), [&](const auto& s) { return fk::FloatSign(s->X - x) >= 0; });
  list.insert(at, NewShearSection(member, side, x));
}

void AddBarSections(const rc::MemberContext& member, TPrzekScList& list, const rc::TPretGlb& bar, double length) {
  if (bar.StartBendBegin > 0 || bar.MainBegin > 0) {
    // The bend points are fractions of the length. For 0.2 on a 6 m member the stations stand at
    // 1.205 with side -1 and at 1.195 with side 1, so the bend itself lies between them.
    for (double p : {bar.MainBegin * length, bar.StartBendBegin * length}) {
      InsertBendSection(member, list, -1, p + kShearStationOffset);
      // A bend at the very start has no left neighbour; without the test a station would land at
      // -0.005.
      if (p > 0) InsertBendSection(member, list, 1, p - kShearStationOffset);
    }
  }
  if (bar.MainEnd < 1 || bar.EndBendEnd < 1) {
    for (double p : {bar.MainEnd * length, bar.EndBendEnd * length}) {
      if (p < length) InsertBendSection(member, list, -1, p + kShearStationOffset);
      InsertBendSection(member, list, 1, p - kShearStationOffset);
    }
  }
  // The diameter may carry a sign, so its magnitude goes into the anchorage length. With the
  // option off the stations stand at the bar end itself.
  const double lb = member.Design.Options.MinAnchorage != 0
                        ? rc::AnchorageLength(member.Record, member.Design, std::fabs(bar.Diameter))
                        : 0.0;
  std::vector<double> ends;
  // A bar that ends within 5 % of a member end adds no station. Otherwise the point moves into the
  // bar by lb: a start at 0.6 m with lb = 0.8 m gives 1.4 m.
  if (bar.StartPos > 0.05) ends.push_back(bar.StartPos * length + lb);
  if (bar.EndPos < 0.95) ends.push_back(bar.EndPos * length - lb);
  for (double p : ends) {
    // With a long anchorage the point can fall outside the member and is then dropped.
    if (p <= 0 || p >= length) continue;
    InsertBendSection(member, list, -1, p + kShearStationOffset);
    InsertBendSection(member, list, 1, p - kShearStationOffset);
  }
}

// The extreme fibre ordinates (mm) of an outline.
void OutlineOrdinates(const rc::OutlinePoints& points, const rc::TEdgeList& edges, double& top, double& bottom) {
  top = -1e20;
  bottom = 1e20;
  for (const auto& e : edges) {
    // Edges with another Part number do not count towards the extreme fibres.
    if (e->Part != 0) continue;
    top = std::max(top, points[e->Vertex].y);
    bottom = std::min(bottom, points[e->Vertex].y);
  }
  // Still crossed limits mean that no edge counted; both ordinates become 0 instead of ±1e20.
  if (top < bottom) top = bottom = 0;
}

// The forces of the envelope at a section: the six extreme sets
// interpolated at x and the working set of larger |V|. False when the
// combination results hold nothing for the bar.
bool EnvelopeForcesAt(const rc::MemberContext& member, TPrzekSc& s) {
  const fm::TCombinationArrays& arrays = member.Design.CombinationResults();
  const int index = framecalc::analysis::FindBarInterval(arrays, member.HostBar, s.X, s.Side);
  if (index < 0) return false;
  const fm::TKombPrzedzRec& interval = arrays.Przedz[static_cast<std::size_t>(index)];
  const auto [k, t] = framecalc::analysis::DivisionPointAt(interval, s.X);
  // The records' rows are M, V, N largest, then smallest: the order of ShearForceSet.
  for (int row = 0; row < 6; ++row) {
    const fm::TKombForce entry =
        framecalc::analysis::InterpolateBarForces(interval.Forces[static_cast<std::size_t>(row)], t, k).Entry;
    ShearForceRecord& r = s.Extremes[static_cast<std::size_t>(row)];
    r.M = entry.Values[0];
    r.V = entry.Values[1];
    r.N = entry.Values[2];
    std::copy(entry.Tag.Groups.begin(), entry.Tag.Groups.end(), r.Groups.begin());
    std::copy(entry.Tag.MinFactorGroups.begin(), entry.Tag.MinFactorGroups.end(), r.MinFactorGroups.begin());
  }
  const ShearForceRecord& maxV = s.Extremes[kSetMaxV];
  const ShearForceRecord& minV = s.Extremes[kSetMinV];
  // M and N come from the same set as the chosen V, not from their own extremes. With 40 and -40
  // the set of the smallest V is taken.
  const ShearForceRecord& w = std::fabs(maxV.V) > std::fabs(minV.V) ? maxV : minV;
  s.M = w.M;
  s.N = w.N;
  s.V = w.V;
  return true;
}

// A working copy of the member context over its own state record.
struct LocalMember {
  LocalMember(rc::MemberContext& member, const rc::SectionStateRec& state)
      : copy(state), local(member.Design, member.Record, copy) {
    local.Bar = member.Bar;
    local.DisplayDecimals = member.DisplayDecimals;
    local.ForcesFromResults = false;
    local.Fcd = member.Fcd;
    local.Klt = member.Klt;
  }
  rc::SectionStateRec copy;
  rc::MemberContext local;
};

// The capacity check at x under the forces of `state`, then the strain
// state it ends in. 0: no section, 1: no result, 2: a result (λ in the copy).
int StrainStateAt(LocalMember& lm, double x) {
  rc::MemberContext& member = lm.local;
  const int kind = fk::FloatSign(x) == 0 ? -1 : 1;
  rc::SectionSlot slot;
  rc::PrepareSectionAt(member, slot, x);
  if (slot.Section == nullptr) return 0;
  rc::DesignContext& context = member.Design;
  const rc::OutlineState& outline = context.Outline;
  rc::SectionForcesAt(member, kind, *slot.Section, x, context.SectionBars, lm.copy);
  if (!rc::CheckActualReinforcement(member, *slot.Section, lm.copy, outline.OutlineVertices, outline.OutlineEdgesList,
                                context.SectionBars)) {
    // A failed check under negligible forces counts as no section, so the callers report no
    // convergence problem for it.
    return rc::ForcesWorthChecking(lm.copy, member.DisplayDecimals) ? 1 : 0;
  }
  rc::ComputeSectionState(member, lm.copy, outline.OutlineVertices, outline.OutlineEdgesList, context.SectionBars);
  return 2;
}

// Leaves ForceM1, ForceN and ForceV1 as the forces that the caller sets; values left over from the
// working record would otherwise act as well.
void ClearPositionForces(rc::SectionStateRec& s) {
  s.ForceM2 = 0;
  s.PointForce1 = s.PointForce2 = 0;
  s.ForceV2 = 0;
}

}  // namespace

// Bytes 0 to 23 hold M, V and N as three 8-byte reals, 24 to 26 the groups and 27 to 29 the groups
// with the minimum factor. UnpackShearForceRecord reads the same offsets, so both must change
// together.
std::array<std::uint8_t, kShearForceRecordSize> PackShearForceRecord(const ShearForceRecord& record) {
  std::array<std::uint8_t, kShearForceRecordSize> out{};
  PutShearReal(out.data(), record.M);
  PutShearReal(out.data() + 8, record.V);
  PutShearReal(out.data() + 16, record.N);
  std::copy(record.Groups.begin(), record.Groups.end(), out.begin() + 24);
  std::copy(record.MinFactorGroups.begin(), record.MinFactorGroups.end(), out.begin() + 27);
  return out;
}

ShearForceRecord UnpackShearForceRecord(const std::array<std::uint8_t, kShearForceRecordSize>& bytes) {
  ShearForceRecord r;
  r.M = GetShearReal(bytes.data());
  r.V = GetShearReal(bytes.data() + 8);
  r.N = GetShearReal(bytes.data() + 16);
  std::copy(bytes.begin() + 24, bytes.begin() + 27, r.Groups.begin());
  std::copy(bytes.begin() + 27, bytes.begin() + 30, r.MinFactorGroups.begin());
  return r;
}

// Finds the limits by the zone's address and adds default ones at first use. A zone that moves in
// memory therefore gets a new entry.
ZoneLimits& ShearCheck::LimitsOf(const rc::TStrefa& zone) {
  for (auto& [z, limits] : Limits) {
    if (z == &zone) return limits;
  }
  Limits.emplace_back(&zone, ZoneLimits{});
  return Limits.back().second;
}

// Interpolates between the first profiles of the two end sections and turns mm into m: 500 and 700
// give 0.6 at mid-length. Without both profiles the default values come back. The length must not
// be zero.
DepthWidth SectionDepthAt(const rc::MemberContext& member, double x) {
  const rc::MemberData& data = member.Design.Member;
  DepthWidth r;
  if (data.StartSection == nullptr || data.EndSection == nullptr || data.StartSection->Profiles.empty() ||
      data.EndSection->Profiles.empty()) {
    return r;
  }
  const framecalc::sections::TProfil& p0 = *data.StartSection->Profiles.front();
  const framecalc::sections::TProfil& p1 = *data.EndSection->Profiles.front();
  const double length = ShearBarLength(member);
  r.H = (p0.Fh + x * (p1.Fh - p0.Fh) / length) / 1000;
  if (p0.FKsztalt == 'B') {
    r.Bw = (p0.Fs + x * (p1.Fs - p0.Fs) / length) / 1000;
  } else {
    r.Bw = (p0.Fg + x * (p1.Fg - p0.Fg) / length) / 1000;
  }
  const double turn = std::fabs(p0.Ffi);
  // A profile lying on its side swaps depth and width: 500 by 300 turned by 90° gives H = 0.3 and
  // Bw = 0.5. The rotation of the start section decides for the whole member.
  if (turn > 45 && turn < 135) std::swap(r.H, r.Bw);
  return r;
}

// Collects the member ends and the load positions as stations and returns the number of parts per
// interval. It also writes to the model: load positions Ao outside the member are moved to its
// nearer end.
int BuildStationNumbers(rc::MemberContext& member, rc::TKolekcjaLiczb& numbers) {
  fm::TPretRec& bar = member.Design.TaskTables().Bar(member.Bar);
  const double length = bar.Length;
  numbers.Clear();
  AddStationNumber(numbers, 0);
  AddStationNumber(numbers, length);
  for (fm::TObcPretaRec& load : bar.Loads) {
    if (load.Kind == 6) continue;
    if (fk::FloatSign(load.Ao - length) >= 0) {
      load.Ao = length;
    } else if (fk::FloatSign(load.Ao) == 0) {
      load.Ao = 0;
    } else if (load.Ao < 0) {
      load.Ao = 0;
    }
    AddStationNumber(numbers, load.Ao);
    AddStationNumber(numbers, load.Bo);
  }
  const int count = numbers.Count();
  // Fewer intervals get a finer division. A bare member has 2 stations and 32 parts; with one more
  // station there are two intervals of 16 parts.
  return count <= 2 ? 32 : (count <= 4 ? 16 : 8);
}

void BuildShearSections(rc::MemberContext& member, ShearCheck& check) {
  const double length = member.Design.TaskBar(member.Bar).Length;
  const int n = BuildStationNumbers(member, check.Stations);
  check.Sections = std::make_unique<TPrzekScList>();
  // New stations carry no longitudinal forces yet, so an earlier result must not count as valid.
  check.LongitudinalForcesComputed = false;
  TPrzekScList& list = *check.Sections;
  const int count = check.Stations.Count();
  for (int i = 1; i < count; ++i) {
    const double x0 = check.Stations[i - 1].Value;
    const double step = (check.Stations[i].Value - x0) / n;
    // An inner station is entered twice, as the end of one interval with side 1 and as the start
    // of the next with side -1, which keeps both values of a jump in V. A 6 m member without loads
    // gets 33 stations 0.1875 m apart.
    for (int j = 0; j <= n; ++j) list.push_back(NewShearSection(member, j == 0 ? -1 : 1, x0 + j * step));
  }
  // The insertions follow the even division because they search a list that is already sorted.
  InsertFaceSection(member, list, -1, member.Record.SupportEdgeA);
  InsertFaceSection(member, list, 1, length - member.Record.SupportEdgeB);
  for (const auto& group : member.Record.BarGroups) AddBarSections(member, list, *group, length);
}

// Needs the list from BuildShearSections and returns at once without it. Stations are handled in
// ascending order, since one without a strain state borrows the lever arm of its predecessor.
void ComputeShearAlongMember(rc::MemberContext& member, ShearCheck& check) {
  if (!check.Sections) return;
  rc::DesignContext& context = member.Design;
  const rc::ZelbetRecord& record = member.Record;
  const double length = ShearBarLength(member);
  check.SlabMark = false;
  const double dh = SectionDepthAt(member, length).H - SectionDepthAt(member, 0).H;
  // The slopes divide by the inclined length, so they are sines: 0.2 m over 6 m gives about 0.033.
  // One chord takes the whole change of depth and the other stays at 0.
  const double r = std::sqrt(length * length + dh * dh);
  if (record.InclinedEdgeTop != 0) {
    check.TopChordSlope = dh / r;
    check.BottomChordSlope = 0;
  } else {
    check.TopChordSlope = 0;
    check.BottomChordSlope = -dh / r;
  }
  const bool rectangle = context.Member.StartSection != nullptr && !context.Member.StartSection->Profiles.empty() &&
                         context.Member.StartSection->Profiles.front()->FKsztalt == 'B';

  TPrzekScList& list = *check.Sections;
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    TPrzekSc& s = *list[static_cast<std::size_t>(i)];
    // The envelope is read when its mode is on; if the results hold nothing for the bar, the
    // active load set is used instead.
    const bool envelope = context.Options.EnvelopeMode != 0 && EnvelopeForcesAt(member, s);
    if (!envelope) {
      const fm::TBarForces f = fm::BarForcesAt(member.Design.TaskTables(), member.Bar, s.Side, s.X);
      s.M = f.M;
      s.V = f.T;
      s.N = f.N;
    }
    // Keeps the forces as read; ActiveShearForceAt interpolates V0, ShearForceAt V.
    s.M0 = s.M;
    s.N0 = s.N;
    s.V0 = s.V;
    const DepthWidth dw = SectionDepthAt(member, s.X);
    s.H = dw.H;
    s.Bw = dw.Bw;
    // One station is enough to mark a slab: a rectangle at least four times as wide as deep, with
    // depth less cover of at most 0.25 m, such as 1.0 by 0.2.
    if (rectangle && fk::FloatSign(s.Bw - 4 * s.H) >= 0 && fk::FloatSign(s.H - record.Cover - 0.25) <= 0) {
      check.SlabMark = true;
    }

    // The section and its bars at x.
    rc::OutlinePoints points{};
    rc::TEdgeList edges;
    rc::SectionSlot slot;
    rc::TZCollection bars;
    rc::BuildSectionOutline(context, points, edges, slot, s.X / length);
    if (slot.Section != nullptr) rc::BuildSectionBarsAt(context, record, points, edges, *slot.Section, bars, s.X / length);

    s.AsTop = s.AsBottom = 0;
    s.NTop = s.NBottom = 0;
    // The extreme diameters keep these limits when a face has no bars, so NTop and NBottom must be
    // looked at before them.
    s.DmaxBottom = s.DmaxTop = -1e20;
    s.DminBottom = s.DminTop = 1e20;
    double sb = 0, st = 0;
    for (const auto& b : bars) {
      if (!rc::BarTakesPart(*b)) continue;
      const double d = std::fabs(b->Diameter);
      // Dividing the diameter in mm by 2000 gives the radius in m: 20 mm makes 3.14e-4 m².
      const double area = framecalc::kernel::kPi * (d / 2000) * (d / 2000);
      const double y = b->Centre.y;
      // The sign of y assigns the bar to a face; a bar at y = 0 counts for neither.
      if (fk::FloatSign(y) < 0) {
        s.AsBottom += area;
        ++s.NBottom;
        s.DmaxBottom = std::max(s.DmaxBottom, d);
        s.DminBottom = std::min(s.DminBottom, d);
        sb += area * y / 1000;
      } else if (fk::FloatSign(y) > 0) {
        s.AsTop += area;
        ++s.NTop;
        s.DmaxTop = std::max(s.DmaxTop, d);
        s.DminTop = std::min(s.DminTop, d);
        st += area * y / 1000;
      }
    }
    double yTop = 0, yBottom = 0;
    OutlineOrdinates(points, edges, yTop, yBottom);
    s.A = 0;
    // A is the distance from the tension fibre to the centroid of the bars on that side. With the
    // fibre at -250 mm and the bars at -210 mm it is 0.04 m. Without such bars it stays 0.
    if (fk::FloatSign(s.M) < 0) {
      if (s.AsTop != 0) s.A = yTop / 1000 - st / s.AsTop;
    } else if (s.AsBottom != 0) {
      s.A = sb / s.AsBottom - yBottom / 1000;
    }
    if (record.CoverGiven != 0) s.A = record.Cover;
    // Starting value for the lever arm: H = 0.5 and A = 0.04 give 0.414 m. The strain state below
    // may replace it.
    s.Z = 0.9 * (s.H - s.A);

    // The strain state under the station's forces, on a copy of the working record.
    rc::SectionStateRec state = member.State;
    // The solver's moment has the opposite sign to the station's; LeverArmAt turns it back when it
    // assigns the faces.
    state.ForceM1 = -s.M;
    state.ForceN = s.N;
    state.ForceV1 = s.V;
    ClearPositionForces(state);
    const LeverArmResult arm = LeverArmAt(member, check, s.Side, state, s.X);
    double z = 0;
    if (arm.Ok) {
      s.StateOk = 1;
      z = arm.Z;
      s.FsBottom = arm.FsBottom;
      s.FsTop = arm.FsTop;
    } else {
      s.StateOk = 0;
      // An inner station without a result takes the lever arm of the one before. The first and
      // last keep 0.9 d, as z stays 0.
      if (i > 0 && i < count - 1) z = list[static_cast<std::size_t>(i - 1)]->Z;
    }
    // The simplified option keeps 0.9 d unless the axial compression exceeds 1 kN; then the
    // computed arm is used if it is positive.
    if ((record.SimplifiedLeverArm == 0 || s.N < -1) && fk::FloatSign(z) > 0) s.Z = z;
    s.Ac = slot.Section != nullptr ? slot.Section->Area * 1e-4 : 0;
  }
  context.ZoneSegments.clear();
  context.ZoneSegments2.clear();

  // k: the bars on the tension face at mid-span that run into both supports.
  check.ShearKFactor = 1.0;
  const TPrzekSc* mid = FindShearSection(member, check, 1, length / 2);
  if (mid == nullptr) return;
  double sum = 0, left = 0, right = 0;
  for (const auto& g : record.BarGroups) {
    // A zero moment at mid-span lets the bars of both faces count.
    const bool counts = (fk::FloatSign(mid->M) >= 0 && BarOnBottomFace(member, *g)) ||
                        (fk::FloatSign(mid->M) <= 0 && BarOnTopFace(member, *g));
    if (!counts) continue;
    const double area = framecalc::kernel::kPi * (g->Diameter / 2000) * (g->Diameter / 2000);
    sum += area;
    // A bar reaches the support when it starts at 0 with no bend there; the test at the other end
    // mirrors this with 1.
    if (fk::FloatSign(g->StartPos) == 0 && fk::FloatSign(g->StartBendBegin) == 0 && fk::FloatSign(g->MainBegin) == 0) {
      left += area;
    }
    if (fk::FloatSign(g->EndPos - 1) == 0 && fk::FloatSign(g->EndBendEnd - 1) == 0 && fk::FloatSign(g->MainEnd - 1) == 0) {
      right += area;
    }
  }
  // At least half of the area must reach the weaker end. Two of four equal bars give exactly 0.5
  // and are enough.
  if (sum != 0 && std::min(left, right) / sum >= 0.5) {
    const double h = std::max(SectionDepthAt(member, 0).H, SectionDepthAt(member, length).H);
    // The deeper member end less the cover distance at mid-span serves as d: 0.5 and 0.04 give 1.6
    // - 0.46 = 1.14, and from 0.6 m on the factor is 1.
    check.ShearKFactor = std::max(1.0, 1.6 - (h - mid->A));
  }
}

// Looks for an exact match of position and side first, then for the nearest station whatever its
// side. Positions off the member go to the first or last station; -1 means no list, an empty list
// or no station nearby.
int FindShearSectionIndex(const rc::MemberContext& member, const ShearCheck& check, int side, double x) {
  if (!check.Sections) return -1;
  const TPrzekScList& list = *check.Sections;
  const int n = static_cast<int>(list.size());
  if (n == 0) return -1;
  for (int i = 0; i < n; ++i) {
    const TPrzekSc& s = *list[static_cast<std::size_t>(i)];
    if (fk::FloatSign(s.X - x) == 0 && s.Side == side) return i;
  }
  for (int i = 0; i < n; ++i) {
    const double xi = list[static_cast<std::size_t>(i)]->X;
    if (i > 0) {
      const double prev = list[static_cast<std::size_t>(i - 1)]->X;
      // Each station covers the way to the midpoint of its neighbours. Between 1.0 and 1.2 a
      // position of 1.08 belongs to the first and 1.15 to the second.
      if (fk::FloatSign(x - (prev + xi) / 2) >= 0 && fk::FloatSign(x - xi) <= 0) return i;
    }
    if (i < n - 1) {
      const double next = list[static_cast<std::size_t>(i + 1)]->X;
      if (fk::FloatSign(x - (xi + next) / 2) <= 0 && fk::FloatSign(x - xi) >= 0) return i;
    }
  }
  const double length = ShearBarLength(member);
  if (x > length) return n - 1;
  if (x < 0) return 0;
  return -1;
}

// The pointer belongs to the list in `check` and is invalid once the sections are rebuilt or
// freed.
TPrzekSc* FindShearSection(const rc::MemberContext& member, const ShearCheck& check, int side, double x) {
  const int i = FindShearSectionIndex(member, check, side, x);
  return i < 0 ? nullptr : (*check.Sections)[static_cast<std::size_t>(i)].get();
}

namespace {

// Interpolates from the found station towards its neighbour on the side of x. With 40 at 1.0 and
// 30 at 1.2 a position of 1.05 gives 37.5. Without a station the result is 0.
double InterpolatedShear(const rc::MemberContext& member, const ShearCheck& check, int side, double x,
                         double TPrzekSc::*field) {
  const double length = ShearBarLength(member);
  x = std::clamp(x, 0.0, length);
  const int i = FindShearSectionIndex(member, check, side, x);
  if (i < 0) return 0;
  const TPrzekScList& list = *check.Sections;
  const TPrzekSc& s = *list[static_cast<std::size_t>(i)];
  if (fk::FloatSign(x - s.X) == 0) return s.*field;
  const int j = x < s.X ? i - 1 : i + 1;
  if (j < 0 || j >= static_cast<int>(list.size())) return s.*field;
  const TPrzekSc& t = *list[static_cast<std::size_t>(j)];
  // Two stations can share one x at a jump; the division below would then be by zero.
  if (t.X == s.X) return s.*field;
  return s.*field + (t.*field - s.*field) * (x - s.X) / (t.X - s.X);
}

}  // namespace

double ShearForceAt(const rc::MemberContext& member, const ShearCheck& check, int side, double x) {
  return InterpolatedShear(member, check, side, x, &TPrzekSc::V);
}

double ActiveShearForceAt(const rc::MemberContext& member, const ShearCheck& check, int side, double x) {
  return InterpolatedShear(member, check, side, x, &TPrzekSc::V0);
}

void FreeShearLists(ShearCheck& check) {
  check.Sections.reset();
  check.Segments.reset();
  check.BentZones.reset();
  check.ResultsValid = false;
}

void RegisterShearCheck(rc::DesignContext& context, ShearCheck& check) {
  // The earlier callback is copied before it is replaced, so the new one can run it first and does
  // not call itself. `check` is captured by reference and must live as long as the callback can be
  // called.
  std::function<void()> before = context.FreeMemberCheckLists;
  context.FreeMemberCheckLists = [before, &check]() {
    if (before) before();
    FreeShearLists(check);
  };
}

// Needs existing sections and a valid index. as1 is the area on the tension face, as2 the one
// opposite.
void TensionBarsOf(const ShearCheck& check, int index, double& as1, double& as2) {
  const TPrzekScList& list = *check.Sections;
  const int n = static_cast<int>(list.size());
  const TPrzekSc& s = *list[static_cast<std::size_t>(index)];
  bool top = fk::FloatSign(s.M) < 0;
  // At a member end the moment is often zero and has no side, so the sign of the neighbouring
  // station decides; elsewhere zero means the bottom.
  if (fk::FloatSign(s.M) == 0 && n > 1) {
    if (index == 0 && fk::FloatSign(list[1]->M) < 0) top = true;
    if (index == n - 1 && fk::FloatSign(list[static_cast<std::size_t>(n - 2)]->M) < 0) top = true;
  }
  as1 = top ? s.AsTop : s.AsBottom;
  as2 = top ? s.AsBottom : s.AsTop;
}

double ModularRatio(const rc::MemberContext& member) { return member.Design.Es / member.Design.Ecm; }

double StationVRd1(const rc::MemberContext& member, const ShearCheck& check, int index, double a) {
  const TPrzekSc& s = *(*check.Sections)[static_cast<std::size_t>(index)];
  double as1 = 0, as2 = 0;
  TensionBarsOf(check, index, as1, as2);
  const ShearMaterials m = ShearMaterialsFor(member, check.ShearKFactor);
  // The bars enter the transformed area with the modular ratio: 0.001 m² at a ratio of 6.5 raises
  // an Ac of 0.15 to 0.1565 m².
  return ShearCapacityVRd1(m, a, s.Bw, s.H, as1, ModularRatio(member) * (as1 + as2) + s.Ac, s.N).VRd1;
}

bool ShearReinforcementNeeded(const rc::MemberContext& member, const ShearCheck& check) {
  if (!check.Sections) return false;
  const int n = static_cast<int>(check.Sections->size());
  bool needed = false;
  for (int i = 0; i < n; ++i) {
    const TPrzekSc& s = *(*check.Sections)[static_cast<std::size_t>(i)];
    // Uses the record's cover as the distance a, as the diagrams do, so the hatched band and this
    // answer agree at the stations.
    if (fk::FloatSign(std::fabs(s.V) - StationVRd1(member, check, i, member.Record.Cover)) > 0) needed = true;
  }
  return needed;
}

// Solves the section on a copy of `state`. With no section or negligible forces the result is not
// Ok and no message is set; a failed or negative λ sets the convergence status as well.
LeverArmResult LeverArmAt(rc::MemberContext& member, ShearCheck& check, int /*side*/, const rc::SectionStateRec& state,
                          double x) {
  LeverArmResult r;
  LocalMember lm(member, state);
  const int found = StrainStateAt(lm, x);
  if (found == 0) return r;
  if (found == 1 || fk::FloatSign(lm.copy.Lambda) < 0) {
    check.SetStatus(kMsgNoConvergence);
    return r;
  }
  const double lambda = lm.copy.Lambda;
  r.Ok = true;
  r.Z = lm.copy.zc / 1000;
  const double m = -state.ForceM1;
  // Fs1 belongs to the tension side, which is the bottom for a positive moment; a zero moment is
  // treated like a negative one.
  if (fk::FloatSign(m) > 0) {
    r.FsBottom = lm.copy.Fs1 / 1000;
    r.FsTop = lm.copy.Fs2 / 1000;
  } else {
    r.FsBottom = lm.copy.Fs2 / 1000;
    r.FsTop = lm.copy.Fs1 / 1000;
  }
  // A state reached at a part of the load is scaled up to the full forces: 200 kN at λ = 0.8
  // becomes 250 kN. The lower limit also avoids a division by zero.
  if (lambda > 0 && lambda < 1) {
    r.FsBottom /= lambda;
    r.FsTop /= lambda;
  }
  return r;
}

// Uses the chord slopes set by ComputeShearAlongMember, so that must have run before. With a
// constant depth both slopes are 0 and DeltaV is 0 too.
ChordShear ChordShearComponent(rc::MemberContext& member, ShearCheck& check, double m, double n, double v, double x) {
  ChordShear r;
  rc::SectionStateRec state = member.State;
  // The moment goes in as it comes, not reversed as for the stations.
  state.ForceM1 = m;
  state.ForceN = n;
  state.ForceV1 = v;
  ClearPositionForces(state);
  LocalMember lm(member, state);
  const int found = StrainStateAt(lm, x);
  if (found == 0) return r;
  if (found == 1 || fk::FloatSign(lm.copy.Lambda) < 0) {
    check.SetStatus(kMsgNoConvergence);
    return r;
  }
  const rc::SectionStateRec& s = lm.copy;
  r.Fc = s.Fc / 1000;
  r.Fs1 = s.Fs1 / 1000;
  r.Fs2 = s.Fs2 / 1000;
  // Fs2 and Fc act together on one chord and Fs1 on the other; the sign of m decides which chord
  // is which. A force of 300 kN on a slope of 0.033 adds about 10 kN of shear.
  if (fk::FloatSign(m) < 0) {
    r.DeltaV = ((s.Fs2 + s.Fc) * check.BottomChordSlope + s.Fs1 * check.TopChordSlope) / 1000;
  } else {
    r.DeltaV = ((s.Fs2 + s.Fc) * check.TopChordSlope + s.Fs1 * check.BottomChordSlope) / 1000;
  }
  return r;
}

namespace {

// The bottom and top face edges of a profile shape at a rotation; empty
// for other shapes.
struct FaceEdges {
  std::vector<int> Bottom;
  std::vector<int> Top;
};

// The numbers are edge indices of the profile outline and must match its numbering. Rotations
// other than 0, ±90 and ±180 give empty lists, so no bar then counts as lying on a face. Turning
// by 180° swaps the two lists.
FaceEdges FacesOf(char shape, double rotation) {
  const bool r0 = fk::FloatSign(rotation) == 0;
  const bool r90 = fk::FloatSign(rotation - 90) == 0;
  const bool rm90 = fk::FloatSign(rotation + 90) == 0;
  const bool r180 = fk::FloatSign(std::fabs(rotation) - 180) == 0;
  switch (shape) {
    case 'B':
      if (r0) return {{5}, {3}};
      if (r90) return {{4}, {6}};
      if (rm90) return {{6}, {4}};
      if (r180) return {{3}, {5}};
      break;
    case 'I':
      if (r0) return {{14}, {6}};
      if (r90) return {{7, 10, 13}, {5, 15, 18}};
      if (rm90) return {{5, 15, 18}, {7, 10, 13}};
      if (r180) return {{6}, {14}};
      break;
    case 'T':
      if (r0) return {{12}, {7}};
      if (r90) return {{8, 11}, {3, 6}};
      if (rm90) return {{3, 6}, {8, 11}};
      if (r180) return {{7}, {12}};
      break;
    default:
      break;
  }
  return {};
}

// The first profile of the start section stands for the whole member.
FaceEdges MemberFaces(const rc::MemberContext& member) {
  const framecalc::sections::TPrzekroj* start = member.Design.Member.StartSection;
  if (start == nullptr || start->Profiles.empty()) return {};
  const framecalc::sections::TProfil& p = *start->Profiles.front();
  return FacesOf(p.FKsztalt, p.Ffi);
}

bool EdgeIn(const std::vector<int>& edges, int edge) {
  return std::find(edges.begin(), edges.end(), edge) != edges.end();
}

}  // namespace

bool BarOnBottomFace(const rc::MemberContext& member, const rc::TPretGlb& bar) {
  return EdgeIn(MemberFaces(member).Bottom, bar.Edge);
}

bool BarOnTopFace(const rc::MemberContext& member, const rc::TPretGlb& bar) { return EdgeIn(MemberFaces(member).Top, bar.Edge); }

// For ends 1 and 2 a positive V calls for a bar on the bottom face, for ends 3 and 4 a negative
// one. In the remaining cases, V = 0 included, the bar must lie on the top face. A bar on neither
// face does not act.
bool BendActs(const rc::MemberContext& member, const rc::TPretGlb& bar, int end, double v) {
  const bool positiveCase = ((end == 1 || end == 2) && fk::FloatSign(v) > 0) || ((end == 3 || end == 4) && fk::FloatSign(v) < 0);
  return positiveCase ? BarOnBottomFace(member, bar) : BarOnTopFace(member, bar);
}

}  // namespace concdes
