#pragma once
// Chapters 7 (a shear segment), 8 (longitudinal tension from shear) and 9
// (cracking) of the design report.
#include <optional>
#include <string>
#include <vector>

#include "concdes/report/report_conventions.h"

namespace concdes::report {

// A shear segment as the shear check left it: kN, m, m², degrees.
struct ShearSegmentFacts {
  int Number = 1, Count = 1;
  double Xa = 0, Xb = 0, Z = 0, Theta = 45;
  int Kind = 1;  // 1: VSd <= VRd1, 2: shear reinforcement needed
  double V2 = 0, AbsV2 = 0, DeltaV2 = 0, X2 = 0;
  double V3 = 0, AbsV3 = 0, DeltaV3 = 0, X3 = 0;
  double Fc = 0, Fs1 = 0, Fs2 = 0, M2 = 0;
  double FcB = 0, Fs1B = 0, Fs2B = 0;
  double N = 0;
  double VRd1 = 0, VRd2 = 0, VRd2Red = 0, VRd3 = 0, VRd3s = 0, DeltaVRd2 = 0;
  double Ac1 = 0, Ac2 = 0, AsL = 0, As2 = 0;
  double Bw1 = 0, Bw2 = 0, Bw3 = 0, H1 = 0;
  double SigmaCp = 0, RhoL = 0;
  double AswPerp = 0, AswIncl = 0, Asb = 0, Sb = 0;
  double Spacing = 0.15, Angle = 90, A = 0;  // of the segment's stirrup zone
  bool HasBent = false;
  double BentAngle = 45;
};

// What chapters 7 and 8 read besides the segment.
struct ShearFacts {
  bool Slab = false, DirectSupport = false;
  double K = 1;
  double TopChordSlope = 0, BottomChordSlope = 0;
  double Fck = 0, Fctk = 0, Fcd = 0, Fctd = 0, Fyd = 0, Fywd = 0;  // MPa
};

// The concrete term of VRd1, 0.35·fctd (MPa): the "$tau_Rd$" of chapter 7.
double ConcreteShearStrength(double fctd);
// αc by σcp: 1 + σcp/fcd up to 0.25 fcd, 1.25 up to 0.5 fcd, 2.5 (1 − σcp/fcd) up to fcd, 0 beyond.
double AxialCompressionFactor(double sigmaCp, double fcd);

// Without a segment the text stays as it is.
std::string WriteShearSegmentChapter(std::string text, const ReportContext& context, const ShearFacts& shear,
                                     const std::optional<ShearSegmentFacts>& segment);

// The tensile force with the shear shift at the cursor (kN, m²).
struct TensionFacts {
  double Fsg = 0, Fsd = 0, DeltaFtd = 0, Asg = 0, Asd = 0, TopLimit = 0, BottomLimit = 0, CotAlpha = 0;
  double V = 0;  // of the current shear section
};

std::string WriteShearTensionChapter(std::string text, const ReportContext& context, const ShearFacts& shear,
                                     const std::optional<ShearSegmentFacts>& segment, const TensionFacts& tension);

// A cracking section (m, m², m³, kN, kNm, MPa, mm where said).
struct CrackSectionFacts {
  double X = 0, M = 0, N = 0, V = 0;
  double H = 0, Bw = 0, A1 = 0;
  double AsNeg = 0, AsPos = 0, Ac = 0, Wc = 0, Wc2 = 0, E = 0;
  double Kc = 0, K = 0, Act = 0, SigmaSLim = 0, AsMin = 0;
  double Mcr = 0, Ncr = 0;
  double As = 0, ActEff = 0, RhoR = 0, Phi = 0;  // φ in m
  double K2 = 0, Srm = 0, EpsS = 0, EpsSm = 0, Sigma1 = 0, Sigma2 = 0, Wk = 0;
  double RhoW1 = 0, RhoW2 = 0, RhoW3 = 0, Eta1 = 1, Eta2 = 1, PhiB = 0;  // φb in mm
  double Tau = 0, Lambda = 0, WkU = 0;
  bool PerpendicularCrack = false, InclinedCrack = false;
  int Side = 0;
};

// A shear segment as chapter 9 reads it.
struct CrackSegmentFacts {
  double Xa = 0, Xb = 0;
  double AswPerp = 0, AswIncl = 0, Spacing = 0.15, Angle = 90, Asb = 0, Sb = 0, BentAngle = 45;
};

struct CrackFacts {
  double K1 = 0, Beta1 = 0, Beta2 = 0;
  int LimitIndex = 0;  // 0.1, 0.2, 0.3 mm
  double Beta = 1.7;
  double StirrupDiameter = 6;  // mm
  double SectionArea = 0, Ix = 0, Y1 = 0, Y2 = 0;  // cm², cm⁴, mm
  double Ecm = 0, Fck = 0, Fyk = 0, Fctm = 0;
  std::vector<CrackSegmentFacts> Segments;
};

// xa < x < xb, or x at xa with side −1, or at xb with side +1.
bool SegmentContainsSection(const CrackSegmentFacts& segment, double x, int side);

std::string WriteCrackingChapter(std::string text, const ReportContext& context, const CrackFacts& facts,
                                 const CrackSectionFacts& section);

}  // namespace concdes::report
