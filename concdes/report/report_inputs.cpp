/*
 * Gathers what the design and the checks hold into the plain fact structs that the report prints
 * from. Each function reads a record, state, section or check and returns a new struct, leaving
 * its arguments unchanged. MaterialFactsOf also serves the shear, crack and deflection facts.
 * Material lookups can throw out_of_range; it is caught here, so the fields concerned keep their
 * defaults and the report can go on. DeflectionFactsOf is the one that runs a calculation, on its
 * own copy of the state.
 */
#include "concdes/report/report_inputs.h"

#include <limits>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "concdes/checks/member/deflection.h"

#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/strengths.h"

namespace concdes::report {

namespace rc = rcdesign;

namespace fs = framecalc::sections;

// Shape and dimensions come from the first profile only, while the name, Ix and Iy belong to the
// whole section. The early return keeps front() from being called on an empty list and leaves the
// profile fields at their defaults.
SectionFacts SectionFactsOf(const fs::TPrzekroj& section) {
  SectionFacts s;
  s.Name = section.Name;
  s.Ix = section.Jx;
  s.Iy = section.Jy;
  if (section.Profiles.empty()) return s;
  const fs::TProfil& p = *section.Profiles.front();
  s.Shape = p.FKsztalt;
  s.H = p.Fh, s.S = p.Fs, s.G = p.Fg, s.T = p.Ft, s.S2 = p.Fs2, s.T2 = p.Ft2, s.Vx = p.Fvx, s.Vy = p.Fvy;
  s.AngleDeg = p.Ffi;
  s.ProfileArea = p.FPole;
  return s;
}

// The lookups run in order and the first that throws ends them. If MainSteel throws, the concrete
// values already read stay, and the fields from SteelGrade to StirrupFyd keep their defaults.
MaterialFacts MaterialFactsOf(const rc::ZelbetRecord& record, const rc::DesignContext& context) {
  MaterialFacts m;
  try {
    const fs::TBetonMat& concrete = rc::DesignConcrete(record, context);
    m.ConcreteName = concrete.FNazwa;
    m.StrengthFactor = rc::ConcreteStrengthFactor(record, context);
    m.Fck = rc::ConcreteFck(record, context);
    m.GammaC = rc::ConcreteGammaC(record, context);
    m.Fcd = rc::ConcreteFcd(record, context);
    // Derived from m.Fck, so it has to stay below the line that reads that value.
    m.Fctm = rc::FctmFromFck(m.Fck);
    m.Fctd = rc::ConcreteFctd(record, context);
    m.Ecm = context.Ecm;
    const fs::TStalZbrMat& steel = rc::MainSteel(record, context);
    m.SteelGrade = steel.FGatunek;
    m.SteelClass = steel.FNazwa;
    m.Fyk = rc::MainSteelFyk(record, context);
    m.GammaS = rc::SteelGammaS(record);
    m.Fyd = rc::MainSteelFyd(record, context);
    m.Ftk = steel.FFtk;
    m.StirrupFyd = rc::StirrupSteelFyd(record, context);
  } catch (const std::out_of_range&) {
    // A record whose materials the lists do not hold prints no material values.
  }
  return m;
}

// The areas come from the calculated state, the two flags from the record; any non-zero design
// situation counts as accidental.
ReinforcementFacts ReinforcementFactsOf(const rc::ZelbetRecord& record, const rc::SectionStateRec& state) {
  ReinforcementFacts r;
  r.As1 = state.As1;
  r.As2 = state.As2;
  r.AsInclined = state.AsInclined;
  r.SumAsY2 = state.SumAsY2;
  r.SumAsX2 = state.SumAsX2;
  r.HasBarGroups = !record.BarGroups.empty();
  r.Accidental = record.DesignSituation != 0;
  return r;
}

BendingFacts BendingFactsOf(const rc::SectionStateRec& s, double sectionArea) {
  BendingFacts b;
  b.h = s.h, b.d = s.d, b.x = s.x, b.ksi = s.ksi, b.a1 = s.a1, b.a2 = s.a2, b.ac = s.ac, b.zc = s.zc;
  b.EpsC = s.EpsC, b.EpsC1 = s.EpsC1, b.EpsS1 = s.EpsS1, b.EpsS2 = s.EpsS2;
  b.Fc = s.Fc, b.Fs1 = s.Fs1, b.Fs2 = s.Fs2, b.Mc = s.Mc, b.Ms1 = s.Ms1, b.Ms2 = s.Ms2;
  b.Acc = s.Acc;
  b.AsReq1 = s.AsReq1, b.AsReq2 = s.AsReq2, b.AsMin1 = s.AsMin1, b.AsMin2 = s.AsMin2;
  // The state's As1 and As2 are the provided areas, renamed here to stand clearly beside the
  // required and minimum ones.
  b.As1Prov = s.As1, b.As2Prov = s.As2;
  b.N = s.N, b.Mx = s.Mx, b.My = s.My;
  b.Lambda = s.Lambda;
  b.EccKind = s.EccKind;
  b.SectionArea = sectionArea;
  return b;
}

BendingOptions BendingOptionsOf(const rc::MemberContext& member, int envelopeKind) {
  const rc::DesignOptionsRec& o = member.Design.Options;
  BendingOptions b;
  b.Symmetric = o.SymmetricBars != 0;
  b.UseExistingBars = o.UseExistingBars != 0;
  // The option alone is not an envelope design: without framecalc's
  // combination results the section was designed for the active loads.
  b.EnvelopeMode = o.EnvelopeMode != 0 && member.Design.CombinationFileRead;
  b.EnvelopeKind = envelopeKind;
  // An index past the table falls back to entry 5, so the table needs at least six entries.
  // Stirrup diameters are treated differently: there an index too large takes the last entry.
  b.BarDiameter = rc::BarDiameters[o.BarDiameterIndex < rc::BarDiameters.size() ? o.BarDiameterIndex : 5];
  b.UseCompressionZone = member.Record.UseCompressionZone != 0;
  b.SteelHardening = member.Record.SteelHardening != 0;
  return b;
}

// Brings together results from the state, such as Eta1 and Slender1, and settings from the record,
// such as the sway factors and added eccentricities.
ForceFacts ForceFactsOf(const rc::MemberContext& member) {
  const rc::SectionStateRec& s = member.State;
  const rc::ZelbetRecord& r = member.Record;
  ForceFacts f;
  f.ForceM1 = s.ForceM1, f.ForceM2 = s.ForceM2, f.ForceN = s.ForceN, f.ForceV1 = s.ForceV1, f.ForceV2 = s.ForceV2;
  f.N = s.N, f.Mx = s.Mx, f.My = s.My;
  f.CentroidX = s.Centroid.x;
  f.CentroidY = s.Centroid.y;
  f.Compressed = s.Compressed != 0;
  f.Slender1 = s.Slender1 != 0;
  f.Slender2 = s.Slender2 != 0;
  f.Eta1 = s.Eta1, f.Eta2 = s.Eta2;
  f.OutOfPlane = r.SlendernessOutOfPlane != 0;
  f.SwayIn = r.SwayFactorIn, f.SwayOut = r.SwayFactorOut;
  f.AddEccentricityY = r.AddEccentricityY, f.AddEccentricityX = r.AddEccentricityX;
  f.Torsion = r.TorsionMoment;
  return f;
}

namespace {

// Mean depth (m) of the bar's end sections across y (in the frame plane) or x.
double MeanDepth(const rc::MemberData& m, bool frame) {
  const fs::TPrzekroj* ends[] = {m.StartSection, m.EndSection};
  double sum = 0;
  int count = 0;
  for (const fs::TPrzekroj* s : ends) {
    if (s == nullptr) continue;
    // The absolute values add up to the depth as long as the axis lies within the section. Ends of
    // 300/-300 and 200/-200 mm give (600 + 400) / 2 / 1000 = 0.5 m. A missing end is left out of
    // sum and count, so one section gives its own depth and none gives 0.
    sum += frame ? std::fabs(s->MaxY) + std::fabs(s->MinY) : std::fabs(s->MaxX) + std::fabs(s->MinX);
    ++count;
  }
  return count > 0 ? sum / count / 1000 : 0;
}

}  // namespace

SlendernessFacts SlendernessFactsOf(const rc::MemberContext& member) {
  const rc::ZelbetRecord& r = member.Record;
  const rc::SectionStateRec& s = member.State;
  SlendernessFacts f;
  f.Method = r.BucklingMethod;
  // These lists fill the structs by position, so a field added or moved there must be moved here
  // too; a swap of two numbers would still compile. U and SU take the in-plane values, P and SP
  // the out-of-plane ones.
  f.U = {r.RestraintAIn, r.RestraintBIn, r.SwayFactorIn, r.BucklingCoefIn, r.ColumnLengthIn};
  f.P = {r.RestraintAOut, r.RestraintBOut, r.SwayFactorOut, r.BucklingCoefOut, r.ColumnLengthOut};
  f.SU = {s.Ee1, s.Eta1, s.Ncrit1, s.Slender1 != 0, s.Ic1, s.Is1, s.M02First, s.M01First, s.NFirst, s.EeMethod1,
          r.AddEccentricityY, MeanDepth(member.Design.Member, true)};
  f.SP = {s.Ee2, s.Eta2, s.Ncrit2, s.Slender2 != 0, s.Ic2, s.Is2, s.M02Second, s.M01Second, s.NSecond, s.EeMethod2,
          r.AddEccentricityX, MeanDepth(member.Design.Member, false)};
  f.OutOfPlane = r.SlendernessOutOfPlane != 0;
  f.HasBarGroups = !r.BarGroups.empty();
  f.Storeys = r.StoreyCount;
  f.Creep = r.CreepCoefficient;
  f.LongTermRatio = r.LongTermRatio;
  f.Ecm = member.Design.Ecm;
  f.Fcd = member.Fcd;
  return f;
}

StirrupFacts StirrupFactsOf(const rc::MemberContext& member, const ShearCheck* check) {
  const rc::ZelbetRecord& r = member.Record;
  StirrupFacts f;
  // An index past the table is limited to the last entry: with 8 diameters, index 12 reads entry
  // 7.
  f.StirrupDiameter = rc::StirrupDiameters[std::min<std::size_t>(r.StirrupDiameterIndex, rc::StirrupDiameters.size() - 1)];
  try {
    f.StirrupSteel = rc::StirrupSteel(r, member.Design).FNazwa;
    f.Fywd = rc::StirrupSteelFyd(r, member.Design);
    f.Fyk = rc::MainSteelFyk(r, member.Design);
    f.Fck = rc::ConcreteFck(r, member.Design);
  } catch (const std::out_of_range&) {
    // materials the lists do not hold print as 0
  }
  if (check != nullptr) f.Slab = check->SlabMark;
  if (r.StirrupZones) {
    for (const auto& zone : *r.StirrupZones) {
      StirrupZoneFacts z{zone->Start, zone->End, zone->Spacing, zone->Legs, zone->StirrupAngle};
      if (check != nullptr) {
        // Limits are matched by the address of the zone, not by position, so the check must refer
        // to the zones of this very record. A zone without an entry keeps its default limits.
        for (const auto& [owner, limits] : check->Limits) {
          if (owner == zone.get()) z.Hmin = limits.HMin, z.Bwmin = limits.BwMin, z.A1 = limits.A1;
        }
      }
      f.Zones.push_back(z);
    }
  }
  if (check != nullptr && check->Sections) {
    // The sections keep bar diameters in mm, 1e20 for a side without bars;
    // the chapter takes metres, a side without bars as none.
    const auto metres = [](double mm) { return mm < 1e19 ? mm / 1000 : std::numeric_limits<double>::infinity(); };
    for (const auto& s : *check->Sections) {
      f.Sections.push_back({s->X, s->M, s->AsTop, s->AsBottom, s->Ac, metres(s->DminTop), metres(s->DminBottom),
                            s->NTop, s->NBottom});
    }
  }
  return f;
}

ShearFacts ShearFactsOf(const rc::MemberContext& member, const ShearCheck& check) {
  const MaterialFacts m = MaterialFactsOf(member.Record, member.Design);
  ShearFacts f;
  f.Slab = check.SlabMark;
  // The record's byte 190 is set when support and loading are not direct
  // (panel 7's check box shows its negation; the shear check reads it so).
  f.DirectSupport = member.Record.DirectSupport == 0;
  f.K = check.ShearKFactor;
  f.TopChordSlope = check.TopChordSlope;
  f.BottomChordSlope = check.BottomChordSlope;
  f.Fck = m.Fck;
  // Fctk is not among the material facts and has its own try, so a failed lookup leaves Fctk at
  // its default and the other values are still copied.
  try {
    f.Fctk = rc::ConcreteFctk(member.Record, member.Design);
  } catch (const std::out_of_range&) {
  }
  f.Fcd = m.Fcd, f.Fctd = m.Fctd, f.Fyd = m.Fyd, f.Fywd = m.StirrupFyd;
  return f;
}

// index counts from 0 and Number from 1, so the first of five segments is number 1. Without
// segments, or with an index past the end, the struct comes back with its defaults.
ShearSegmentFacts SegmentFactsOf(const ShearCheck& check, std::size_t index) {
  ShearSegmentFacts f;
  if (!check.Segments || index >= check.Segments->size()) return f;
  const TOdcinekSc& g = *(*check.Segments)[index];
  f.Number = static_cast<int>(index) + 1;
  f.Count = static_cast<int>(check.Segments->size());
  f.Xa = g.Xa, f.Xb = g.Xb, f.Z = g.Z, f.Theta = g.Theta, f.Kind = g.Kind;
  f.V2 = g.V2, f.AbsV2 = g.VSd2, f.DeltaV2 = g.DeltaV2, f.X2 = g.X2;
  // The second set of forces changes names on the way: V13 becomes V3, and Fc13, Fs113 and Fs213
  // become FcB, Fs1B and Fs2B.
  f.V3 = g.V13, f.AbsV3 = g.VSd13, f.DeltaV3 = g.DeltaV13, f.X3 = g.X13;
  f.Fc = g.Fc2, f.Fs1 = g.Fs12, f.Fs2 = g.Fs22, f.M2 = g.M2;
  f.FcB = g.Fc13, f.Fs1B = g.Fs113, f.Fs2B = g.Fs213;
  f.N = g.N;
  f.VRd1 = g.VRd1, f.VRd2 = g.VRd2, f.VRd2Red = g.VRd2Red, f.VRd3 = g.VRd3, f.VRd3s = g.VRd3s;
  f.DeltaVRd2 = g.DeltaVRd2;
  f.Ac1 = g.AcTr1, f.Ac2 = g.AcTr2, f.AsL = g.As11, f.As2 = g.As22;
  f.Bw1 = g.Bw1, f.Bw2 = g.Bw2, f.Bw3 = g.Bw3, f.H1 = g.H1;
  f.SigmaCp = g.SigmaCp, f.RhoL = g.RhoL;
  f.AswPerp = g.AswPerp, f.AswIncl = g.AswIncl, f.Asb = g.Asw2, f.Sb = g.S2;
  // A segment without a zone leaves Spacing, Angle and A at their defaults. HasBent tells a
  // missing bend apart from a bend whose angle happens to equal the default.
  if (g.Zone != nullptr) {
    f.Spacing = g.Zone->Spacing, f.Angle = g.Zone->StirrupAngle;
    for (const auto& [owner, limits] : check.Limits) {
      if (owner == g.Zone) f.A = limits.A1;
    }
  }
  f.HasBent = g.Bends != nullptr;
  if (g.Bends != nullptr) f.BentAngle = g.Bends->MeanAngle;
  return f;
}

// section may be null; then V alone keeps its default, as the rest is read from the state.
TensionFacts TensionFactsOf(const rc::SectionStateRec& s, const TPrzekSc* section) {
  TensionFacts t;
  t.Fsg = s.Fsg, t.Fsd = s.Fsd, t.DeltaFtd = s.DeltaFtd, t.Asg = s.Asg, t.Asd = s.Asd;
  t.TopLimit = s.FsgLimit, t.BottomLimit = s.FsdLimit, t.CotAlpha = s.CotAlpha;
  if (section != nullptr) t.V = section->V;
  return t;
}

// Without a shear check the segment list stays empty, while the section, material and record
// values are still filled. Y1 and Y2 keep the signs of the section's extents.
CrackFacts CrackFactsOf(const rc::MemberContext& member, const fs::TPrzekroj& section, const ShearCheck* check) {
  const rc::ZelbetRecord& r = member.Record;
  const MaterialFacts m = MaterialFactsOf(r, member.Design);
  CrackFacts c;
  c.K1 = member.State.CrackK1, c.Beta1 = member.State.CrackBeta1, c.Beta2 = member.State.CrackBeta2;
  c.LimitIndex = r.CrackLimitIndex;
  c.Beta = r.CrackBeta;
  c.StirrupDiameter = rc::StirrupDiameters[std::min<std::size_t>(r.StirrupDiameterIndex, rc::StirrupDiameters.size() - 1)];
  c.SectionArea = section.Area, c.Ix = section.Jx, c.Y1 = section.MaxY, c.Y2 = section.MinY;
  c.Ecm = member.Design.Ecm, c.Fck = m.Fck, c.Fyk = m.Fyk, c.Fctm = m.Fctm;
  if (check != nullptr && check->Segments) {
    for (const auto& g : *check->Segments) {
      CrackSegmentFacts s{g->Xa, g->Xb, g->AswPerp, g->AswIncl};
      if (g->Zone != nullptr) s.Spacing = g->Zone->Spacing, s.Angle = g->Zone->StirrupAngle;
      s.Asb = g->Asw2, s.Sb = g->S2;
      if (g->Bends != nullptr) s.BentAngle = g->Bends->MeanAngle;
      c.Segments.push_back(s);
    }
  }
  return c;
}

CrackSectionFacts CrackSectionFactsOf(const TPrzekRs& st) {
  CrackSectionFacts s;
  s.X = st.X, s.M = st.M, s.N = st.N, s.V = st.V;
  s.H = st.H, s.Bw = st.Bw, s.A1 = st.A1;
  // AsTop and AsBottom become AsNeg and AsPos. The plain As set further down is another area,
  // AsEff.
  s.AsNeg = st.AsTop, s.AsPos = st.AsBottom, s.Ac = st.Ac, s.Wc = st.W1, s.Wc2 = st.W2, s.E = st.E;
  s.Kc = st.Kc, s.K = st.K, s.Act = st.Act, s.SigmaSLim = st.SigmaSLim, s.AsMin = st.AsMin;
  s.Mcr = st.Mcr, s.Ncr = st.Ncr;
  s.As = st.AsEff, s.ActEff = st.ActEff, s.RhoR = st.RhoR, s.Phi = st.Phi;
  s.K2 = st.K2, s.Srm = st.Srm, s.EpsS = st.EpsS, s.EpsSm = st.EpsSm, s.Sigma1 = st.Sigma1, s.Sigma2 = st.Sigma2;
  s.Wk = st.Wk;
  s.RhoW1 = st.RhoW1, s.RhoW2 = st.RhoW2, s.RhoW3 = st.RhoW3, s.Eta1 = st.Eta1, s.Eta2 = st.Eta2, s.PhiB = st.Phib;
  s.Tau = st.Tau, s.Lambda = st.Lambda, s.WkU = st.WkIncl;
  s.PerpendicularCrack = st.Cracked != 0;
  s.InclinedCrack = st.Inclined != 0;
  s.Side = st.Kind;
  return s;
}

DeflectionFacts DeflectionFactsOf(const rc::MemberContext& member, const ServiceCheck& check, double x) {
  const rc::ZelbetRecord& r = member.Record;
  DeflectionFacts f;
  f.LimitChoice = r.DeflectionLimitIndex;
  f.LongTermOnly = r.LongTermOnly != 0;
  f.FromChord = r.DeflectionFromChord != 0;
  f.Creep = r.CreepCoefficient;
  f.Ecm = member.Design.Ecm;
  f.Fctm = MaterialFactsOf(r, member.Design).Fctm;
  f.NoTensionBars = check.NoTensionBars;
  // DeflectionAt leaves its results in the state of the context it is given, so it runs on a copy
  // and the member keeps its own. Beta1 to ADd are read back from the copy and must therefore
  // follow the call. Without stations the call is skipped, and they are the values the member
  // already held.
  rc::SectionStateRec copy = member.State;
  rc::MemberContext own(member.Design, member.Record, copy);
  // These members are carried over one by one, as the constructor does not take them; a new one
  // that the deflection calculation reads has to be added here as well.
  own.Bar = member.Bar;
  own.DisplayDecimals = member.DisplayDecimals;
  own.ForcesFromResults = member.ForcesFromResults;
  own.Fcd = member.Fcd;
  own.Klt = member.Klt;
  if (check.Stations && !check.Stations->empty()) f.Deflection = DeflectionAt(own, check, x);
  f.Beta1 = copy.CrackBeta1, f.Beta2 = copy.CrackBeta2;
  f.A0 = copy.DeflectionA0, f.A0d = copy.DeflectionA1, f.ADd = copy.DeflectionA2;
  // Gives null for a negative index or one past the end, and fill then leaves that station at its
  // defaults.
  auto station = [&](std::int32_t index) -> const TPrzekRs* {
    if (!check.Stations || index < 0 || static_cast<std::size_t>(index) >= check.Stations->size()) return nullptr;
    return (*check.Stations)[static_cast<std::size_t>(index)].get();
  };
  auto fill = [](const TPrzekRs* st, DeflectionStation& d) {
    if (st == nullptr) return;
    d = {st->M, st->Ml, st->Mcr, st->W1, st->XI, st->XII, st->JI, st->JII,
         st->XIl, st->XIIl, st->JIl, st->JIIl, st->Bs, st->BsL, st->BlL};
  };
  // Both indices are taken from the copy after the calculation, not from member.State, so that
  // they belong to the same run as the deflections above.
  fill(station(copy.MaxMStation), f.All);
  fill(station(copy.MaxMLongStation), f.LongTerm);
  return f;
}

// x is stored as given, without a comparison with the member's length.
ReportContext ReportContextOf(const rc::MemberContext& member, double x) {
  ReportContext c;
  c.Bar = member.Bar;
  c.Digits = member.DisplayDecimals;
  c.X = x;
  c.Length = member.Design.Member.Length;
  c.ActiveGroups1 = member.Design.ActiveLoadSet.Id1;
  c.ActiveGroups2 = member.Design.ActiveLoadSet.Id2;
  return c;
}

}  // namespace concdes::report
