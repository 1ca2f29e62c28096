#pragma once
// Chapters 3 (buckling lengths) and 4 (eccentricities, creep and critical
// forces) of the design report, for the frame plane (U) and the plane
// perpendicular to it (P).
#include <string>

#include "concdes/report/report_conventions.h"

namespace concdes::report {

// The buckling data of one plane as the design record holds it.
struct BucklingPlane {
  double RestraintA = 0, RestraintB = 0;  // ka, kb
  double Sway = 1e20;                     // kv
  double Beta = 1;                        // β
  double ColumnLength = 0;                // m
};

// What the slenderness computation left for one plane.
struct SlendernessPlane {
  double Ee = 0;      // m
  double Eta = 1;
  double Ncrit = 0;   // kN
  bool Slender = false;
  double Ic = 0, Is = 0;  // m⁴
  double M1 = 0, M2 = 0;  // kNm, larger and smaller end moment
  double N = 0;           // kN
  int Case = 0;           // 1, 2, 3, 0
  double AddEccentricity = 0;  // m, ea stored in the design record
  double Depth = 0;            // m, the mean depth of the end sections in the plane
};

struct SlendernessFacts {
  int Method = 0;  // 0 by the code, 1 by mechanics, 2 given
  BucklingPlane U, P;
  SlendernessPlane SU, SP;
  bool OutOfPlane = false;  // perpendicular slenderness enabled
  bool HasBarGroups = false;
  int Storeys = 1;
  double Creep = 0;          // φ(∞, t0)
  double LongTermRatio = 1;  // NSd,lt / NSd
  double Ecm = 0, Fcd = 0;   // MPa
};

// κ = 1 / (1 + k / 4) of an end, κv = 1 / (1 + kv).
double EndKappa(double restraint);
double SwayKappa(double sway);
// KA, KB: κ when the method is 1, else k / 4.
double EndFactor(int method, double restraint);
// The larger of KA and KB, 1 when that is 0.
double KwFactor(double ka, double kb);
// (e0/h): the largest of 0.05, (ea + ee) / h and 0.5 − 0.01·(l0/h + fcd).
double RelativeEccentricity(double ea, double ee, double h, double l0, double fcd);
// MU by the case: 0.6 M1 + 0.4 M2, 0.4 M1, else M1.
double EquivalentMoment(int eeCase, double m1, double m2);
// a = L/600 when κv ≤ 0.1, else (1/n + 1)·L/600.
double AccidentalBase(double length, double kappaV, int storeys);

std::string WriteBucklingChapter(std::string text, const ReportContext& context, const SlendernessFacts& facts);
std::string WriteEccentricityChapter(std::string text, const ReportContext& context, const SlendernessFacts& facts);

}  // namespace concdes::report
