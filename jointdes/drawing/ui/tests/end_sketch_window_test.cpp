// The end-connection sketch windows: fitting, refusal, focus and Tab, and
// pictures of both kinds for a flush, an extended and a bisector plate.
#include "jointdes/drawing/ui/end_sketch_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>

#include "framecalc/kernel/parametry2d.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/drawing/end_sketch.h"
#include "platform/testing/test_paths.h"

namespace jointdes::drawing {
namespace {

using checks::testing::EndNodeFixture;

// An I section h × b with web g and flanges t, centred.
std::unique_ptr<framecalc::sections::TPrzekroj> ISection(double h, double b, double g, double t) {
  // The second flange repeats the width and thickness of the first, so the section is symmetrical.
  auto section = designkernel::testing::FixtureSection(
      {{.shape = 'I', .kind = framecalc::sections::kUserDefined, .h = h, .s = b, .g = g, .t = t, .s2 = b, .t2 = t, .tm = t, .tm2 = t}});
  section->Name = "I " + std::to_string(static_cast<int>(h));
  // The extents are set by hand about the centre: 300 by 150 gives x from -75 to 75 and y from
  // -150 to 150.
  section->MinX = -b / 2;
  section->MaxX = b / 2;
  section->MinY = -h / 2;
  section->MaxY = h / 2;
  return section;
}

// Builds a node with two bars and a connection on each, and shows the sketch window of the first
// connection.
class EndSketchWindowTest : public ::testing::Test, public EndNodeFixture {
 protected:
  // The sections are added once and kept as the indices that Joint passes to AddBar.
  EndSketchWindowTest() {
    beam = AddSection(ISection(300, 150, 7, 11));
    column = AddSection(ISection(200, 200, 9, 15));
  }

  // A beam leaving the node at 0° on a column going down, or on the
  // bisector with a rafter at 160°; calculated and verified.
  template <typename Kind>
  Kind& Joint(std::uint8_t kind, bool bisector) {
    // The first bar is always the beam at 0°; only the second differs between the two layouts.
    AddBar(0, 11, true, beam, beam);
    if (bisector) {
      AddBar(160, 12, true, beam, beam);
    } else {
      AddBar(-90, 12, true, column, column);
    }
    Kind& b = Add<Kind>(1, kind);
    Kind& other = Add<Kind>(2, kind);
    // Both connections are bound to their bars before the first one is calculated, so the
    // calculation finds the joint complete. Only the first is calculated and returned.
    for (Kind* c : {&b, &other}) {
      c->ForcesGiven = 1;
      c->BindToBar();
    }
    b.CalculateIn(context);
    (void)b.VerifyIn(context);
    return b;
  }

  // ZoomFit is deliberately left out: the first test checks that the window fits itself when it
  // opens.
  static void Show(TEndSketchWindow& w) {
    w.resize(360, 360);
    w.show();
    QApplication::processEvents();
    w.EnsureCreated();
  }

  // The plate's X1 and X2 may come in either order, so they are sorted first; the top is the
  // larger world y. The window may be bigger than the plate on any side.
  static bool Holds(const TEndSketchWindow& w, const drawing::EndSketchPlate& p) {
    return w.WorldLeft <= std::min(p.X1, p.X2) && w.WorldRight >= std::max(p.X1, p.X2) && w.WorldTop >= p.Ytop &&
           w.WorldBottom <= p.Ybottom;
  }

  int beam = 0, column = 0;
};

TEST_F(EndSketchWindowTest, OpensFittedToThePlateAndRefusesAWindowBeyondItsLimit) {
  checks::TPolaczDSpaw& b = Joint<checks::TPolaczDSpaw>(checks::kKindWeldedEnd, false);
  // The column layout must not count as a bisector joint, or the test would fit another kind of
  // plate than it means to.
  ASSERT_EQ(b.Bisector, 0);
  TRysDSpaw w(nullptr, b);
  Show(w);
  EXPECT_EQ(w.Zoom, 1);
  EXPECT_TRUE(Holds(w, drawing::EndSketchPlateOf(b)));

  // Zoomed in, command 1130 fits again.
  w.CmZoomIn();
  w.Command(framecalc::kernel::kCmZoomFit);
  EXPECT_EQ(w.Zoom, 1);
  EXPECT_TRUE(Holds(w, drawing::EndSketchPlateOf(b)));

  // A plate 30 m high: refused, the view stays and nothing repaints.
  w.RepaintNow();
  const framecalc::kernel::WorldBox before = w.Shown();
  const int paints = w.FullPaints();
  // 30000 alone is over the 20000 span limit, whatever the rest of the plate measures.
  b.PlateH1 = 30000;
  w.ZoomFit();
  w.RepaintNow();
  EXPECT_EQ(w.FullPaints(), paints);
  EXPECT_EQ(w.WorldTop, before.Top);
  EXPECT_EQ(w.WorldLeft, before.Left);
  // A height of 80 brings the plate back within the limits, so the same call is accepted again.
  b.PlateH1 = 80;
  w.ZoomFit();
  w.RepaintNow();
  // Exactly one more paint: the accepted fit asked for it, and the refusal before had left none
  // waiting.
  EXPECT_EQ(w.FullPaints(), paints + 1);
  EXPECT_TRUE(Holds(w, drawing::EndSketchPlateOf(b)));
}

TEST_F(EndSketchWindowTest, TabMovesToTheDialogsNextControlUnlessAZoomWindowIsPicked) {
  checks::TPolaczDSrub& b = Joint<checks::TPolaczDSrub>(checks::kKindBoltedEnd, false);
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  // The dialog takes ownership of both controls, and their order of creation is the order in which
  // Tab visits them.
  auto* sketch = new TRysDSrub(&dialog, b);
  sketch->setMinimumSize(200, 200);
  auto* edit = new QLineEdit(&dialog);
  layout->addWidget(sketch);
  layout->addWidget(edit);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  sketch->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  // Some platforms give a test window no focus; the rest would then fail for reasons outside the
  // sketch.
  if (!sketch->hasFocus()) GTEST_SKIP() << "the platform gives no focus";
  EXPECT_EQ(sketch->Focused, 1);
  // The focus frame round the client area, in the text colour.
  const framecalc::kernel::Parametry2DModel& options = framecalc::kernel::Parametry2D();
  const QRgb text = framecalc::kernel::ToQColor(framecalc::kernel::ColorRGB(options.KolorTekst)).rgb();
  const QRgb background = framecalc::kernel::ToQColor(framecalc::kernel::ColorRGB(options.KolorTla)).rgb();
  // With equal colours the two pixel checks below could not tell a drawn frame from a wiped one.
  ASSERT_NE(text, background);
  // The corner (0, 0) is where DrawFrame starts and ends, so it belongs to the frame at every
  // window size.
  EXPECT_EQ(sketch->BackBuffer().pixel(0, 0), text);

  // In this mode focusNextPrevChild declines, so the key goes to the sketch and the focus stays.
  sketch->ZoomWindowMode = true;
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(sketch, &tab);
  QApplication::processEvents();
  EXPECT_TRUE(sketch->hasFocus());

  sketch->ZoomWindowMode = false;
  QKeyEvent tab2(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(sketch, &tab2);
  QApplication::processEvents();
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(sketch->Focused, 0);
  // The frame was painted over in the background colour when the focus left.
  EXPECT_EQ(sketch->BackBuffer().pixel(0, 0), background);
}

TEST_F(EndSketchWindowTest, PicturesOfBothKindsFlushExtendedAndOnTheBisector) {
  // The bisector scene has a haunch with its flange below the beam, inside
  // a plate that reaches below it.
  struct Scene {
    const char* name;
    bool bisector;
    // Copied to PlateH1 and PlateH2. Both zero is the flush plate; an h2 above zero also adds the
    // haunch and changes the bolt distances of the bolted kind.
    double h1, h2;
  };
  const Scene scenes[] = {{"flush", false, 0, 0}, {"extended", false, 80, 0}, {"bisector", true, 80, 150}};
  const QRgb grey = qRgb(192, 192, 192);
  for (const Scene& scene : scenes) {
    for (const std::uint8_t kind : {checks::kKindWeldedEnd, checks::kKindBoltedEnd}) {
      // All six passes, three scenes by two kinds, reuse one node, so the joint of the previous
      // pass is removed before a new one is built.
      Node.Header.Connections.clear();
      Node.Bars.clear();
      // Declared inside the loop, so the window is gone before the next pass clears the connection
      // it refers to.
      std::unique_ptr<TEndSketchWindow> w;
      std::string name;
      if (kind == checks::kKindWeldedEnd) {
        checks::TPolaczDSpaw& b = Joint<checks::TPolaczDSpaw>(kind, scene.bisector);
        b.PlateH1 = scene.h1;
        b.PlateH2 = scene.h2;
        if (scene.h2 > 0) {
          b.Stiff2 = {checks::Real48Value(8), checks::Real48Value(120), checks::Real48Value(400)};
          b.Stiff2Flange = {checks::Real48Value(10), checks::Real48Value(100), checks::Real48Value(0)};
        }
        // Joint calculated the connection before the plate and the haunch were set, so the results
        // are brought up to date before the window paints from them.
        b.CalculateIn(context);
        (void)b.VerifyIn(context);
        w = std::make_unique<TRysDSpaw>(nullptr, b);
        name = "TRysDSpaw";
      } else {
        checks::TPolaczDSrub& b = Joint<checks::TPolaczDSrub>(kind, scene.bisector);
        b.PlateH1 = scene.h1;
        b.PlateH2 = scene.h2;
        if (scene.h2 > 0) {
          b.Stiff2 = {checks::Real48Value(8), checks::Real48Value(120), checks::Real48Value(400)};
          b.Stiff2Flange = {checks::Real48Value(10), checks::Real48Value(100), checks::Real48Value(0)};
        }
        b.PlateS1 = b.PlateS2 = 25;
        // The distances are entered as text, with values separated by spaces, and the rows depend
        // on the scene: the extended plate gets three values here, the flush one two.
        b.BoltDistA = scene.h1 > 0 ? "40 70 60" : "60 60";
        b.BoltDistA2 = scene.h2 > 0 ? "50" : "60";
        b.BoltDistB = "45";
        // The texts must be parsed before CalculateIn, or the calculation would not see the
        // distances just entered.
        b.ParseAllBoltDistances();
        b.CalculateIn(context);
        (void)b.VerifyIn(context);
        // Without bolt positions there would be no holes to draw, and the picture would not show
        // what sets this kind apart.
        ASSERT_FALSE(b.BoltPosB.empty());
        w = std::make_unique<TRysDSrub>(nullptr, b);
        name = "TRysDSrub";
      }
      // Confirms that the bars' angles gave the joint the scene asks for, before a picture is
      // saved under its name.
      ASSERT_EQ(w->Connection().Bisector, scene.bisector ? 1 : 0) << scene.name;
      Show(*w);
      // A reference into the window, valid here because w lives until the end of the pass.
      const QImage& image = w->BackBuffer();
      ASSERT_FALSE(image.isNull());
      // The welds are painted: grey pixels somewhere.
      bool greyFound = false;
      // Both loops stop at the first grey pixel; one is enough to show that a weld was drawn.
      for (int y = 0; y < image.height() && !greyFound; ++y) {
        for (int x = 0; x < image.width() && !greyFound; ++x) greyFound = image.pixel(x, y) == grey;
      }
      EXPECT_TRUE(greyFound) << name << " " << scene.name;
      // Kind and scene together make the name unique, as in TRysDSpaw_flush.png, so no pass
      // overwrites another's picture.
      const std::string path = platform::testing::ScreenshotDir() + "/" + name + "_" + scene.name + ".png";
      EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    }
  }
}

}  // namespace
}  // namespace jointdes::drawing
