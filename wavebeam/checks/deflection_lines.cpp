/*
 * Adds two overlays to the form's drawings: the girder's deflected shape and the depth of the
 * web's folds. The deflections are sampled first, because the largest total sets the scale that
 * both lines then share. Each line is a chain of straight pieces, added after the pen meant for
 * it.
 */
#include "wavebeam/checks/deflection_lines.h"

#include <array>
#include <cmath>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/parametry2d.h"

namespace wavebeam {

namespace {
constexpr int kSegments = 20;
}

double AddGirderDeflectionLines(designmodule::TRysunek& drawing, const designmodule::TWynikiPreta& results, double L, double Lx,
                                double Ly, const std::function<double(double x)>& shearAt) {
  namespace fk = framecalc::kernel;
  std::array<double, kSegments + 1> bending{}, total{};
  double largest = 0;
  for (int k = 0; k <= kSegments; ++k) {
    const double x = L * k / kSegments;
    bending[static_cast<std::size_t>(k)] = results.ValueAt(designmodule::FunUgiecie, 1, 0, x);
    // An empty shearAt counts as no shear, and the two lines then coincide.
    total[static_cast<std::size_t>(k)] = bending[static_cast<std::size_t>(k)] + (shearAt ? shearAt(x) : 0);
    largest = std::max(largest, std::fabs(total[static_cast<std::size_t>(k)]));
  }
  // A bar without deflection would divide by zero, so it gets scale 0 and straight lines. With L =
  // 10 m and a largest deflection of 0.02 m the scale is 0.2 * 10 / 0.02 = 100, a drawn peak of 2
  // m.
  const double scale = designmodule::SignEps(5, largest) == 0 ? 0 : 0.2 * L / largest;
  const auto line = [&](const std::array<double, kSegments + 1>& w) {
    designmodule::TModelPoint previous;
    for (int k = 0; k <= kSegments; ++k) {
      const designmodule::TModelPoint p = designmodule::DeflectedPoint(L * k / kSegments - L / 2, scale * w[static_cast<std::size_t>(k)], Lx, Ly);
      // Point 0 has no predecessor, so 21 points give 20 pieces.
      if (k > 0) drawing.Add(designmodule::TLinia::Create(previous, p));
      previous = p;
    }
  };
  drawing.Add(designmodule::TPioro::Create(2, fk::clRed, designmodule::kPenSolid, designmodule::kPenModeCopy));
  line(total);
  drawing.Add(designmodule::TPioro::Create(1, fk::clFuchsia, designmodule::kPenSolid, designmodule::kPenModeCopy));
  line(bending);
  return scale;
}

void AddWebFoldLines(designmodule::TRysunek& drawing, designmodule::TProfil& girder) {
  const designmodule::TProfilOutline o = girder.PlacedOutline();
  // A welded I: point 0 lies under the top flange, point 6 on the bottom one.
  if (o.Points.size() < 7) return;
  const double axis = o.Axes[2].X, top = o.Points[0].Y, bottom = o.Points[6].Y;
  drawing.Add(designmodule::TPioro::Create(1, framecalc::kernel::clSilver, designmodule::kPenSolid,
                                           designmodule::kPenModeCopy));
  for (const double x : {axis - 22, axis + 22})
    drawing.Add(designmodule::TLinia::Create({x, top}, {x, bottom}));
}

}  // namespace wavebeam

