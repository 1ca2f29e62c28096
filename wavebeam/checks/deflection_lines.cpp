#include "wavebeam/checks/deflection_lines.h"

#include <array>
#include <cmath>

#include "framecalc/kernel/parametry2d.h"
#include "designmodule/kernel/number_geometry.h"

namespace wavebeam {

namespace {
constexpr int kSegments = 20;
}

double AddGirderDeflectionLines(timbdes::TRysunek& drawing, const timbdes::TWynikiPreta& results, double L, double Lx,
                                double Ly, const std::function<double(double x)>& shearAt) {
  namespace fk = framecalc::kernel;
  std::array<double, kSegments + 1> bending{}, total{};
  double largest = 0;
  for (int k = 0; k <= kSegments; ++k) {
    const double x = L * k / kSegments;
    bending[static_cast<std::size_t>(k)] = results.ValueAt(timbdes::FunUgiecie, 1, 0, x);
    total[static_cast<std::size_t>(k)] = bending[static_cast<std::size_t>(k)] + (shearAt ? shearAt(x) : 0);
    largest = std::max(largest, std::fabs(total[static_cast<std::size_t>(k)]));
  }
  const double scale = timbdes::SignEps(5, largest) == 0 ? 0 : 0.2 * L / largest;
  const auto line = [&](const std::array<double, kSegments + 1>& w) {
    timbdes::TModelPoint previous;
    for (int k = 0; k <= kSegments; ++k) {
      const timbdes::TModelPoint p = timbdes::DeflectedPoint(L * k / kSegments - L / 2, scale * w[static_cast<std::size_t>(k)], Lx, Ly);
      if (k > 0) drawing.Add(timbdes::TLinia::Create(previous, p));
      previous = p;
    }
  };
  drawing.Add(timbdes::TPioro::Create(2, fk::clRed, timbdes::kPenSolid, timbdes::kPenModeCopy));
  line(total);
  drawing.Add(timbdes::TPioro::Create(1, fk::clFuchsia, timbdes::kPenSolid, timbdes::kPenModeCopy));
  line(bending);
  return scale;
}

}  // namespace wavebeam
