#pragma once
// Chapters 2 (required main reinforcement) and 5 (capacity with the
// provided bars) of the design report: both describe one strain state of
// the design section.
#include <string>

#include "concdes/report/general_chapters.h"

namespace concdes::report {

// The strain state of the section (the section state record): mm, N, N·mm,
// strains as numbers, areas cm².
struct BendingFacts {
  double h = 0, d = 0, x = 0, ksi = 0, a1 = 0, a2 = 0, ac = 0, zc = 0;
  double EpsC = 0, EpsC1 = 0, EpsS1 = 0, EpsS2 = 0;
  double Fc = 0, Fs1 = 0, Fs2 = 0, Mc = 0, Ms1 = 0, Ms2 = 0;
  double Acc = 0;
  double AsReq1 = 0, AsReq2 = 0, AsMin1 = 0, AsMin2 = 0;
  double As1Prov = 0, As2Prov = 0;
  double N = 0, Mx = 0, My = 0;
  double Lambda = 0;
  int EccKind = 0;
  double SectionArea = 0;  // cm²
};

// The options the two chapters read.
struct BendingOptions {
  bool Symmetric = false, UseExistingBars = false, EnvelopeMode = false;
  int EnvelopeKind = 0;  // 0 top, 1 top and bottom, 2 bottom
  double BarDiameter = 16;  // mm
  bool UseCompressionZone = false, SteelHardening = false;
};

// Bars of diameter ds for an area: round(area / a + 0.49), halves to even.
int BarCount(double area, double diameter);

std::string WriteRequiredReinforcementChapter(std::string text, const ReportContext& context,
                                              const MaterialFacts& materials, const BendingFacts& state,
                                              const BendingOptions& options);
std::string WriteCapacityChapter(std::string text, const ReportContext& context, const MaterialFacts& materials,
                                 const BendingFacts& state, const BendingOptions& options);

}  // namespace concdes::report
