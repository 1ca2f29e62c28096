#include "concdes/report/report_inputs.h"

#include <stdexcept>

#include "concdes/rcmodel/strengths.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"

namespace concdes::report {

namespace fs = framecalc::sections;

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

MaterialFacts MaterialFactsOf(const ZelbetRecord& record, const DesignContext& context) {
  MaterialFacts m;
  try {
    const fs::TBetonMat& concrete = DesignConcrete(record, context);
    m.ConcreteName = concrete.FNazwa;
    m.StrengthFactor = ConcreteStrengthFactor(record, context);
    m.Fck = ConcreteFck(record, context);
    m.GammaC = ConcreteGammaC(record, context);
    m.Fcd = ConcreteFcd(record, context);
    m.Fctm = FctmFromFck(m.Fck);
    m.Fctd = ConcreteFctd(record, context);
    m.Ecm = context.Ecm;
    const fs::TStalZbrMat& steel = MainSteel(record, context);
    m.SteelGrade = steel.FGatunek;
    m.SteelClass = steel.FNazwa;
    m.Fyk = MainSteelFyk(record, context);
    m.GammaS = SteelGammaS(record);
    m.Fyd = MainSteelFyd(record, context);
    m.Ftk = steel.FFtk;
    m.StirrupFyd = StirrupSteelFyd(record, context);
  } catch (const std::out_of_range&) {
    // A record whose materials the lists do not hold prints no material values.
  }
  return m;
}

ReinforcementFacts ReinforcementFactsOf(const ZelbetRecord& record, const SectionStateRec& state) {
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

BendingFacts BendingFactsOf(const SectionStateRec& s, double sectionArea) {
  BendingFacts b;
  b.h = s.h, b.d = s.d, b.x = s.x, b.ksi = s.ksi, b.a1 = s.a1, b.a2 = s.a2, b.ac = s.ac, b.zc = s.zc;
  b.EpsC = s.EpsC, b.EpsC1 = s.EpsC1, b.EpsS1 = s.EpsS1, b.EpsS2 = s.EpsS2;
  b.Fc = s.Fc, b.Fs1 = s.Fs1, b.Fs2 = s.Fs2, b.Mc = s.Mc, b.Ms1 = s.Ms1, b.Ms2 = s.Ms2;
  b.Acc = s.Acc;
  b.AsReq1 = s.AsReq1, b.AsReq2 = s.AsReq2, b.AsMin1 = s.AsMin1, b.AsMin2 = s.AsMin2;
  b.As1Prov = s.As1, b.As2Prov = s.As2;
  b.N = s.N, b.Mx = s.Mx, b.My = s.My;
  b.Lambda = s.Lambda;
  b.EccKind = s.EccKind;
  b.SectionArea = sectionArea;
  return b;
}

BendingOptions BendingOptionsOf(const MemberContext& member, int envelopeKind) {
  const DesignOptionsRec& o = member.Design.Options;
  BendingOptions b;
  b.Symmetric = o.SymmetricBars != 0;
  b.UseExistingBars = o.UseExistingBars != 0;
  b.EnvelopeMode = o.EnvelopeMode != 0;
  b.EnvelopeKind = envelopeKind;
  b.BarDiameter = BarDiameters[o.BarDiameterIndex < BarDiameters.size() ? o.BarDiameterIndex : 5];
  b.UseCompressionZone = member.Record.UseCompressionZone != 0;
  b.SteelHardening = member.Record.SteelHardening != 0;
  return b;
}

ForceFacts ForceFactsOf(const MemberContext& member) {
  const SectionStateRec& s = member.State;
  const ZelbetRecord& r = member.Record;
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

ReportContext ReportContextOf(const MemberContext& member, double x) {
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
