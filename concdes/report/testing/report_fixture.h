/*
 * Supplies the full report tests with a complete set of chapter inputs and with panels that write
 * the chapters. BeamInputs fills a ChapterInputs with fixed numbers, without running a solver.
 * ChapterEnvironment wraps those inputs in a factory, from which the report builder gets one panel
 * per index, and each panel passes its index and the shared inputs to the chapter functions. The
 * inputs are held by reference throughout, so they must outlive the environment and its panels.
 */
#pragma once
// A designed beam's chapter inputs for the report tests: a 300 × 500
// section of B25 and A-II in bending with a little compression, three
// stirrup zones, a shear segment with bent-up bars, a cracked section and
// the deflection at mid-span. Pictures are stubbed unless a test sets them.
#include <memory>
#include <string>

#include "concdes/dialog/report_builder.h"
#include "concdes/report/report_chapters.h"

namespace concdes::report::testing {

inline ChapterInputs BeamInputs() {
  ChapterInputs in;
  ReportContext& c = in.Context;
  // The braces in the task name must reach the report escaped, as Hala \{A\}; bare ones would
  // upset the brace balance that the report test counts.
  c.Bar = 3, c.TaskName = "Hala {A}", c.Digits = 2, c.X = 3, c.Length = 6;
  c.ActiveGroups1 = 0b110, c.ActiveGroups2 = 0b100;
  // The callbacks below hold copies of this lambda, so they stay valid after the function returns.
  // Tests search the report for the bracketed names, for example [design] for chapter 2 and
  // [check] for chapter 5.
  auto stub = [](const char* name) { return std::string("[") + name + "]"; };
  c.Pictures.Section = [stub](std::int32_t, std::int32_t) { return stub("section"); };
  c.Pictures.DesignScheme = [stub](std::int32_t, std::int32_t) { return stub("design"); };
  c.Pictures.CheckScheme = [stub](std::int32_t, std::int32_t) { return stub("check"); };
  c.Pictures.MemberZones = [stub](bool, int) { return stub("zones"); };
  c.Pictures.MemberTension = [stub] { return stub("tension"); };
  c.Pictures.MemberDiagram = [stub](std::string_view, bool) { return stub("diagram"); };
  c.Pictures.Fraction = [stub](const std::string*, const std::string&, const std::string&, const std::string*) {
    return stub("fraction");
  };
  c.Pictures.Root = [stub](const std::string*, const std::string&, const std::string*) { return stub("root"); };
  c.Pictures.Magnifier = [stub](double, double, double) { return stub("eta"); };
  c.Pictures.CriticalForce = [stub](double, double, double, double, double, double, double) {
    return stub("ncrit");
  };

  // The values are positional, so they depend on the member order of the struct. Sides are in mm,
  // the rest in cm: 50·30 = 1500 cm², 30·50³/12 = 312500 cm⁴ and 50·30³/12 = 112500 cm⁴.
  in.Section = {"P30x50", 'B', 500, 300, 0, 0, 0, 0, 0, 0, 0, 1500, 312500, 112500};
  in.Materials.ConcreteName = "B25";
  in.Materials.Fck = 20, in.Materials.GammaC = 1.5, in.Materials.Fcd = 13.3, in.Materials.Fctm = 2.2;
  in.Materials.Fctd = 1.0, in.Materials.Ecm = 30000;
  in.Materials.SteelGrade = "18G2", in.Materials.SteelClass = "A-II";
  in.Materials.Fyk = 355, in.Materials.GammaS = 1.15, in.Materials.Fyd = 310, in.Materials.Ftk = 410;
  in.Materials.StirrupFyd = 210;
  in.Bars = {9.42, 4.02, 0, 120000, 40000, true, false};
  // The same load is given twice, in kNm and kN here and in Nmm and N on the next line, and
  // nothing keeps the two in step. The printed eccentricity is -100 / -50 = 2,000 m.
  in.Forces.ForceM1 = -100, in.Forces.ForceN = -50, in.Forces.ForceV1 = 80;
  in.Forces.Mx = -100e6, in.Forces.N = -50e3, in.Forces.Compressed = true;

  BendingFacts& b = in.Bending;
  // The geometry is consistent: a1 = 500 - 450 = 50, ksi = 120/450 = 0.267 and ac + zc = 45 + 405
  // = d.
  b.h = 500, b.d = 450, b.x = 120, b.ksi = 0.267, b.a1 = 50, b.ac = 45, b.zc = 405;
  b.EpsC = -0.0035, b.EpsC1 = -0.002, b.EpsS1 = 0.0096;
  // The internal forces add up to the axial force: -340 + 290 = -50 kN.
  b.Fc = -340e3, b.Fs1 = 290e3, b.Mc = 60e6, b.Ms1 = 58e6;
  b.Acc = 360, b.AsReq1 = 8.9, b.AsMin1 = 2.3, b.As1Prov = 9.42, b.As2Prov = 4.02;
  b.N = -50e3, b.Mx = -100e6, b.Lambda = 1.12, b.SectionArea = 1500;

  in.Slenderness.U = {1, 1, 1e20, 1, 0};
  in.Slenderness.P = {1, 1, 1e20, 1, 0};
  in.Slenderness.SU.Depth = 0.5, in.Slenderness.SP.Depth = 0.3;
  in.Slenderness.Fcd = 13.3, in.Slenderness.Ecm = 30000;

  in.Stirrups.StirrupDiameter = 8, in.Stirrups.StirrupSteel = "A-I";
  in.Stirrups.Fywd = 210, in.Stirrups.Fyk = 355, in.Stirrups.Fck = 20;
  // Zones are fractions of the 6 m bar and join without gaps: the first ends at 0.25·6 = 1.5 m.
  // The sections below, at 0.75, 3 and 5.25 m, fall one in each zone.
  in.Stirrups.Zones = {{0, 0.25, 0.1, 2, 90, 0.5, 0.3, 0.05},
                       {0.25, 0.75, 0.2, 2, 90, 0.5, 0.3, 0.05},
                       {0.75, 1, 0.1, 2, 90, 0.5, 0.3, 0.05}};
  in.Stirrups.Sections = {{0.75, -40, 4e-4, 9.4e-4, 0.15, 0.012, 0.02, 2, 3},
                          {3, 100, 4e-4, 9.4e-4, 0.15, 0.012, 0.02, 2, 3},
                          {5.25, -40, 4e-4, 9.4e-4, 0.15, 0.012, 0.02, 2, 3}};

  in.Shear = {false, true, 1.15, 0, 0, 20, 1.5, 13.3, 1.0, 310, 210};
  ShearSegmentFacts g;
  // The segment covers the first stirrup zone, 0 to 1.5 m. With Kind 2 the report prints VRd3; a
  // test sets Kind to 1 to check that it disappears.
  g.Number = 1, g.Count = 2, g.Xa = 0, g.Xb = 1.5, g.Z = 0.405, g.Kind = 2;
  g.V2 = 160, g.AbsV2 = 160, g.V3 = 150, g.AbsV3 = 150, g.VRd1 = 90, g.VRd2 = 480, g.VRd2Red = 480;
  g.VRd3 = 210, g.VRd3s = 150, g.Ac1 = 0.15, g.Bw1 = g.Bw2 = g.Bw3 = 0.3, g.H1 = 0.5, g.A = 0.05;
  g.AsL = 9.42e-4, g.AswPerp = 1.01e-4, g.Spacing = 0.1, g.HasBent = true, g.Asb = 4.02e-4, g.Sb = 0.6;
  in.Segment = g;
  in.Tension = {120, 260, 40, 4.02e-4, 9.42e-4, 150, 292, 1, 150};

  in.Crack.LimitIndex = 2, in.Crack.SectionArea = 1500, in.Crack.Ix = 312500, in.Crack.Y1 = 250;
  in.Crack.Y2 = -250, in.Crack.Ecm = 30000, in.Crack.Fck = 20, in.Crack.Fyk = 355, in.Crack.Fctm = 2.2;
  in.Crack.Segments = {{0, 1.5, 1.01e-4, 0, 0.1, 90, 4.02e-4, 0.6, 45}};
  // The section counts as cracked because M = 80 exceeds Mcr: Wc = 0.3·0.5²/6 = 0.0125 m³, and
  // 0.0125·2.2 MPa = 27.5 kNm.
  in.CrackSection.X = 3, in.CrackSection.M = 80, in.CrackSection.H = 0.5, in.CrackSection.Bw = 0.3;
  in.CrackSection.A1 = 0.05, in.CrackSection.Ac = 0.15, in.CrackSection.Wc = 0.0125, in.CrackSection.Mcr = 27.5;
  in.CrackSection.Wk = 0.18, in.CrackSection.PerpendicularCrack = true;

  in.Deflection.LimitChoice = 2, in.Deflection.Creep = 2, in.Deflection.Ecm = 30000, in.Deflection.Fctm = 2.2;
  in.Deflection.All = {70, 50, 27.5, 0.0125, 0.25, 0.14, 3.3e-3, 1.1e-3, 0.25, 0.17, 3.5e-3, 1.6e-3, 30, 28, 12};
  // This copies the station as it stands, so it has to follow the line that fills All.
  in.Deflection.LongTerm = in.Deflection.All;
  // The components add up to the size of the deflection, 4 - 1 + 15.5 = 18.5 mm, which is within
  // the L/250 limit of 24 mm.
  in.Deflection.Deflection = -0.0185, in.Deflection.A0 = 0.004, in.Deflection.A0d = -0.001;
  in.Deflection.ADd = 0.0155;
  return in;
}

// A panel whose label and chapter come from the report chapters.
class ReportChapterPanel : public TDialogWewCore {
 public:
  ReportChapterPanel(int index, const PanelHostLinks& links, const ChapterInputs& inputs, double lambda)
      : TDialogWewCore(index, links), inputs_(inputs), lambda_(lambda) {}
  std::string PageLabel() const override { return ChapterLabel(Index(), lambda_); }
  // The text depends on the inputs alone; lambda_ affects only the label, so a panel can lose its
  // chapter while its inputs stay intact.
  std::string FillText(const std::string& block) override { return WriteChapter(Index(), block, inputs_); }
  bool IsApplicable() const override { return true; }

 private:
  const ChapterInputs& inputs_;
  double lambda_;
};

// The builder's environment over such panels; `designLambda` is the state
// the required-reinforcement panel reads.
inline ReportEnvironment ChapterEnvironment(const ChapterInputs& inputs, double designLambda,
                                            std::vector<std::uint16_t>* errors) {
  ReportEnvironment env;
  env.StirrupsOn = true;
  // The inputs are captured by reference and designLambda by value.
  env.CreatePanel = [&inputs, designLambda](int index) -> std::unique_ptr<TDialogWewCore> {
    // Only panel 2 sees designLambda, so a test can make the design fail with -2 and still get
    // chapter 5, whose label follows Bending.Lambda.
    const double lambda = index == 2 ? designLambda : inputs.Bending.Lambda;
    return std::make_unique<ReportChapterPanel>(index, PanelHostLinks{}, inputs, lambda);
  };
  // Only the message number is recorded. A null errors pointer drops the messages; otherwise the
  // vector must outlive the environment.
  env.Error = [errors](std::uint16_t text, const std::string&) {
    if (errors != nullptr) errors->push_back(text);
  };
  return env;
}

}  // namespace concdes::report::testing
