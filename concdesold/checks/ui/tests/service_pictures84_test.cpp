// The drawings of the 1984-code checks through the Qt device: XOR and NOT
// marks drawn twice leave the picture as it was, and a section and a member
// drawing saved as pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include "concdesold/checks/capacity_check84.h"
#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/drawings84.h"
#include "concdesold/checks/testing/bending_fixture84.h"
#include "concdesold/checks/testing/service_fixture84.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/qt/qt_dc.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;

QImage Striped() {
  QImage image(400, 400, QImage::Format_RGB32);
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

// The 6 m member of 0.5 m depth at 100 px a metre, the axis at mid-height.
void MemberOutline(platform::Dc& dc) {
  fk::SetWorldMapping(dc, -1, 100, 2.5, 100, 1);
  dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
  dc.SelectBrush(platform::Brush::Null());
  dc.Rectangle({fk::WorldToDevX(0), fk::WorldToDevY(0.25), fk::WorldToDevX(6), fk::WorldToDevY(-0.25)});
}

TEST(ServicePictures84, XorAndNotMarksDrawnTwiceRestoreTheBuffer) {
  fk::ResetParametry2D();
  fk::ResetWorldMapping();
  const QImage original = Striped();
  QImage image = original;
  rcdesign::OutlinePoints vertices{};
  vertices[1] = {-150, -250};
  vertices[2] = {150, -250};
  const rcdesign::TEdge edge(1, 0, 20);
  rcdesign::TOdcinekList lines;
  lines.push_back(std::make_unique<rcdesign::TOdcinek>(-100, -210, 100, -210, 1, 1));
  SectionStateRec84 rec;
  rec.FaDes = 1;
  {
    platform::QtDc dc(image);
    // 1 unit a mm, the centroid at (200, 0): the bottom face at device y 250.
    fk::SetWorldMapping(dc, -200, 1, 0, 1, 1);
    const rcdesign::TPretZbr bar(1, 1, 4, 0, 0, -20, {0, -210});
    DrawBarXor(bar, dc);
    DrawEdgeXor(edge, dc, vertices, 3, {});
    DrawResultantPoints(dc, lines, rec, true, 2);
  }
  EXPECT_NE(image, original);
  {
    platform::QtDc dc(image);
    const rcdesign::TPretZbr bar(1, 1, 4, 0, 0, -20, {0, -210});
    DrawBarXor(bar, dc);
    DrawEdgeXor(edge, dc, vertices, 3, {});
    DrawResultantPoints(dc, lines, rec, true, 2);
  }
  EXPECT_EQ(image, original);
  fk::ResetWorldMapping();
}

TEST(ServicePictures84, SectionDrawingWithItsCompressionZone) {
  // 300 × 500 box with three ⌀20 at the bottom under a sagging 100 kNm
  // (MxDes < 0 puts the bottom in tension): the capacity check leaves its
  // compression zone behind for the drawing.
  fk::ResetParametry2D();
  fk::ResetWorldMapping();
  testing::BendingFixture84 f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  f.AddLayer(-210, 20);
  f.SetForces(0, -100e6);
  f.rec.Mx = -100;
  f.rec.Q1 = 60;
  ASSERT_TRUE(CheckSectionCapacity(f.Context(), f.Section(), f.vertices, f.edges, f.bars, f.rec));

  QImage image(400, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::QtDc dc(image);
    // 1 unit a mm, the centroid at (200, 300).
    fk::SetWorldMapping(dc, -200, 1, 300, 1, 1);
    platform::PointList outline;
    for (const auto& e : f.edges) outline.push_back({fk::WorldToDevX(f.vertices[e->Vertex].x),
                                                     fk::WorldToDevY(f.vertices[e->Vertex].y)});
    dc.SelectBrush(platform::Brush::Solid(ConcreteColor()));
    dc.Polygon(outline);
    DrawCompressionZone(dc, f.Context().Shared.ZoneSegments, f.rec, f.vertices, f.edges, 1);
    for (const auto& bar : f.bars.Items) DrawSectionBar(*bar, dc);
    DrawResultantCircles(dc, f.rec, 1);
    DrawForceSymbols(dc, f.rec, 1);
    DrawBarXor(*f.bars.Items[0], dc);
  }
  // The diagram colour (fuchsia) of the moment arrow is on the picture.
  EXPECT_GT(PixelsOfColour(image, qRgb(255, 0, 255)), 50);
  EXPECT_TRUE(SavePicture(image, "concdesold_section_checks84.png"));
  fk::ResetWorldMapping();
}

TEST(ServicePictures84, MemberDrawingWithStirrupsDiagramsAndDeflection) {
  testing::ServiceFixture84 f;
  f.BottomBars();
  for (double p : {0.0, 0.5, 1.0}) f.AddGroup(3, 20, p);
  f.Zones({{0, 0.25}, {0.25, 0.75}, {0.75, 1}}, 0.15);
  f.zones()[1]->Spacing = 0.3;
  f.SameSpanLoad(10);
  CheckDeflection(f.context(), f.record(), f.rec());
  TPCollection& sections = f.context().DesignSections;
  const double lambdas[] = {2.5, 1.0, 0.8};
  const double positions[] = {0.1, 0.5, 0.9};
  for (int i = 0; i < 3; ++i) {
    sections.AddSorted(std::make_unique<TPrzekWym>(1, positions[i]));
    auto& c = sections.Items[static_cast<std::size_t>(i)]->capacityResult;
    c = std::make_unique<CapacityResultBlock>();
    c->lambda = lambdas[i];
    c->M = 45 * (1 - 4 * (positions[i] - 0.5) * (positions[i] - 0.5));
    auto& d = sections.Items[static_cast<std::size_t>(i)]->designResult;
    d = std::make_unique<DesignResultBlock>();
    d->requiredTension = 2 + 6 * (1 - 4 * (positions[i] - 0.5) * (positions[i] - 0.5));
    d->requiredCompression = 1;
    d->Fa = 9.42;
    d->Fac = 9.42;
    d->FaDes = 1;
    d->FacDes = 1;
    d->plane.k1 = -1e-5;
  }
  QImage image(800, 500, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    platform::QtDc dc(image);
    MemberOutline(dc);
    for (const auto& z : f.zones()) DrawZoneOnMember(f.context(), *z, dc);
    DrawCapacityDiagram(dc, f.context(), kShownMoment, 0.04, 1);
    SectionStateRec84 s = f.rec();
    DrawDeflectionLine(dc, f.context(), f.record(), s, 1);
  }
  EXPECT_GT(PixelsOfColour(image, qRgb(0, 0, 128)), 100);  // navy where lambda ≥ 1
  EXPECT_GT(PixelsOfColour(image, qRgb(255, 0, 0)), 100);  // red: the deflection line and lambda < 1
  EXPECT_TRUE(SavePicture(image, "concdesold_member_checks84.png"));

  // The required bars of the same member: tension (k1 < 0) below the
  // member, compression above, counts beside the bands.
  image.fill(Qt::white);
  {
    platform::QtDc dc(image);
    MemberOutline(dc);
    DrawRequiredReinforcementDiagram(dc, f.context(), 1);
  }
  EXPECT_GT(PixelsOfColour(image, qRgb(0, 0, 128)), 100);
  EXPECT_TRUE(SavePicture(image, "concdesold_member_required_bars84.png"));
}

}  // namespace
}  // namespace concdesold
