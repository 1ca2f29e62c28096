/*
 * Works out the steel design checks of a bar at one position and searches its length for the
 * position that gives the largest result. Small step functions each gather the inputs of one
 * calculation from the section, the member record r and the check data d, call it, and store its
 * results in d for the steps after it. Their order therefore matters: forces, wall models, section
 * class, effective section, resistances, stresses, axial force, buckling, lateral buckling,
 * bending, interaction. The public checks chain the steps they need and return a utilisation or
 * stress, which ScanMemberLength compares point by point. Some steps also write values back into
 * r, and during a scan the costlier ones keep their result for unchanged inputs.
 */
#include "steeldes/checks/member_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "designkernel/biaxial_stresses.h"
#include "designkernel/section_class.h"
#include "designkernel/section_routines.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/weld.h"
#include "steeldes/checks/bending_resistance.h"
#include "steeldes/checks/compression_bending.h"
#include "steeldes/checks/connectors.h"
#include "steeldes/checks/deflection_check.h"
#include "steeldes/checks/effective_section.h"
#include "steeldes/checks/member_forces.h"
#include "steeldes/checks/member_resistance.h"
#include "steeldes/checks/shear_stresses.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/checks/web_panels.h"
#include "steeldes/checks/working_section.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace model = framecalc::model;
using framecalc::kernel::FloatSign;

namespace {

using Section = fs::TPrzekroj;

double Length(const CheckData& d, int member) { return TablesOf(d).Bar(member).Length; }
bool Prismatic(const CheckData& d, int member) { return !TablesOf(d).Bar(member).IsTapered(); }
// The run's working section, bound in the check data.
bool IsWorking(const Section& s, const CheckData& d) { return d.Working != nullptr && d.Working->Is(s); }
// Kinds 1 to 10 count as built-up members, the ones CheckUtilisation and GoverningCheck run the
// connector forces for; kind 0 does not.
bool BuiltUp(const Section& s) { return s.Kind >= 1 && s.Kind <= 10; }

// |a / b|, 0 when b is 0.
double Ratio(double a, double b) { return FloatSign(b) != 0 ? std::fabs(a / b) : 0; }

double MxCorrected(const CheckData& d) { return d.Mx + d.N * d.EccY * 0.001; }
// Here the axial force times the shift is subtracted, while MxCorrected adds it; the sign
// conventions of the two axes differ.
double MyCorrected(const CheckData& d) { return d.My - d.N * d.EccX * 0.001; }

// Options that follow from the section and the bar. They are only ever switched on here: for other
// kinds and for tapered bars the record keeps what it held.
void SetMemberOptions(int member, const Section& s, MemberRecord& r, const CheckData& d) {
  if (s.Kind == 7 || s.Kind == 8 || s.Kind == 10) r.ConnectorKind = 1;
  if (Prismatic(d, member)) r.Check58 = 1;
}

// FNV-1a, a 64-bit word at a step, over what of the profiles the wall
// models read (the hash only tells whether they changed since the models of
// the point before).
std::uint64_t ProfileHash(const Section& s) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t word) { h = (h ^ word) * 1099511628211ull; };
  for (const auto& p : s.Profiles) {
    mix(static_cast<unsigned char>(p->FKsztalt));
    mix(static_cast<std::uint64_t>(p->FRodzaj));
    // The doubles go in by their bits, so the smallest change of a dimension changes the word
    // mixed in, and 0 and -0 count as different, as they do in the key's own comparison.
    for (double v : {p->Fh, p->Fs, p->Fc, p->Fg, p->Ft, p->Fvx, p->Fvy, p->Fex, p->Fey, p->Fs2, p->Ft2, p->Ftm,
                     p->Ftm2, p->Fr, p->Fr1, p->Fx, p->Fy, p->Ffi}) {
      mix(std::bit_cast<std::uint64_t>(v));
    }
    mix(static_cast<std::uint64_t>(p->FSymetria));
    // The material counts by its address: another material object changes the hash.
    mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p->FMaterial)));
  }
  return h;
}

// The reuse of the scan or evaluation under way on the run's working
// section; null outside one.
ScanReuse* ReuseOf(const CheckData& d) {
  // Callers have to cope with null: they then work the value out directly and keep nothing.
  if (d.Working == nullptr) return nullptr;
  ScanReuse& reuse = d.Working->Reuse();
  return reuse.On ? &reuse : nullptr;
}

// The wall models' key takes the section and its profiles field by field
// (the builder reads them in place): a field added to either record fails
// the build here until the key has been looked at.
static_assert(sizeof(fs::TPrzekroj) == 496, "a field of the section: does the wall-model key need it?");
static_assert(sizeof(fs::TProfil) == 424, "a field of the profile: does ProfileHash need it?");

// The key the wall models are kept under. The section, its material and the hole list enter by
// address, the hole list also by its length; the dimensions of the profiles enter through
// ProfileHash.
WallModelInput WallModelInputOf(const Section& s, const MemberRecord& r) {
  WallModelInput w;
  w.Section = &s;
  w.Material = s.Material;
  w.Holes = &r.WallHoles;
  w.HoleCount = r.WallHoles.size();
  w.Kind = s.Kind;
  w.Profiles = s.ProfileCount();
  w.Welds = static_cast<std::int64_t>(s.Welds.size());
  w.ProfileHash = ProfileHash(s);
  w.Area = s.Area, w.J1 = s.J1, w.J2 = s.J2, w.Alfa = s.Alfa, w.W1Top = s.W1Top, w.W1Bottom = s.W1Bottom;
  w.HotRolledTube = r.HotRolledTube;
  w.DistB1 = r.DistB1;
  return w;
}

// One round tube among the profiles is enough. WallModels then rebuilds at every call, since the
// moments a tube's wall depends on are not part of the key.
bool HasRoundTube(const Section& s) {
  return std::any_of(s.Profiles.begin(), s.Profiles.end(), [](const auto& p) { return p->FKsztalt == 'R'; });
}

// Both wall models. They depend on the section and the member's options
// alone (a round tube's wall also on the moments), so an unchanged
// section keeps the models of the previous point.
void WallModels(Section& s, MemberRecord& r, CheckData& d) {
  EngineState& e = EngineOf(d);
  WallModelInput input = WallModelInputOf(s, r);
  const WallModelOutput* kept = HasRoundTube(s) ? nullptr : e.Kept.WallModels.Find(input);
  // On a hit the walls themselves are still in the engine's lists; only the thickness and fd have
  // to be put back, because d may be another record than the one filled at the build.
  if (kept != nullptr) {
    d.WallThickness = kept->TMax;
    d.Fd = kept->Fd;
    // The walls as the builder leaves them: the checks' per-wall results
    // of the previous point do not carry over.
    const auto fresh = [](designkernel::TScianka& w) {
      w.ReductionFactor = w.ReductionFactorBending = w.WallUtilisation = w.DesignStrength = 0;
    };
    for (auto& w : e.WallModel) fresh(*w);
    for (auto& w : e.ShearWallModel) fresh(*w);
    for (auto& w : e.WebList) {
      fresh(*w);
      w->Reserve = 0;
    }
    return;
  }
  const SectionWallStrength strength =
      BuildSectionWallModel(e, s, r.HotRolledTube, e.WallModel, r.DistB1, d.Mx, d.My, r.WallHoles);
  d.WallThickness = strength.TMax;
  d.Fd = strength.Fd;
  BuildShearWallModel(e, s, r.HotRolledTube, e.ShearWallModel, r.DistB1, d.Mx, d.My);
  // The builder gives the member one hole entry per wall.
  input.HoleCount = r.WallHoles.size();
  // Kept after every build, a round tube's included, although a tube never looks it up. The walls
  // live in the engine's lists, so the key must describe the last build; otherwise a later section
  // could match an older key while the lists hold the tube's walls.
  e.Kept.WallModels.Keep(input, {d.WallThickness, d.Fd});
}

// The section class's inputs into `in`, reusing its storage.
void ClassInputs(int member, const Section& s, const MemberRecord& r, const CheckData& d, SectionClassInput& in) {
  // Fd and the walls come from WallModels, which has to run before the class is asked for.
  SectionClassInput::Facts& f = in.Inputs;
  f.Section = designkernel::SectionClassFactsOf(s);
  f.Member = member, f.HotRolledTube = r.HotRolledTube;
  f.DistA = r.DistA, f.MomentOutA = r.MomentOutA, f.MomentOutB = r.MomentOutB;
  f.LoadOutQ = r.LoadOutQ, f.LoadOutFactor = r.LoadOutFactor, f.Fd = d.Fd;
  // Clearing leaves the vector's capacity, so refilling the probe at the following points need not
  // allocate.
  in.Walls.clear();
  for (const auto& wall : EngineOf(d).WallModel) in.Walls.push_back(designkernel::SectionClassWallOf(*wall));
}

// The class from the inputs alone; in a scan it is kept for them.
void Classify(int member, const Section& s, const MemberRecord& r, CheckData& d) {
  ScanReuse* const reuse = ReuseOf(d);
  SectionClassInput local;
  // In a scan the inputs are built in the shared probe, whose storage lasts from point to point;
  // outside one a local record serves.
  SectionClassInput& in = reuse != nullptr ? reuse->ClassProbe : local;
  ClassInputs(member, s, r, d, in);
  if (reuse != nullptr) {
    if (const std::int32_t* kept = reuse->Class.Find(in)) {
      d.SectionClass = *kept;
      return;
    }
  }
  // The class is worked out from the same record that forms the key, not from s and r again, so an
  // input added to the calculation through that record is compared as well.
  const SectionClassInput::Facts& f = in.Inputs;
  d.SectionClass = designkernel::GoverningExtremeCheck(TablesOf(d), f.Section, in.Walls, {},
                                                       static_cast<std::uint8_t>(f.HotRolledTube), member, f.DistA,
                                                       f.MomentOutA, f.MomentOutB, f.LoadOutQ, f.LoadOutFactor, f.Fd);
  if (reuse != nullptr) reuse->Class.Keep(in, d.SectionClass);
}

// EquivalentMomentFactors; in a scan what it works out is kept for its
// input.
void MemberMoments(int member, const Section& s, MemberRecord& r, CheckData& d) {
  ScanReuse* const reuse = ReuseOf(d);
  if (reuse == nullptr) {
    EquivalentMomentFactors(TablesOf(d), s, member, d, r);
    return;
  }
  const EquivalentMomentInput in = EquivalentMomentInputOf(s, member, r);
  const EquivalentMoments* kept = reuse->Moments.Find(in);
  // Kept and newly worked out moments take the same way into d and r, so a hit leaves both records
  // just as a fresh calculation would.
  StoreEquivalentMoments(kept != nullptr ? *kept : reuse->Moments.Keep(in, WorkOutEquivalentMoments(TablesOf(d), in)), d, r);
}

// Local stability and the effective section at the point; the values of
// the unit states stay as they were when they were not worked out.
void LocalStability(const Section& s, const MemberRecord& r, CheckData& d) {
  EngineState& engine = EngineOf(d);
  // The moments go in uncorrected: the centroid shifts that MxCorrected and MyCorrected apply are
  // themselves a result of this call.
  const EffectiveSectionResult e =
      EffectiveSection(engine, s, engine.WallModel, r.WeldingStresses, r.LocalStabilityState, d.Fd, r.DistA, d.Mx,
                       d.My, d.Vx, d.Vy, d.N, d.SignMx, d.SignMy);
  d.LocalStabilityValue = e.Value;
  d.EffRatio1 = e.Ratio1, d.EffRatio2 = e.Ratio2, d.EffRatio3 = e.Ratio3;
  d.EccX = e.EccX, d.EccY = e.EccY;
  if (e.UnitStates) {
    d.EffSection = e.Section;
  } else {
    // Only these three fields are valid after an early return, so the gross moduli and the φ
    // values of the weakest walls are not overwritten with unset ones.
    d.EffSection.Ae = e.Section.Ae, d.EffSection.Wecx = e.Section.Wecx, d.EffSection.Wecy = e.Section.Wecy;
  }
  d.BranchPhi = e.BranchPhi;
  d.GoverningWalls = e.GoverningWalls;
}

// The effective section for class 4 or more, else its neutral values.
void Effective(Section& s, MemberRecord& r, CheckData& d) {
  if (d.SectionClass >= 4) {
    LocalStability(s, r, d);
  } else {
    // With factors of 1 and no shift the later steps need no branch for the lower classes: the
    // reductions drop out and the corrected moments equal the acting ones.
    d.EffRatio1 = d.EffRatio2 = d.EffRatio3 = 1.0;
    d.EccX = d.EccY = 0;
  }
}

void Plastic(Section& s, const MemberRecord& r, CheckData& d) {
  const PlasticReserve p = PlasticReserveFactors(s, r.StaticLoads);
  d.AlphaPX = p.AlphaPX, d.AlphaPY = p.AlphaPY;
}

// Needs Fd from WallModels. The resistances VRx and VRy feed WebPanels and Bending, and the areas'
// JwX and JwY feed Bending.
void Shear(const Section& s, const MemberRecord& r, CheckData& d) {
  const ShearResistanceResult v = ShearResistance(EngineOf(d), s, d.Fd, r.DistA, r.DistB1);
  d.ShearAreas = v.Areas;
  d.VRx = v.VRx, d.VRy = v.VRy;
}

// Evaluates the webs of the current wall model. GoverningWeb is an index into the engine's WebList
// and WebResults; it can be negative or lie outside them, so readers test it before use.
void SectionWalls(const Section& s, const MemberRecord& r, CheckData& d) {
  d.GoverningWeb = EvaluateSectionWalls(EngineOf(d), s, r.WebStiffeners, d.N, MyCorrected(d), MxCorrected(d),
                                         d.LocalForceY, d.LocalForceX, r.DistA1, r.LoadLengthC, d.Fd);
}

// The web list belongs to the last wall model and the class to Classify, so this is asked only
// after both are settled for the point.
bool WebPanelsApply(const CheckData& d) { return d.SectionClass == 4 && !EngineOf(d).WebList.empty(); }

// Comes after Effective, for the reduction factors and centroid shifts, and after Shear, for VRx
// and VRy.
void WebPanels(const Section& s, const MemberRecord& r, CheckData& d) {
  const WebPanelsResult w =
      WebPanelsUtilisation(EngineOf(d), s, r.LocalStabilityState, r.WeldingStresses, d.Fd, r.DistA, MxCorrected(d),
                           MyCorrected(d), d.Vx, d.Vy, d.N, d.LocalForceY, d.LocalForceX, d.VRx, d.VRy, d.EffRatio1,
                           d.EffRatio2, d.EffRatio3);
  d.WebPanelValue = w.Utilisation;
  // When no panel is named, WorstWebPanel keeps the value it had.
  if (w.WorstPanel) d.WorstWebPanel = *w.WorstPanel;
}

// Uses the corrected moments, so Effective goes first where the shifts can change. Axial depends
// on this step: PsiT, PsiC and HoleArea are taken from d.Stress.
void Stresses(const Section& s, double x, MemberRecord& r, CheckData& d) {
  const ElasticStressResult e = ElasticStressUtilisation(EngineOf(d), s, r.EnlargedHoles, r.WallHoles, r.Points, x,
                                                         d.Fd, MxCorrected(d), MyCorrected(d), d.Vx, d.Vy, d.N);
  d.Stress = e.Values;
  d.StressValue = e.Utilisation;
}

// Must follow Stresses, whose hole factors it passes on. The checks that need a tension ratio do
// not use the returned utilisation but form |N / NR| from d.Axial.
double Axial(const Section& s, const MemberRecord& r, CheckData& d) {
  const AxialResult a = AxialResistance(s, r.EccentricConnection, r.SingleFastener, r.EnlargedHoles, d.Fd, d.N,
                                        d.Stress.PsiT, d.Stress.PsiC, d.Stress.HoleArea, r.WallHoles);
  d.Axial = a.Values;
  return a.Utilisation;
}

// A given length of 0 or less means none was given: with a 6 m bar, 0 yields 6 and 4.5 yields 4.5.
double LengthOr(double given, double length) { return given > 0 ? given : length; }

void Buckling(int member, const Section& s, MemberRecord& r, CheckData& d) {
  const double L = Length(d, member);
  MemberBucklingInput in;
  in.WeldingStresses = r.WeldingStresses, in.Annealed = r.Annealed;
  // EffRatio1 is the reduction for pure compression, so Effective must have run; below class 4 it
  // is 1.
  in.Fd = d.Fd, in.N = d.N, in.Psi = d.EffRatio1;
  in.Mu1 = r.Mu1, in.Mu2 = r.Mu2;
  in.Length1 = LengthOr(r.BucklingLength1, L), in.Length2 = LengthOr(r.BucklingLength2, L);
  in.MuOmega = r.MuOmega, in.LengthOmega = LengthOr(r.BucklingLengthOmega, L);
  in.DistA = r.DistA, in.LacingArea = r.ConnectorProfileData[0];
  in.ConnectorKind = r.ConnectorKind, in.Lacing8b = r.Lacing8b, in.GivenCurves = r.GivenCurves;
  in.CurveX = r.BucklingCurveX, in.CurveY = r.BucklingCurveY;
  const MemberBucklingResult b = MemberBucklingData(EngineOf(d), s, in);
  d.CompressionValue = b.Utilisation;
  d.Buckling = b.Buckling;
  d.BuiltUp = b.BuiltUp;
  // The curves go back into the record, so the next point starts from them and they remain there
  // for the caller.
  r.BucklingCurveX = b.CurveX, r.BucklingCurveY = b.CurveY;
}

// The in-plane moments at the start, the end and mid-length of the member.
std::array<double, 3> LtbEndMoments(const model::TModelTables& m, const LtbMomentInput& in) {
  const double L = m.Bar(static_cast<int>(in.Member)).Length;
  const auto moment = [&](int side, double x) {
    return designkernel::MomentAxis1At(m, side, x, in.MomentOutA, in.MomentOutB, in.LoadOutQ, in.LoadOutFactor, in.Alfa);
  };
  // Side -1 belongs to the start and 1 to the other two positions, the same choice
  // ScanMemberLength makes for the start and the inside of an interval.
  return {moment(-1, 0), moment(1, L), moment(1, L / 2)};
}

// The three in-plane moments and the lateral buckling data.
void LateralBuckling(int member, const Section& s, MemberRecord& r, CheckData& d) {
  // Runs after Buckling, which supplies Ny, Nz and Ly. The three moments belong to the whole bar
  // and not to x, so a scan works them out once unless an input such as the section's axis angle
  // Alfa changes.
  const model::TModelTables& m = TablesOf(d);
  const double L = m.Bar(member).Length;
  LtbMomentInput key;
  key.Member = member, key.Alfa = s.Alfa, key.MomentOutA = r.MomentOutA, key.MomentOutB = r.MomentOutB;
  key.LoadOutQ = r.LoadOutQ, key.LoadOutFactor = r.LoadOutFactor;
  ScanReuse* const reuse = ReuseOf(d);
  const std::array<double, 3>* kept = reuse != nullptr ? reuse->LtbMoments.Find(key) : nullptr;
  // Three cases: served from the scan, worked out and kept for the scan, or worked out alone when
  // no scan is under way.
  const std::array<double, 3> moments =
      kept != nullptr ? *kept
      : reuse != nullptr ? reuse->LtbMoments.Keep(key, LtbEndMoments(m, key))
                         : LtbEndMoments(m, key);
  const double m0 = moments[0], mL = moments[1], mMid = moments[2];
  LateralBucklingInput in;
  in.Fd = d.Fd;
  in.Beta = r.BetaX2;
  in.MStart = m0, in.MEnd = mL, in.MMid = mMid;
  in.Ny = d.Buckling.Ny, in.Nz = d.Buckling.Nz;
  in.LoadPointAo = r.LoadPointAo;
  in.Ly = d.Buckling.Ly;
  in.MuOmega = r.MuOmega, in.LengthOmega = LengthOr(r.BucklingLengthOmega, L);
  in.LoadCase = r.LtbLoadCase;
  in.CoefA1 = r.CoefA1, in.CoefA2 = r.CoefA2, in.CoefB = r.CoefB;
  const LateralBucklingResult ltb = LateralBucklingData(EngineOf(d), s, in);
  // The load case and the coefficients are written back and so form the input of the next call.
  r.LtbLoadCase = ltb.LoadCase;
  r.CoefA1 = ltb.CoefA1, r.CoefA2 = ltb.CoefA2, r.CoefB = ltb.CoefB;
  // LtbValue is the critical moment Mcr, not a utilisation like the other values; Bending reads it
  // as Mcr.
  d.LtbValue = ltb.Mcr;
  d.Ltb.As = ltb.As;
  d.Ltb.By = ltb.By;
  d.Ltb.SignFactor = ltb.SignFactor;
  d.Ltb.L1Max = ltb.L1Max;
  d.Ltb.WebSpacing = ltb.WebSpacing;
  if (ltb.ChannelStandIn) d.LtbStandIn = {ltb.Ny1, ltb.Nz1};
}

// Collects the results of nearly all earlier steps: the class, the reduction factors and shifts,
// the plastic factors, the shear and axial resistances, NRc and Mcr. It therefore runs last before
// the interaction, and a step that changes one of these must come before it.
void Bending(const Section& s, MemberRecord& r, CheckData& d) {
  BendingResistanceInput in;
  in.MechanisedWelding = r.MechanisedWelding;
  in.SectionClass = d.SectionClass, in.SignMx = d.SignMx, in.SignMy = d.SignMy;
  in.Mcr = d.LtbValue, in.Fd = d.Fd;
  // The moments are the uncorrected ones, since the shifts EccX and EccY are handed over
  // separately below; passing corrected moments would bring the shift in twice.
  in.Mx = d.Mx, in.My = d.My, in.Vx = d.Vx, in.Vy = d.Vy, in.N = d.N;
  in.EffRatio2 = d.EffRatio2, in.EffRatio3 = d.EffRatio3;
  in.AlphaPX = d.AlphaPX, in.AlphaPY = d.AlphaPY;
  in.EccX = d.EccX, in.EccY = d.EccY;
  in.VRx = d.VRx, in.VRy = d.VRy;
  in.NR = d.Axial.NR, in.NRc = d.Buckling.NRc;
  in.JwY = d.ShearAreas.JwY, in.JwX = d.ShearAreas.JwX;
  in.LambdaLGiven = r.LambdaLGiven;
  const BendingResistance b = BendingResistanceData(s, in);
  // Interaction and LateralBucklingUnchecked read this from the record, so it has to be stored
  // before they run.
  r.LambdaLGiven = b.LambdaLGiven;
  // These two fields share EffSection with the effective section, which LocalStability replaces
  // whole when the unit states were worked out. Running it after this step would lose them.
  d.EffSection.Wcx = b.Wcx, d.EffSection.Wcy = b.Wcy;
  d.Bending = b.Resistances;
  d.BendingData2 = b.PhiL;
  d.ShearLimits = b.Limits;
  d.VRNx = b.VRNx, d.VRNy = b.VRNy;
  d.BendingValue = b.BendingValue, d.BendingShearValue = b.BendingShearValue;
}

// Combines buckling and bending, so Buckling and Bending must have run. It takes the largest
// moments MaxAbsMx and MaxAbsMy instead of those at the point, and its key holds no position;
// while the resistances and factors stay the same bit for bit, one result serves many points of a
// scan.
double Interaction(int member, const Section& s, const MemberRecord& r, CheckData& d) {
  const auto& b = d.Buckling;
  CompressionBendingInput in;
  in.Fd = d.Fd, in.Psi = d.EffRatio1;
  in.LambdaLGiven = r.LambdaLGiven, in.PhiL = d.BendingData2;
  in.BracingL1 = r.BracingL1;
  in.EccX = d.EccX, in.EccY = d.EccY;
  in.NRc = b.NRc, in.MRx = d.Bending.MRx, in.MRy = d.Bending.MRy;
  in.PhiX = b.PhiX, in.PhiY = b.PhiY;
  in.LambdaBarX = b.LambdaBarX, in.LambdaBarY = b.LambdaBarY;
  in.MaxAbsMx = d.MaxAbsMx, in.MaxAbsMy = d.MaxAbsMy;
  in.BetaX = r.BetaX, in.BetaY = r.BetaY;
  InteractionInput key;
  key.Member = member, key.Section = InteractionSectionOf(s), key.In = in;
  ScanReuse* const reuse = ReuseOf(d);
  const CompressionBendingResult* kept = reuse != nullptr ? reuse->Interaction.Find(key) : nullptr;
  const CompressionBendingResult c =
      kept != nullptr ? *kept : CompressionBendingInteraction(TablesOf(d), key.Section, member, key.In);
  if (reuse != nullptr && kept == nullptr) reuse->Interaction.Keep(key, c);
  d.Interaction = c.Terms;
  d.InteractionSides = c.LeftSides;
  return c.Utilisation;
}

// Takes the shear forces, Fd and the connector data as they stand in d and r, so the forces of the
// point must be there first.
double Connectors(const Section& s, const MemberRecord& r, CheckData& d) {
  const ConnectorResult c = ConnectorForces(s, r.ConnectorMaterial, r.ConnectorKind, d.Fd, r.DistA,
                                            r.BattenThickness, r.BattenWidth, d.Vx, d.Vy, r.ConnectorProfileShape,
                                            r.ConnectorProfileData);
  d.Connectors = c.Values;
  return c.Utilisation;
}


// The force-independent steps of the check functions, for the working
// section only.
void SectionSetup(int member, Section& s, MemberRecord& r, CheckData& d, bool plasticAndShear) {
  // For another section than the working one nothing is rebuilt: the class, Fd, factors and
  // resistances already in d are used, and the caller must have filled them for that section.
  if (!IsWorking(s, d)) return;
  WallModels(s, r, d);
  Classify(member, s, r, d);
  Effective(s, r, d);
  if (plasticAndShear) {
    Plastic(s, r, d);
    Shear(s, r, d);
  }
}

// The chain shared by the bending and shear checks. Stresses gives Axial its hole factors, Axial
// gives NR, Buckling gives NRc and the forces for LateralBuckling, which gives Mcr; Bending needs
// them all.
void BendingSteps(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  SectionSetup(member, s, r, d, true);
  Stresses(s, x, r, d);
  Axial(s, r, d);
  Buckling(member, s, r, d);
  LateralBuckling(member, s, r, d);
  Bending(s, r, d);
}

void WarnCheck58Off(const EngineState& e) {
  const std::string text = framecalc::kernel::LoadResText(kTextCheck58Off);
  if (e.Notifier != nullptr) {
    e.Notifier->Notify(text, framecalc::kernel::kMbIconInformation);
  } else {
    framecalc::kernel::AppMessageBox(text, framecalc::kernel::kMbOk | framecalc::kernel::kMbIconInformation);
  }
}

}  // namespace

// Does not depend on the position along the bar, and works with the characteristic tables next to
// the design ones.
double MemberDeflection(const Section& s, MemberRecord& r, CheckData& d) {
  DeflectionInput in;
  in.Section = DeflectionSectionOf(s);
  in.LimitY = r.DeflLimitY, in.LimitX = r.DeflLimitX, in.LimitH = r.DriftLimit;
  in.Q = r.LoadOutQ, in.Ma = r.MomentOutA, in.Mb = r.MomentOutB, in.C2 = r.RestraintV2, in.Ho = r.DriftHeight;
  in.SpanY = r.DeflSpanY, in.SpanX = r.DeflSpanX, in.FromChord = r.DeflFromChord;
  ScanReuse* const reuse = ReuseOf(d);
  const DeflectionResult* kept = reuse != nullptr ? reuse->Deflection.Find(in) : nullptr;
  const DeflectionResult c = kept != nullptr ? *kept : DeflectionCheck(TablesOf(d), CharacteristicOf(d), in);
  if (reuse != nullptr && kept == nullptr) reuse->Deflection.Keep(in, c);
  // The spans and the chord flag are inputs as well as results. If the check changes them, the
  // next call's input differs from the kept one and is worked out once more; from then on
  // unchanged values match.
  r.DeflSpanY = c.SpanY, r.DeflSpanX = c.SpanX;
  r.DeflFromChord = c.FromChord;
  d.Deflection = c.Deflections;
  d.DeflectionFlag = c.OutOfPlane;
  return c.Utilisation;
}

// Runs every step at one point and leaves the results in d and r, without choosing a governing
// check. Unlike GoverningCheck it runs the interaction whatever Check58 says and the deflections
// at any x.
void CheckUtilisation(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  SetMemberOptions(member, s, r, d);
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  MemberMoments(member, s, r, d);
  WallModels(s, r, d);
  Classify(member, s, r, d);
  Effective(s, r, d);
  Plastic(s, r, d);
  Shear(s, r, d);
  SectionWalls(s, r, d);
  if (WebPanelsApply(d)) WebPanels(s, r, d);
  Stresses(s, x, r, d);
  Axial(s, r, d);
  Buckling(member, s, r, d);
  LateralBuckling(member, s, r, d);
  Bending(s, r, d);
  Interaction(member, s, r, d);
  if (BuiltUp(s)) Connectors(s, r, d);
  MemberDeflection(s, r, d);
}

// Stands where a check function is needed but nothing is to be checked: a scan with it still
// visits its points and its maximum stays 0.
double NoCheck(int, int, Section&, double, MemberRecord&, CheckData&) { return 0; }

// Returns the larger absolute extreme stress under N, Mx and My, a stress and not a ratio to a
// resistance. Only the forces are needed; no wall model or class is worked out.
double SectionStressCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  static_cast<void>(r);
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  double ratio1 = 0, ratio2 = 0, sigma1 = 0, sigma2 = 0;
  designkernel::BiaxialExtremeStresses(s, 0, ratio1, d.N, d.Mx, d.My, ratio2, sigma1, sigma2);
  return std::max(std::fabs(sigma1), std::fabs(sigma2));
}

// Calls LocalStability directly, so the walls are checked whatever the section class is, whereas
// Effective would leave them out below class 4.
double LocalStabilityCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  WallModels(s, r, d);
  LocalStability(s, r, d);
  return d.LocalStabilityValue;
}

// No class or effective section is worked out, so the moment correction in Stresses uses the
// centroid shifts that d already holds.
double HoleCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  WallModels(s, r, d);
  Stresses(s, x, r, d);
  return d.StressValue;
}

double TensionCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  // Neither tension nor compression uses the plastic factors or shear resistances, hence the false
  // here and in CompressionCheck.
  SectionSetup(member, s, r, d, false);
  Stresses(s, x, r, d);
  Axial(s, r, d);
  return Ratio(d.N, d.Axial.NR);
}

double CompressionCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  SectionSetup(member, s, r, d, false);
  Buckling(member, s, r, d);
  return d.CompressionValue;
}

double BendingCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  BendingSteps(member, side, s, x, r, d);
  return d.BendingValue;
}

double BendingCheckForShearPage(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  return BendingCheck(member, side, s, x, r, d);
}

// The largest of the combined bending and shear value and the two ratios of shear force to VRNx
// and VRNy. ShearAxialCheck takes the two ratios alone, after the same steps.
double BendingShearCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  BendingSteps(member, side, s, x, r, d);
  return std::max({d.BendingShearValue, Ratio(d.Vx, d.VRNx), Ratio(d.Vy, d.VRNy)});
}

double ShearAxialCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  BendingSteps(member, side, s, x, r, d);
  return std::max(Ratio(d.Vx, d.VRNx), Ratio(d.Vy, d.VRNy));
}

double CompressionBendingCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  // Asking for this check switches it on in the record for a prismatic bar; for a tapered one the
  // setting stays, and the interaction is worked out either way.
  if (Prismatic(d, member)) r.Check58 = 1;
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  SectionSetup(member, s, r, d, true);
  Buckling(member, s, r, d);
  LateralBuckling(member, s, r, d);
  Bending(s, r, d);
  return Interaction(member, s, r, d);
}

double ShearCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  // Another section is checked against the VRx and VRy already in d.
  if (IsWorking(s, d)) {
    WallModels(s, r, d);
    Shear(s, r, d);
  }
  double u = Ratio(d.Vx, d.VRx);
  const double uy = Ratio(d.Vy, d.VRy);
  if (uy > u) u = uy;
  return u;
}

double WebCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  WallModels(s, r, d);
  SectionWalls(s, r, d);
  const EngineState& e = EngineOf(d);
  const auto k = static_cast<std::size_t>(d.GoverningWeb);
  // No governing web, or an index beyond either list, gives a utilisation of 0. The sign is tested
  // first, since a negative index turned into size_t is a huge number.
  if (d.GoverningWeb < 0 || k >= e.WebList.size() || k >= e.WebResults.size()) return 0;
  return Ratio(e.WebResults[k].PanelP, e.WebResults[k].PanelPR);
}

double WebComplexStressCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  const bool working = IsWorking(s, d);
  if (working) {
    WallModels(s, r, d);
    Classify(member, s, r, d);
  }
  // Runs for any section: one that is not the working section uses the class already in d.
  Effective(s, r, d);
  if (working) {
    Plastic(s, r, d);
    Shear(s, r, d);
  }
  SectionWalls(s, r, d);
  if (WebPanelsApply(d)) WebPanels(s, r, d);
  return d.WebPanelValue;
}

// Runs neither SetMemberOptions nor the wall models, so ConnectorKind and Fd are used as they
// stand.
double ConnectorCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  return Connectors(s, r, d);
}

// The position is ignored, so a scan gets the same value at every point once the spans in the
// record have settled.
double DeflectionCheckAt(int, int, Section& s, double, MemberRecord& r, CheckData& d) {
  return MemberDeflection(s, r, d);
}

// Evaluates the checks at one point, returns the largest absolute value and leaves its index in
// the engine. Many steps run even where their value is not taken, because later steps read their
// results from d.
double GoverningCheck(int member, int side, Section& s, double x, MemberRecord& r, CheckData& d) {
  EngineState& e = EngineOf(d);
  e.GoverningCheckIndex = -1;
  double u = 0;
  const auto take = [&](double value, int k) {
    // Only a strictly larger value takes over, so of equal ones the first stays: shear at 0.8
    // followed by bending at 0.8 reports shear. If all are 0 the index stays -1.
    if (std::fabs(value) > u) {
      u = std::fabs(value);
      e.GoverningCheckIndex = k;
    }
  };
  SetMemberOptions(member, s, r, d);
  MemberForcesAt(TablesOf(d), member, side, s, x, r, d);
  const bool atStart = FloatSign(x) == 0;
  // A section from the table is the same along the bar, so its class, moments and resistances are
  // worked out at x = 0 and reused from d at later points. This needs d to be carried from point
  // to point and x = 0 to come first. The working section may change with x and is done anew each
  // time.
  const bool fresh = atStart || IsWorking(s, d);
  if (fresh) MemberMoments(member, s, r, d);
  if (d.TubeWeldingApplies != 0 || IsWorking(s, d)) WallModels(s, r, d);
  if (fresh) Classify(member, s, r, d);
  Effective(s, r, d);
  if (fresh) {
    Plastic(s, r, d);
    Shear(s, r, d);
  }
  if (FloatSign(d.VRx) != 0) take(Ratio(d.Vx, d.VRx), kCheckShear);
  if (FloatSign(d.VRy) != 0) take(Ratio(d.Vy, d.VRy), kCheckShear);

  SectionWalls(s, r, d);
  const auto web = static_cast<std::size_t>(d.GoverningWeb);
  if (d.GoverningWeb >= 0 && web < e.WebList.size() && web < e.WebResults.size()) {
    take(Ratio(e.WebResults[web].PanelP, e.WebResults[web].PanelPR), kCheckWebBearing);
  }
  if (WebPanelsApply(d)) {
    WebPanels(s, r, d);
    take(d.WebPanelValue, kCheckWebPanels);
  }
  Stresses(s, x, r, d);
  take(d.StressValue, kCheckStress);
  Axial(s, r, d);
  take(Ratio(d.N, d.Axial.NR), kCheckTension);
  Buckling(member, s, r, d);
  // Buckling runs for tension too, since LateralBuckling and Bending read its results; only its
  // utilisation is left out.
  if (d.Compressed != 0) take(d.CompressionValue, kCheckCompression);
  if (fresh) LateralBuckling(member, s, r, d);
  Bending(s, r, d);
  if (d.BendsX != 0 || d.BendsY != 0) {
    take(d.BendingValue, kCheckBending);
    take(d.BendingShearValue, kCheckBendingShear);
    take(Ratio(d.Vx, d.VRNx), kCheckBendingShear);
    take(Ratio(d.Vy, d.VRNy), kCheckBendingShear);
  }
  // The interaction is worked out whenever it is switched on, so its terms are in d, but it can
  // govern only where the point has both compression and bending.
  if (r.Check58 != 0) {
    const double value = Interaction(member, s, r, d);
    if ((d.BendsX != 0 || d.BendsY != 0) && d.Compressed != 0) take(value, kCheckCompressionBending);
  } else if (TablesOf(d).SecondOrder == 0 && e.Warned58 == 0) {
    WarnCheck58Off(e);
    e.Warned58 = 1;
  }
  if (BuiltUp(s)) take(Connectors(s, r, d), kCheckConnectors);
  // The deflections belong to the whole bar, so taking them at x = 0 alone is enough.
  if (atStart) take(MemberDeflection(s, r, d), kCheckServiceability);
  return u;
}

// Runs one check along the bar and returns the largest absolute value with its position, side and
// governing index. Results in data stay untouched, but r, the engine's state and, for a tapered
// bar, the working section are changed.
LengthScan ScanMemberLength(CheckFunction check, int member, int sectionIndex, MemberRecord& r,
                            const CheckData& data) {
  // Index 0 stands for the working section and kMaxSections itself is still allowed; anything
  // outside throws before any state is touched.
  if (sectionIndex < 0 || sectionIndex > fs::kMaxSections) throw std::out_of_range("section index");
  EngineState& e = EngineOf(data);
  // One copy serves all points, so what GoverningCheck works out at x = 0 is still there at the
  // next ones.
  CheckData local = data;
  MemberWorkingSection* working = data.Working;
  const ScanReuseScope reuse(working != nullptr ? &working->Reuse() : nullptr);
  LengthScan scan;
  int kw = -1;
  e.Warned58 = 0;
  const model::TPretRec& bar = TablesOf(data).Bar(member);
  const double L = bar.Length;
  const bool tapered = bar.IsTapered();
  const auto evaluate = [&](double x, int side) {
    if (tapered && working != nullptr) {
      // The section at x is a mix of the two end sections by the share of the length: x = 3 on a
      // 12 m bar gives 0.25. A bar of zero length uses 0 instead of dividing by it.
      working->Interpolate(bar.SectionA, bar.SectionB, L != 0 ? x / L : 0);
      if (fs::TPrzekroj* w = working->Get()) static_cast<void>(designkernel::SectionTorsionData(*w));
    }
    fs::TPrzekroj* section = fs::SectionTable().Get(sectionIndex);
    if (sectionIndex == 0) section = working != nullptr ? working->Get() : nullptr;
    // A position without a section is skipped and not counted in Points.
    if (section == nullptr) return;
    ++scan.Points;
    const double u = check(member, side, *section, x, r, local);
    // Of equal maxima the first point visited stays. If nothing exceeds the starting maximum,
    // position and side keep their initial values.
    if (std::fabs(u) > scan.Max) {
      scan.Max = std::fabs(u);
      scan.X = x;
      scan.Side = side;
      kw = e.GoverningCheckIndex;
    }
  };
  // A bar with one interval is cut into 16 steps, giving 17 points; with more, each interval gets
  // 8 steps, so two intervals give 18.
  const int n = bar.Segments.size() > 1 ? 8 : 16;
  for (const model::TPrzedzialRec& interval : bar.Segments) {
    const double step = (interval.XTo - interval.XFrom) / n;
    // The start of an interval is taken with side -1 and its other points with 1. Where two
    // intervals meet, the position is thus evaluated once with each side, which catches a jump of
    // the forces there.
    for (int j = 0; j <= n; ++j) evaluate(interval.XFrom + j * step, j == 0 ? -1 : 1);
  }
  // The positions in entries 1 to 5 of the record are checked as well, a negative one meaning
  // unused; entry 0 is not read here.
  for (int i = 1; i <= 5; ++i) {
    const double xp = r.Points[static_cast<std::size_t>(i)];
    if (FloatSign(xp) < 0) continue;
    evaluate(xp, FloatSign(xp) == 0 ? -1 : 1);
  }
  // GoverningCheck overwrites the engine's index at every point, so the one of the governing point
  // is put back at the end.
  e.GoverningCheckIndex = kw;
  scan.Governing = kw;
  return scan;
}

// Tells whether a bar bent about x, with no slenderness LambdaLGiven in the record, is longer than
// the limit L1Max allows. Only a single rolled channel or an open section with SymY set and J1
// greater than J2 is considered; for others the answer is false. L1Max comes from LateralBuckling,
// which must have filled d.
bool LateralBucklingUnchecked(const fs::TPrzekroj& section, const MemberRecord& record, const CheckData& data,
                              double lengthM) {
  if (data.BendsX == 0 || FloatSign(record.LambdaLGiven) != 0) return false;
  const fs::TProfil* first = section.Profiles.empty() ? nullptr : section.Profiles.front().get();
  const bool singleChannel = section.Kind == 0 && section.ProfileCount() == 1 && first != nullptr &&
                             first->FKsztalt == 'U' && first->FRodzaj == fs::kRolled;
  const bool openSymmetric = section.ThinWalledError == 0 && section.SymY != 0 && FloatSign(section.J1 - section.J2) > 0;
  if (!singleChannel && !openSymmetric) return false;
  const double l1Max = data.Ltb.L1Max;
  const double lo = LengthOr(record.BucklingLengthOmega, lengthM);
  // The length is in metres and L1Max in mm: with L1Max = 4500 a 6 m length gives 6000 and true, a
  // 4 m length gives 4000 and false. A limit of 0 or less gives true for any length.
  return FloatSign(l1Max) <= 0 || lo * 1000 > l1Max;
}

}  // namespace steeldes
