// The decorative model of the three-dimensional view and its camera,
// without a display.
#include <gtest/gtest.h>

#include <cmath>

#include "cellbeam/drawing/beam_model.h"

namespace cellbeam {
namespace {

int CountColour(const TBeamModel& m, const TGlColour& c) {
  int n = 0;
  for (const TGlQuad& q : m.Quads) n += q.Colour == c ? 1 : 0;
  return n;
}

TEST(CellbeamBeamModel, QuadsLinesAndColours) {
  const TBeamModel plain = PlainBeamModel();
  const TBeamModel raised = RaisedBeamModel();
  // 6 end rectangles, 8 flange faces, 40 tee-web segments, 32 posts and 8
  // end-web halves; the raised beam adds 20 plate rectangles.
  EXPECT_EQ(plain.Quads.size(), 94u);
  EXPECT_EQ(raised.Quads.size(), 114u);
  // Ten seams a level on each web face: one level, or two.
  EXPECT_EQ(plain.Lines.size(), 20u);
  EXPECT_EQ(raised.Lines.size(), 40u);
  EXPECT_EQ(CountColour(plain, kEndFaceColour), 6);
  EXPECT_EQ(CountColour(raised, kEndFaceColour), 6);
  EXPECT_EQ(CountColour(plain, TGlColour{0.4f, 0.4f, 0.4f, 1}), 88);
  EXPECT_EQ(CountColour(raised, TGlColour{0.45f, 0.45f, 0.45f, 1}), 108);
  for (const TGlLine& l : plain.Lines) {
    EXPECT_EQ(l.Colour, (TGlColour{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(l.From.Y, 0);
  }
  for (const TGlLine& l : raised.Lines) {
    EXPECT_EQ(l.Colour, (TGlColour{0.35f, 0.35f, 0.35f, 1}));
    EXPECT_EQ(std::fabs(l.From.Y), 10);
  }
}

TEST(CellbeamBeamModel, EveryQuadLiesInThePlaneOfItsUnitNormal) {
  for (const TBeamModel& m : {PlainBeamModel(), RaisedBeamModel()}) {
    for (const TGlQuad& q : m.Quads) {
      const double len = std::abs(q.Normal.X) + std::abs(q.Normal.Y) + std::abs(q.Normal.Z);
      ASSERT_EQ(len, 1);
      for (const TVec3& c : q.Corners) {
        const double along = q.Normal.X != 0 ? c.X - q.Corners[0].X
                             : q.Normal.Y != 0 ? c.Y - q.Corners[0].Y
                                               : c.Z - q.Corners[0].Z;
        EXPECT_EQ(along, 0);
        EXPECT_LE(std::abs(c.Z), 300);
      }
    }
  }
  // The raised beam is 90 deep, the plain one 70.
  double top = 0;
  for (const TGlQuad& q : RaisedBeamModel().Quads)
    for (const TVec3& c : q.Corners) top = std::max(top, c.Y);
  EXPECT_EQ(top, 45);
}

TEST(CellbeamCamera, AzimuthWrapsAndEyeCircles) {
  TOrbitCamera cam;
  EXPECT_EQ(cam.Distance, 800);
  EXPECT_EQ(cam.Elevation, -15);
  EXPECT_EQ(cam.Azimuth, 45);
  cam.Azimuth = 359.9;
  cam.Tick();
  EXPECT_NEAR(cam.Azimuth, 0.4, 1e-9);
  cam.Azimuth = 359.5;
  cam.Tick();
  EXPECT_EQ(cam.Azimuth, 360);  // not past a full turn yet
  cam.Azimuth = 0;
  const TVec3 eye = cam.Eye();
  EXPECT_NEAR(eye.X, 0, 1e-9);
  EXPECT_NEAR(eye.Y, 800 * std::sin(-15 * M_PI / 180), 1e-9);
  EXPECT_LT(eye.Y, 0);  // below the models
  EXPECT_NEAR(eye.Z, 800 * std::cos(-15 * M_PI / 180), 1e-9);
}

TEST(CellbeamCamera, HeightZeroIsTakenAsOne) {
  const TViewProjection p = ProjectionFor(274, 0);
  EXPECT_EQ(p.Height, 1);
  EXPECT_EQ(p.Aspect, 274);
  EXPECT_EQ(ProjectionFor(200, 100).Aspect, 2);
  EXPECT_LT(TViewProjection::kFar, 1e6);
}

}  // namespace
}  // namespace cellbeam
