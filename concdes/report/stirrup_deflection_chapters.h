#pragma once
// Chapters 6 (stirrups, one repeated block per zone) and 10 (deflection)
// of the design report.
#include <string>
#include <vector>

#include "concdes/report/report_conventions.h"

namespace concdes::report {

// A stirrup zone: start and end as fractions of the bar's length, spacing
// and the shear computation's smallest height and web width and largest
// distance a of its sections (m).
struct StirrupZoneFacts {
  double Start = 0, End = 1, Spacing = 0.15;
  int Legs = 2;
  double Angle = 90;  // degrees
  double Hmin = 0, Bwmin = 0, A1 = 0;
};

// A shear section: position (m), moment (kNm), bar areas and concrete area
// (m²), least bar diameters (m) and bar counts of the two sides.
struct ShearSectionFacts {
  double X = 0, M = 0, AsTop = 0, AsBottom = 0, Ac = 0, DminTop = 0, DminBottom = 0;
  int NTop = 0, NBottom = 0;
};

struct StirrupFacts {
  double StirrupDiameter = 6;  // mm
  std::string StirrupSteel;    // UTF-8 class name
  double Fywd = 0, Fyk = 0, Fck = 0;
  bool Slab = false;
  std::vector<StirrupZoneFacts> Zones;
  std::vector<ShearSectionFacts> Sections;
};

// ρw,min = 0.08·√fck / fyk.
double MinimumStirrupRatio(double fck, double fyk);
// "10" when ρL,max exceeds 0.03 by more than 0.001, else "15".
std::string SpacingMultiple(double rhoLMax);

std::string WriteStirrupChapter(std::string text, const ReportContext& context, const StirrupFacts& facts);

// A station of the cracking and deflection check (kNm, m, m³, m⁴, MNm²).
struct DeflectionStation {
  double M = 0, Md = 0, Mcr = 0, Wc = 0;
  double xI = 0, xII = 0, JI = 0, JII = 0;
  double xId = 0, xIId = 0, JId = 0, JIId = 0;
  double B0 = 0, B0d = 0, BInfD = 0;
};

struct DeflectionFacts {
  int LimitChoice = 0;  // 0..4: L/150, L/200, L/250, 30 mm, 40 mm
  bool LongTermOnly = false, FromChord = false;
  double Creep = 0;  // φ(t, t0)
  DeflectionStation All, LongTerm;
  double Beta1 = 1, Beta2 = 1;
  double Deflection = 0;  // m, at the position, signed
  double A0 = 0, A0d = 0, ADd = 0;  // m, the three components
  double Ecm = 0, Fctm = 0;         // MPa
  // A station without bars on its tension side: no deflection is checked.
  bool NoTensionBars = false;
};

// The deflection limit in mm.
double DeflectionLimit(int choice, double length);

std::string WriteDeflectionChapter(std::string text, const ReportContext& context, const DeflectionFacts& facts);

}  // namespace concdes::report
