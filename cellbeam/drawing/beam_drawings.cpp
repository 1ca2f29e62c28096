/*
 * Adds a bar's deflected shape to a drawing as two curves: the shared helper draws the one with
 * the shear part and returns its scale, which the plain curve drawn here reuses so that both can
 * be compared.
 */
#include "cellbeam/drawing/beam_drawings.h"

#include "designmodule/front/diagrams.h"
#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/parametry2d.h"

namespace cellbeam {

namespace fk = framecalc::kernel;

double AddBeamDeflection(designmodule::TRysunek& drawing, const designmodule::TWynikiPreta& results, const designmodule::TPret& bar) {
  double x0 = 0;
  int side = 0;
  results.MaxAbsValue(designmodule::FunUgiecie, 0, 0, 0, x0, side);
  const double L = bar.L, Lx = L * bar.Cos, Ly = L * bar.Sin;
  // The shear part adds a fifth to the bending deflection.
  const double scale = designmodule::AddDeflectedShape(drawing, results, L, Lx, Ly, 0.2, x0);
  drawing.Add(designmodule::TPioro::Create(1, fk::clFuchsia, designmodule::kPenSolid, designmodule::kPenModeCopy));
  designmodule::TModelPoint previous;
  // Point 0 only sets the start, so 21 points give 20 lines. Positions count from mid-span: for L
  // = 6 they run from -3 to 3.
  for (int k = 0; k <= 20; ++k) {
    const double x = L * k / 20;
    const designmodule::TModelPoint p =
        designmodule::DeflectedPoint(x - L / 2, scale * results.ValueAt(designmodule::FunUgiecie, 1, 0, x), Lx, Ly);
    if (k > 0) drawing.Add(designmodule::TLinia::Create(previous, p));
    previous = p;
  }
  return scale;
}

}  // namespace cellbeam
