/*
 * Answers what a bar or node shows after a calculation: forces, stresses and displacements at a
 * point, and reactions at a node. The force, stress and displacement queries at a point check the
 * bar number and that results are valid, then read the global model; stresses also need the
 * section there, interpolated when the bar's ends differ. Stress lines take two steps: fibres and
 * stresses in the section's own axes first, then the turn and shift into world coordinates.
 */
#include "framecalc/results/bar_point_results.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/result_searches.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::results {

namespace {

bool BarWithResults(int bar) {
  const model::TModelTables& m = model::Model();
  return bar >= 1 && bar <= m.BarCount && m.ResultsValid != 0;
}

}  // namespace

TSectionAlongBar::TSectionAlongBar(int startSection, int endSection, double t) {
  sections::TSectionTable& table = sections::SectionTable();
  if (startSection == endSection) {
    section_ = table.Get(startSection);
    return;
  }
  if (!table.IsValidNumber(startSection)) return;
  // The interpolation is built in the scratch slot; whatever was there
  // goes back.
  std::unique_ptr<sections::TPrzekroj> saved = table.TakeScratch();
  sections::InterpolateSection(startSection, endSection, t);
  // Taken out before the saved section is put back, since both use the one slot. This object then
  // owns the interpolated section, and section_ points to it.
  own_ = table.TakeScratch();
  table.SetScratch(std::move(saved));
  section_ = own_.get();
}

TSectionAlongBar::~TSectionAlongBar() = default;
// A move hands over the owned section without changing its address, so section_ still fits in the
// target.
TSectionAlongBar::TSectionAlongBar(TSectionAlongBar&&) noexcept = default;
TSectionAlongBar& TSectionAlongBar::operator=(TSectionAlongBar&&) noexcept = default;

TSectionAlongBar BarSectionAt(int bar, double x) {
  const model::TModelTables& m = model::Model();
  if (bar < 1 || bar > m.BarCount) return TSectionAlongBar(0, 0, 0);
  const model::TPretRec& b = m.Bar(bar);
  // The position becomes a share of the length: x = 3 on a bar of 12 gives 0.25. A bar without
  // length counts as its start.
  return TSectionAlongBar(b.SectionA, b.SectionB, b.Length > 0 ? x / b.Length : 0);
}

const char* ForceUnit(int kind) { return kind == 0 ? "[kNm]" : "[kN]"; }

double ForceAtPoint(int bar, int kind, int side, double x) {
  if (!BarWithResults(bar)) return 0;
  return model::BarValueAt(model::kBarForceFunctions[static_cast<std::size_t>(std::clamp(kind, 0, 2))], bar, side,
                           x);
}

std::optional<TStressesAtPoint> StressesAtPoint(int bar, int side, double x, int material) {
  if (!BarWithResults(bar)) return std::nullopt;
  const model::TBarForces f = model::BarForcesAt(bar, side, x);
  TStressesAtPoint r{.M = f.M, .T = f.T, .N = f.N};
  // Kept in a variable because it may own the interpolated section that Get points to.
  const TSectionAlongBar section = BarSectionAt(bar, x);
  if (section.Get() == nullptr) return r;
  r.HasSection = true;
  double s1 = 0, s2 = 0;
  sections::CalcSectionStresses(*section.Get(), material, f.N, f.M, r.RatioTop, r.RatioBottom, s1, s2);
  r.SigmaTop = s1 * 0.001;
  r.SigmaBottom = s2 * 0.001;
  double r1 = 0, r2 = 0;
  // This call with material 0 is made only for its ratios. It overwrites s1 and s2, so the
  // stresses above must be stored first.
  sections::CalcSectionStresses(*section.Get(), 0, f.N, f.M, r1, r2, s1, s2);
  r.Ratio = GoverningRatio(r1, r2);
  return r;
}

std::string BarSectionsText(int bar) {
  const model::TModelTables& m = model::Model();
  if (bar < 1 || bar > m.BarCount) return {};
  const model::TPretRec& b = m.Bar(bar);
  if (b.SectionA != b.SectionB) {
    return kernel::FloatToText(4, 0, b.SectionA) + " - " + kernel::FloatToText(4, 0, b.SectionB);
  }
  std::string text = kernel::FloatToText(4, 0, b.SectionA);
  if (const sections::TPrzekroj* s = sections::SectionTable().Get(b.SectionA)) text += " - " + kernel::TrimStr(s->Name);
  return text;
}

// Profiles sharing a material repeat its number in the list, in profile order. The section's own
// material serves only when no profile names one.
std::vector<int> SectionMaterials(int sectionNumber) {
  std::vector<int> numbers;
  const sections::TPrzekroj* section = sections::SectionTable().Get(sectionNumber);
  if (section == nullptr) return numbers;
  for (const auto& profile : section->Profiles) {
    if (profile && profile->FMaterial != nullptr) numbers.push_back(profile->FMaterial->FNumer);
  }
  if (numbers.empty() && section->Material != nullptr) numbers.push_back(section->Material->FNumer);
  return numbers;
}

namespace {

// The solid profiles of a material with the largest and the smallest
// ordinate; no extent (both ordinates 0) when the material has none.
TStressLine MaterialFibres(const sections::TPrzekroj& section, int number) {
  constexpr double kNone = 1e20;
  TStressLine line;
  double largest = -kNone, smallest = kNone;
  for (const auto& p : section.Profiles) {
    if (!p || kernel::FloatSign(p->FPole) <= 0 || p->FMaterial == nullptr || p->FMaterial->FNumer != number) continue;
    // Strictly greater, so of two profiles with the same top the earlier gives the fibre.
    if (sections::ProfilOrdTop(*p) > largest) {
      largest = sections::ProfilOrdTop(*p);
      line.A = sections::ProfilFibreTop(*p);
    }
    if (sections::ProfilOrdBottom(*p) < smallest) {
      smallest = sections::ProfilOrdBottom(*p);
      line.B = sections::ProfilFibreBottom(*p);
    }
  }
  // A limit still at its start value means no profile matched; 0 in both then gives the caller an
  // extent of 0.
  line.EA = largest <= -kNone ? 0 : largest;
  line.EB = smallest >= kNone ? 0 : smallest;
  return line;
}

void SetStresses(TStressLine& line, const sections::TPrzekroj& section, int material, double n, double m) {
  double r1 = 0, r2 = 0;
  sections::CalcSectionStresses(section, material, n, m, r1, r2, line.SigmaA, line.SigmaB);
}

}  // namespace

TSectionStressLines SectionStressLines(const sections::TPrzekroj& section, int material, double n, double m) {
  TSectionStressLines lines;
  if (!section.MultiMaterial) {
    TStressLine line{.A = section.FibreTop, .B = section.FibreBottom, .EA = section.OrdTop, .EB = section.OrdBottom};
    line.Divisions = 16;
    SetStresses(line, section, material, n, m);
    lines.Marked = line;
    return lines;
  }
  for (const auto& item : sections::MaterialList().Items()) {
    // The chosen material also gets a faint line if it is in the list; the marked one comes in
    // addition.
    TStressLine line = MaterialFibres(section, item->FNumer);
    if (line.EA - line.EB <= 0) continue;
    SetStresses(line, section, item->FNumer, n, m);
    lines.Faint.push_back(line);
  }
  TStressLine line = MaterialFibres(section, material);
  const double extent = line.EA - line.EB;
  if (extent <= 0) return lines;
  // Hatch steps for the material's share of the depth.
  const double depth = section.OrdTop - section.OrdBottom;
  line.Divisions = kernel::FloatSign(depth) == 0 ? 1 : static_cast<int>(std::lround(16 * extent / depth));
  // A thin material may round to nothing: 1 of 40 gives 0.4, so 0 steps, raised to 1. An extent of
  // 10 of 40 gives 4.
  if (line.Divisions <= 0 || extent >= 1e20) line.Divisions = 1;
  SetStresses(line, section, material, n, m);
  lines.Marked = line;
  return lines;
}

TStressLineWorld StressLineWorld(const sections::TPrzekroj& section, const TStressLine& line, double stressScale) {
  std::array<kernel::PointF, 2> fibres{line.A, line.B};
  std::array<kernel::PointF, 2> ends{kernel::PointF{line.SigmaA * stressScale, line.EA},
                                     kernel::PointF{line.SigmaB * stressScale, line.EB}};
  kernel::RotatePointsF(fibres, 0, 0, section.Alfa);
  // The stress ends turn by the neutral angle as well, because ordinates are measured in axes
  // turned by it, while the fibres are points of the section itself.
  kernel::RotatePointsF(ends, 0, 0, section.Alfa + section.NeutralAngle);
  // Section points are centimetres about the centroid; world units are millimetres.
  const auto world = [&section](kernel::PointF p) {
    // Shift first, then scale: with Xc = 5, a point at 2 becomes 70.
    return kernel::PointF{(p.x + section.Xc) * 10, (p.y + section.Yc) * 10};
  };
  return {world(fibres[0]), world(fibres[1]), world(ends[0]), world(ends[1])};
}

// Deflection is searched along the whole bar, axial displacement is read only at its two ends.
// There is no check here, so the bar must exist and have results.
double LargestBarDisplacement(int bar) {
  const double length = model::Model().Bar(bar).Length;
  return std::max({std::abs(model::BarMaxAbsOf(model::BarDeflectionAt, bar).Value),
                   std::abs(model::BarValueAt(model::BarAxialDisplacementAt, bar, 1, 0)),
                   std::abs(model::BarValueAt(model::BarAxialDisplacementAt, bar, 1, length))});
}

std::optional<TDisplacementsAtPoint> DisplacementsAtPoint(int bar, double x) {
  if (!BarWithResults(bar)) return std::nullopt;
  TDisplacementsAtPoint r;
  r.Deflection = model::BarValueAt(model::BarDeflectionAt, bar, 1, x);
  r.AxialDisplacement = model::BarValueAt(model::BarAxialDisplacementAt, bar, 1, x);
  r.SlopeDegrees = model::BarValueAt(model::BarSlopeAt, bar, 1, x) * 180 / kernel::kPi;
  const double f = model::MaxRelativeDeflection(bar);
  // This belongs to the whole bar, not to x: 6 over 0.02 gives 300, and no deflection gives 0
  // instead of a division by zero.
  r.SpanToDeflection = kernel::FloatSign(f) == 0 ? 0.0 : model::Model().Bar(bar).Length / f;
  return r;
}

std::optional<TNodeResults> NodeResults(int node) {
  const model::TModelTables& m = model::Model();
  if (node < 1 || node > m.NodeCount) return std::nullopt;
  const model::TWezelRec& n = m.Node(node);
  TNodeResults r;
  r.Supported = n.Support != nullptr;
  r.Hinged = n.Joint != 0;
  r.ReactX = n.ReactX;
  r.ReactY = n.ReactY;
  // The size of the resultant: parts of 3 and 4 give 5.
  r.Reaction = std::hypot(n.ReactX, n.ReactY);
  r.ReactM = n.ReactM;
  r.Ux = n.Ux;
  r.Uy = n.Uy;
  r.Displacement = std::hypot(n.Ux, n.Uy);
  r.RotationDegrees = n.Phi * 180 / kernel::kPi;
  return r;
}

}  // namespace framecalc::results
