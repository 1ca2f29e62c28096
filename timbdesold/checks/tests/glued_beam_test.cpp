#include <gtest/gtest.h>

#include <cmath>

#include "timbdesold/checks/check_engine.h"
#include "timbdesold/checks/member_checks.h"
#include "timbdesold/checks/testing/timber_bar_fixture.h"

namespace timbdesold {
namespace {

TEST(TimberGluedBeam, BendingShearAndDeflectionAgainstHandValues) {
  // A glued beam 120 × 400 mm (h/b 3.3: kh = 1; braced: kst = 1) of timber
  // with Rdm 13, Rdv 1.3, E 10000 MPa, simply supported over 5 m under
  // 5 kN/m. m = 1 (moisture class 1, no conditions, pine, straight).
  testing::BeamTask task;
  task.Glued = true;
  testing::TimberBarFixture f(task);
  ASSERT_TRUE(f.solved);
  f.dane.DeflectionFromChord = 1;  // limit L/350 over the bar's length

  // Bending at mid-span: M = q·L²/8 = 15.625 kNm, W = 12·40²/6 = 3200 cm³,
  // σ = 15.625/3200·1000 = 4.8828 MPa, 4.8828/13 = 0.3756.
  const ScanResult bending = FindMaxAlongBar(f.context, BendingCheckAt, 1, f.wyniki);
  EXPECT_NEAR(bending.MaxValue, 15.625 / 3200 * 1000 / 13, 1e-9);
  EXPECT_DOUBLE_EQ(bending.X, 2.5);

  // Shear at the supports: V = q·L/2 = 12.5 kN, S1 = 40²·12/8 = 2400 cm³,
  // I1 = 12·40³/12 = 64000 cm⁴, τ = 12.5·2400/64000/12·10 = 0.3906 MPa,
  // 0.3906/1.3 = 0.3005, at a support.
  const ScanResult shear = FindMaxAlongBar(f.context, ShearCheckAt, 1, f.wyniki);
  EXPECT_NEAR(shear.MaxValue, 12.5 * 2400 / 64000.0 / 12 * 10 / 1.3, 1e-9);
  EXPECT_TRUE(shear.X == 0 || shear.X == 5) << shear.X;

  // The section-forces panel: the extreme fibre stress at mid-span,
  // 15.625/3200e-6 = 4882.8 kPa.
  const ScanResult stress = FindMaxAlongBar(f.context, StressCheckAt, 1, f.wyniki);
  EXPECT_NEAR(stress.MaxValue, 15.625 / 3200e-6, 1e-6);
  EXPECT_DOUBLE_EQ(stress.X, 2.5);

  // Deflection: EI = 10⁷ kPa·64000e-8 m⁴ = 6400 kNm², f = 5·q·L⁴/(384·EI)
  // = 15625/2457600 m = 6.3578 mm; 6.3578/5000·350 = 0.4450.
  const double f0 = 5 * 5 * 625 / (384 * 6400.0) * 1000;
  const ScanResult deflection = FindMaxAlongBar(f.context, DeflectionCheckAt, 1, f.wyniki);
  EXPECT_NEAR(deflection.MaxValue, f0 / 5000 * 350, 1e-6);

  // The deflection governs, found at the bar's start where it is checked.
  const ScanResult governing = FindMaxAlongBar(f.context, GoverningCheckAt, 1, f.wyniki);
  EXPECT_NEAR(governing.MaxValue, f0 / 5000 * 350, 1e-6);
  EXPECT_EQ(governing.X, 0);
  EXPECT_EQ(f.context.GoverningCheck, kPanelDeflection);
  // The scans leave the caller's record alone; a point evaluation fills it.
  EXPECT_EQ(f.wyniki.fMax, 0);
  CheckBarAtPoint(f.context, 1, 1, f.Working(), 2.5, f.wyniki);
  EXPECT_NEAR(f.wyniki.SigmaM, 15.625 / 3200 * 1000, 1e-9);
  EXPECT_NEAR(f.wyniki.fMax, f0, 1e-6);
  EXPECT_EQ(f.wyniki.kh, 1);
  EXPECT_EQ(f.dane.Kst, 1);
  EXPECT_EQ(f.context.Warning.Number, 0);
}

}  // namespace
}  // namespace timbdesold
