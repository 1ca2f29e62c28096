#pragma once
// Chapters 0 (section and materials) and 1 (internal forces) of the design
// report: pure functions of the chapter's template text, the report's
// context and the values the checks left, gathered by report_inputs.h.
#include <string>

#include "concdes/report/report_conventions.h"

namespace concdes::report {

// The first profile of the design section and the section's properties.
struct SectionFacts {
  std::string Name;  // UTF-8
  char Shape = ' ';
  double H = 0, S = 0, G = 0, T = 0, S2 = 0, T2 = 0, Vx = 0, Vy = 0;  // mm
  double AngleDeg = 0;
  double ProfileArea = 0;  // cm²
  double Ix = 0, Iy = 0;   // cm⁴ of the section
};

// The materials of the design and their design values.
struct MaterialFacts {
  std::string ConcreteName;  // UTF-8; empty: the class has no name
  double StrengthFactor = 1, Fck = 0, GammaC = 0, Fcd = 0;
  double Fctm = 0, Fctd = 0, Ecm = 0;
  std::string SteelGrade, SteelClass;  // UTF-8
  double Fyk = 0, GammaS = 0, Fyd = 0, Ftk = 0;
  double StirrupFyd = 0;
};

// The reinforcement of the section under check.
struct ReinforcementFacts {
  double As1 = 0, As2 = 0;      // cm², provided
  double AsInclined = 0;        // cm², bent-up bars
  double SumAsY2 = 0, SumAsX2 = 0;  // cm⁴
  bool HasBarGroups = false;
  bool Accidental = false;      // design situation
};

// The outline dimensions that chapter 0 prints (mm; 0 when not set).
struct OutlineDims {
  double h = 0, b = 0, bw = 0, beff = 0, hf = 0, hfp = 0, haunchA = 0, haunchB = 0, dc = 0, dco = 0;
};
OutlineDims OutlineDimsOf(const SectionFacts& section);
// ξlim = 0.0035 / (fyd / Es + 0.0035).
double XiLimit(double fyd);

std::string WriteSectionChapter(std::string text, const ReportContext& context, const SectionFacts& section,
                                const MaterialFacts& materials, const ReinforcementFacts& bars);

// The forces at the design section and what chapter 1 reads besides them.
struct ForceFacts {
  double ForceM1 = 0, ForceM2 = 0, ForceN = 0, ForceV1 = 0, ForceV2 = 0;  // kN, kNm
  double N = 0, Mx = 0, My = 0;  // N, N·mm with second-order effects
  double CentroidX = 0, CentroidY = 0;
  bool Compressed = false, Slender1 = false, Slender2 = false;
  double Eta1 = 1, Eta2 = 1;
  bool OutOfPlane = false;  // perpendicular slenderness enabled
  double SwayIn = 1e20, SwayOut = 1e20;
  double AddEccentricityY = 0, AddEccentricityX = 0;  // m
  double Torsion = 0;  // kNm
};

std::string WriteForcesChapter(std::string text, const ReportContext& context, const ForceFacts& forces);

// The fields "$NrPr$", "$Zadanie$", "$Odpocz$", "$Odkon$" of several chapters.
void AddHeadFields(FieldList& fields, const ReportContext& context);

}  // namespace concdes::report
