// The RC drawings through the Qt device: what XOR and NOT draw twice leaves
// the picture as it was, a shadow bar erases its circle, and the section,
// the member and a force scheme saved as pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include <cmath>

#include "concdes/drawing/result_diagrams.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/measuring_dc.h"
#include "platform/qt/qt_dc.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/checks/section/required_reinforcement.h"
#include "rcdesign/checks/section/testing/section_fixture.h"
#include "rcdesign/drawing/force_schemes.h"
#include "rcdesign/drawing/member_drawing.h"
#include "rcdesign/drawing/section_drawing.h"
#include "rcdesign/drawing/testing/draw_fixture.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fk = framecalc::kernel;

QImage Striped() {
  QImage image(600, 600, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
  }
  return image;
}

bool SavePicture(const QImage& image, const char* name) {
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  return image.save(dir + "/" + name);
}

int PixelsOfColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return n;
}

// The section's outline filled light grey.
void DrawOutline(platform::Dc& dc, const rc::OutlinePoints& points, const rc::TEdgeList& edges) {
  platform::PointList outline;
  for (const auto& e : edges) {
    outline.push_back({fk::WorldToDevX(points[e->Vertex].x), fk::WorldToDevY(points[e->Vertex].y)});
  }
  dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
  dc.SelectBrush(platform::Brush::Solid(platform::RGB(215, 215, 215)));
  dc.Polygon(outline);
}

TEST(SectionPictures, XorAndNotDrawnTwiceRestoreTheBuffer) {
  rcdesign::testing::DrawBeam t;
  rcdesign::testing::DrawBeam::SectionView();
  const QImage original = Striped();
  QImage image = original;
  const rc::OutlinePoints& points = t.context().Outline.OutlineVertices;
  const rc::TEdge& edge = *t.context().Outline.OutlineEdgesList.front();
  rc::TOdcinekList lines;
  lines.push_back(std::make_unique<rc::TOdcinek>(-100, -210, 100, -210, 1, 1));
  rc::SectionStateRec state;
  state.AsReq1 = 2;
  const rc::TPretZbr bar(1, 1, 4, 0, 0, -20, {0, -210});
  for (int pass = 0; pass < 2; ++pass) {
    platform::QtDc dc(image);
    rc::DrawEdgeXor(edge, dc, points, 3, {});
    rc::DrawBarXor(bar, dc);
    // The layer only: the resultant circles are copied, not inverted.
    rc::DrawResultantPoints(dc, lines, state, true, 2);
    if (pass == 0) {
      EXPECT_NE(image, original);
    }
  }
  EXPECT_EQ(image, original);
}

TEST(SectionPictures, AShadowBarErasesItsCircle) {
  // A shadow bar has no pen: it fills the circle's inside with the
  // background, as the present bar's outline leaves its rim.
  rcdesign::testing::DrawBeam t;
  rcdesign::testing::DrawBeam::SectionView();
  fk::Parametry2D().KolorTla = fk::clWhite;
  QImage image(600, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  const auto blackInside = [&image] {
    int n = 0;
    for (int y = 490; y < 530; ++y) {
      for (int x = 280; x < 320; ++x) {
        const bool inside = std::hypot(x + 0.5 - 300, y + 0.5 - 510) < 8.5;
        n += inside && (image.pixel(x, y) & 0xFFFFFF) == 0;
      }
    }
    return n;
  };
  {
    platform::QtDc dc(image);
    rc::DrawBar(rc::TPretZbr(1, 1, 4, 0, 0, 20, {0, -210}), dc);
  }
  EXPECT_GT(blackInside(), 200);
  {
    platform::QtDc dc(image);
    rc::DrawBar(rc::TPretZbr(1, 0, 4, 0, 0, 20, {0, -210}), dc);
  }
  EXPECT_EQ(blackInside(), 0);
}

TEST(SectionPictures, SectionWithBarsForcesAndCompressionZone) {
  // 300 × 500 with 3 ⌀20 at the bottom and 2 ⌀12 at the top under 120 kNm
  // and 200 kN of compression, checked with its bars.
  fk::ResetParametry2D();
  fk::ResetWorldMapping();
  rcdesign::testing::SolverFixture f;
  f.AddLayer(3, 20, -210, -100, 100);
  f.AddLayer(2, 12, 210, -100, 100);
  f.SetForces(-200, 120);
  f.state.ForceN = -200;
  f.state.ForceM1 = 120;
  f.state.ForceV1 = 60;
  ASSERT_TRUE(rc::CheckActualReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars));
  ASSERT_FALSE(f.rc.context.ZoneSegments.empty());

  QImage image(700, 800, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::QtDc dc(image);
    fk::SetWorldMapping(dc, -350, 1, 400, 1, 1);
    DrawOutline(dc, f.Points(), f.Edges());
    rc::DrawCompressionZone(dc, f.rc.context, platform::RGB(0, 128, 255), f.state);
    rc::DrawSectionBars(dc, f.bars);
    rc::DrawBarLabels(dc, dc, *f.rc.section, f.bars);
    rc::DrawForceSymbols(dc, f.state);
    rc::DrawSectionForcesCheck(dc, dc, f.member, f.state, f.Points(), f.Edges(), f.bars);
  }
  EXPECT_GT(PixelsOfColour(image, qRgb(255, 0, 255)), 50);  // the force symbols (diagram colour)
  const QRgb scheme = f.state.Lambda >= 1 ? qRgb(0, 0, 128) : qRgb(255, 0, 0);
  EXPECT_GT(PixelsOfColour(image, scheme), 100);
  EXPECT_TRUE(SavePicture(image, "concdes_section_model.png"));
  fk::ResetWorldMapping();
}

TEST(SectionPictures, ForceSchemeOfTheDesignForAReport) {
  // The required bars of a 300 × 500 section under 150 kNm, placed on the
  // design lines, with the dimension lines of a report picture.
  fk::ResetParametry2D();
  fk::ResetWorldMapping();
  rcdesign::testing::SolverFixture f;
  f.SetForces(0, 150);
  f.state.ForceM1 = 150;
  ASSERT_TRUE(
      rc::DetermineRequiredReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars));
  ASSERT_EQ(f.state.Lambda, 0);
  QImage image(700, 800, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::QtDc dc(image);
    fk::SetWorldMapping(dc, -350, 1, 400, 1, 1);
    const platform::MeasuringDc reference;
    DrawOutline(dc, f.Points(), f.Edges());
    rc::DrawCompressionZone(dc, f.rc.context, platform::RGB(0, 128, 255), f.state);
    rc::PlaceRequiredBarsInSection(dc, f.rc.context, f.state);
    rc::DrawSectionForcesDesign(dc, reference, f.member, f.state, f.Points(), f.Edges(), f.rc.context.OutlineSegments);
  }
  EXPECT_FALSE(f.rc.context.NewBars.empty());
  EXPECT_GT(PixelsOfColour(image, qRgb(255, 0, 0)), 100);  // red: reinforcement is required
  EXPECT_GT(PixelsOfColour(image, qRgb(128, 128, 0)), 20);  // the dimension lines (olive)
  EXPECT_TRUE(SavePicture(image, "concdes_force_scheme.png"));
  fk::ResetWorldMapping();
}

TEST(SectionPictures, MemberWithZonesStirrupsAndBothEnvelopes) {
  rcdesign::testing::DrawBeam t;
  fk::Parametry2D().KolorTla = fk::clWhite;
  rc::ZelbetRecord& record = t.beam.rc.record;
  for (double p : {0.0, 0.5, 1.0}) record.BarGroups.push_back(std::make_unique<rc::TPretGlb>(5, 20, p, 30, 30, 30));
  for (double p : {0.0, 1.0}) record.BarGroups.push_back(std::make_unique<rc::TPretGlb>(3, 12, p, 30, 30, 30));
  record.StirrupZones = std::make_unique<rc::TStrefaList>();
  const double bounds[][2] = {{0, 1.0 / 6}, {1.0 / 6, 5.0 / 6}, {5.0 / 6, 1}};
  const double spacings[] = {0.1, 0.25, 0.1};
  for (int i = 0; i < 3; ++i) {
    record.StirrupZones->push_back(std::make_unique<rc::TStrefa>(1, bounds[i][0], bounds[i][1], spacings[i]));
    record.StirrupZones->back()->SpacingSo = 0.05;
  }
  // Eleven design sections with the envelopes of a beam under a parabola of
  // moments: bottom bars everywhere, top bars near the supports; the
  // resistance short of the moment at mid-span.
  for (int i = 0; i <= 10; ++i) {
    const double p = i / 10.0;
    rc::AddDesignSection(t.sections(), p <= 0.5 ? -1 : 1, p);
    rc::TPrzekWym& s = t.sections()[i];
    const double m = 4 * p * (1 - p);
    s.ReqBottom = {{2, 0}, 9 * m, 0.5, 0, 0};
    s.ReqTop = {{4, 0}, 2 * m, 3 * (1 - m), 0, 0};
    s.ReqTotal = s.ReqBottom;
    s.CapM1 = {0.7 + 0.4 * m, -90 * m - 5, {2, 0}};
    s.CapM2 = {0.6, 30 * (1 - m), {4, 0}};
  }
  QImage image(700, 500, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::QtDc dc(image);
    fk::SetWorldMapping(dc, -0.5, 100, 2.5, 100, 1);
    dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
    dc.SelectBrush(platform::Brush::Null());
    dc.Rectangle({fk::WorldToDevX(0), fk::WorldToDevY(0.25), fk::WorldToDevX(6), fk::WorldToDevY(-0.25)});
    rc::DrawBarsAlongMember(dc, t.member());
    for (const auto& zone : *record.StirrupZones) {
      rc::DrawZoneStirrups(*zone, dc, t.member());
      rc::DrawZoneLimits(*zone, dc, t.member());
      rc::DrawZoneLabels(*zone, dc, t.member());
    }
    rc::DrawDesignSectionMarks(dc, t.member());
    DrawRequiredEnvelope(dc, t.member(), 1, 1);
    DrawCapacityEnvelope(dc, t.member(), 0, 0.01, -1);
  }
  EXPECT_GT(PixelsOfColour(image, qRgb(255, 0, 0)), 100);  // red: the highlight, u ≥ 1
  EXPECT_GT(PixelsOfColour(image, qRgb(0, 0, 128)), 100);  // navy: u < 1
  EXPECT_TRUE(SavePicture(image, "concdes_member_envelopes.png"));
}

}  // namespace
}  // namespace concdes
