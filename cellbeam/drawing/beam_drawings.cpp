#include "cellbeam/drawing/beam_drawings.h"

#include "framecalc/kernel/parametry2d.h"
#include "designmodule/front/diagrams.h"
#include "designmodule/kernel/number_geometry.h"

namespace cellbeam {

namespace fk = framecalc::kernel;

double AddBeamDeflection(timbdes::TRysunek& drawing, const timbdes::TWynikiPreta& results, const timbdes::TPret& bar) {
  double x0 = 0;
  int side = 0;
  results.MaxAbsValue(timbdes::FunUgiecie, 0, 0, 0, x0, side);
  const double L = bar.L, Lx = L * bar.Cos, Ly = L * bar.Sin;
  // The shear part adds a fifth to the bending deflection.
  const double scale = timbdes::AddDeflectedShape(drawing, results, L, Lx, Ly, 0.2, x0);
  drawing.Add(timbdes::TPioro::Create(1, fk::clFuchsia, timbdes::kPenSolid, timbdes::kPenModeCopy));
  timbdes::TModelPoint previous;
  for (int k = 0; k <= 20; ++k) {
    const double x = L * k / 20;
    const timbdes::TModelPoint p =
        timbdes::DeflectedPoint(x - L / 2, scale * results.ValueAt(timbdes::FunUgiecie, 1, 0, x), Lx, Ly);
    if (k > 0) drawing.Add(timbdes::TLinia::Create(previous, p));
    previous = p;
  }
  return scale;
}

}  // namespace cellbeam
