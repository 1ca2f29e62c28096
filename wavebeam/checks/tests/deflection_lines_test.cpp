#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "designmodule/kernel/profile_kinds.h"
#include "framecalc/kernel/parametry2d.h"
#include "wavebeam/checks/deflection_lines.h"

namespace wavebeam {
namespace {

namespace fk = framecalc::kernel;
using designmodule::TLinia;
using designmodule::TPioro;

// A horizontal 6 m bar bending a uniform 10 mm; the web's shear adds a
// parabola 4 mm at mid-span and nothing at the ends.
TEST(GirderDeflectionLines, TheTotalLineWithTheShearPartAndTheBendingLineAlone) {
  designmodule::TZadanie task;
  auto owned = std::make_unique<designmodule::TPret>();
  owned->L = 6;
  owned->Cos = 1;
  owned->EJ = 1;
  designmodule::TWynikiPreta& r = *owned->CurrentResults;
  r.Present = true;
  designmodule::TPdChar v;
  v.Xs = 0;
  v.Xe = 6;
  v.A[0] = 0.01;
  r.Intervals = {v};
  designmodule::TPdNChar n;
  n.Xs = 0;
  n.Xe = 6;
  r.SecondOrderIntervals = {n};
  task.AddPret(std::move(owned));
  const auto shear = [](double x) { return 0.004 * x * (6 - x) / 9; };

  designmodule::TRysunek d;
  const double scale = AddGirderDeflectionLines(d, r, 6, 6, 0, shear);
  // The largest total, 14 mm at mid-span, at a fifth of L.
  EXPECT_NEAR(scale, 0.2 * 6 / 0.014, 1e-9);
  ASSERT_EQ(d.Count(), 42);
  auto* red = dynamic_cast<TPioro*>(&d[0]);
  auto* magenta = dynamic_cast<TPioro*>(&d[21]);
  ASSERT_TRUE(red && magenta);
  EXPECT_EQ(red->Colour, fk::clRed);
  EXPECT_EQ(red->Width, 2);
  EXPECT_EQ(magenta->Colour, fk::clFuchsia);
  EXPECT_EQ(magenta->Width, 1);
  // Mid-span: the end of the tenth segment of each line.
  auto* totalMid = dynamic_cast<TLinia*>(&d[10]);
  auto* bendingMid = dynamic_cast<TLinia*>(&d[31]);
  ASSERT_TRUE(totalMid && bendingMid);
  // An upward deflection on a bar drawn left to right lies above it.
  EXPECT_NEAR(totalMid->P2.Y, 1.2, 1e-9);
  EXPECT_NEAR(bendingMid->P2.Y, 1.2 * 10 / 14, 1e-9);
  EXPECT_NEAR(totalMid->P2.X, 0, 1e-9);

  // Without a shear part both lines coincide; a bar that does not deflect draws flat.
  designmodule::TRysunek plain;
  EXPECT_NEAR(AddGirderDeflectionLines(plain, r, 6, 6, 0, nullptr), 0.2 * 6 / 0.01, 1e-9);
  r.Intervals[0].A[0] = 0;
  designmodule::TRysunek flat;
  EXPECT_EQ(AddGirderDeflectionLines(flat, r, 6, 6, 0, nullptr), 0.0);
}

// Two silver lines 22 mm off the girder's axis over the web's height,
// wherever the profile stands in its section.
TEST(GirderDeflectionLines, TheWebFoldsSpanTheWebBetweenTheFlanges) {
  designmodule::TProfilS g;
  g.Height = 520;
  g.Width = 200;
  g.Flange = 10;
  g.Width2 = 240;
  g.Flange2 = 12;
  g.Web = 2;
  g.Position = {30, 0};
  designmodule::TRysunek d;
  AddWebFoldLines(d, g);
  ASSERT_EQ(d.Count(), 3);
  auto* pen = dynamic_cast<TPioro*>(&d[0]);
  ASSERT_TRUE(pen);
  EXPECT_EQ(pen->Colour, fk::clSilver);
  for (int k = 0; k < 2; ++k) {
    auto* line = dynamic_cast<TLinia*>(&d[k + 1]);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->P1.X, 30 + (k == 0 ? -22 : 22), 1e-9);
    EXPECT_NEAR(line->P2.X, line->P1.X, 1e-9);
    EXPECT_NEAR(line->P1.Y, 260 - 10, 1e-9);
    EXPECT_NEAR(line->P2.Y, -260 + 12, 1e-9);
  }
}

}  // namespace
}  // namespace wavebeam
