// The gusset-plate dialogs used as an engineer would on a truss node: the
// chords picked in the node sketch, the plate and the bar's welds edited in
// template 10500 with the notice to framecalc once, and the four results
// templates (build/screenshots/10500.png, gusset_sketch.png, 10510..10513.png).
#include "jointdes/dialog/ui/kinds/gusset_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/sections/material_list.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/testing/screenshot.h"

namespace jointdes::dialog {
namespace {

namespace fk = framecalc::kernel;
using checks::testing::FlatBarSection;

// A truss node: the chords at 180° (bar 1) and 0° (bar 2), 20 wide and 100
// deep; two flat 10 × 80 diagonals at 45° (bar 3) and 135° (bar 4), each
// welded to one gusset plate.
class GussetDialogsTest : public ::testing::Test, public checks::testing::EndNodeFixture {
 protected:
  GussetDialogsTest() {
    checks::RegisterGussetKind(Kinds);
    const int chord = AddSection(FlatBarSection(20, 100));
    const int diagonal = AddSection(FlatBarSection(10, 80));
    AddBar(180, 1, true, chord, chord);
    AddBar(0, 2, false, chord, chord);
    AddBar(45, 3, true, diagonal, diagonal);
    AddBar(135, 4, false, diagonal, diagonal);
    for (const std::int32_t bar : {1, 2}) AddConnection(0, bar).BindToBar();
    for (const std::int32_t bar : {3, 4}) {
      checks::TPolaczBlWz& c = Add<checks::TPolaczBlWz>(bar, checks::kKindGusset);
      c.BindToBar();
      c.N1 = bar == 3 ? 100 : -80;
      c.Xo = -10;  // the plate against the bar's face
    }
  }

  checks::TPolaczBlWz& Diagonal(std::int32_t bar) {
    return static_cast<checks::TPolaczBlWz&>(*FindConnectionOfBar(Node, bar));
  }
  void CalculateAll() {
    for (auto& c : Node.Header.Connections) {
      if (auto* k = dynamic_cast<checks::TKindConnection*>(c.get())) k->CalculateIn(context);
    }
    for (const std::int32_t bar : {3, 4}) static_cast<void>(Diagonal(bar).VerifyIn(context));
  }
  static void Open(fk::TResDialog& d) {
    d.show();
    QApplication::processEvents();
  }
  // Typed into an edit and left.
  static void Type(TDialogDane& d, int id, const std::string& text) {
    d.fk::TResDialog::SetItemText(id, text);
    d.ItemCommand(id, dialog::kNotifyKillFocus);
  }
  // The sketch's client point in the direction `deg` from the node.
  static QPoint Towards(const TRysWezla& s, double deg) {
    const double r = std::min(s.width(), s.height()) * 0.3;
    const double a = deg * std::acos(-1.0) / 180;
    return {static_cast<int>(std::lround(s.width() / 2.0 + r * std::cos(a))),
            static_cast<int>(std::lround(s.height() / 2.0 - r * std::sin(a)))};
  }
  // The report run's flags that the input dialog sets on a change.
  report::GussetReportPending pending_;
};

TEST_F(GussetDialogsTest, ChordsArePickedInTheNodeSketch) {
  int notices = 0;
  TDialogBlWz d(nullptr, Diagonal(3), context, pending_, [&notices] { ++notices; });
  Open(d);
  TRysWezla& sketch = *d.Sketch();
  ASSERT_EQ(NodeGusset(Node).FirstBar, 1);
  ASSERT_EQ(NodeGusset(Node).SecondBar, 2);
  sketch.RepaintNow();
  const int paints = sketch.FullPaints();

  // The first click on the unfocused sketch only takes the focus.
  sketch.Focused = 0;
  EXPECT_EQ(sketch.Click(Towards(sketch, 130), true), dialog::SketchClick::FocusOnly);
  EXPECT_EQ(NodeGusset(Node).FirstBar, 1);
  sketch.Focused = 1;
  EXPECT_EQ(sketch.Click(Towards(sketch, 130), true), dialog::SketchClick::Picked);
  EXPECT_EQ(NodeGusset(Node).FirstBar, 4);
  sketch.RepaintNow();
  EXPECT_EQ(sketch.FullPaints(), paints + 1);
  // The same bar again: no repaint.
  EXPECT_EQ(sketch.Click(Towards(sketch, 140), true), dialog::SketchClick::Unchanged);
  sketch.RepaintNow();
  EXPECT_EQ(sketch.FullPaints(), paints + 1);
  // Right picks chord B; a click opposite diagonal 3 takes the bar nearest in angle (180°).
  EXPECT_EQ(sketch.Click(Towards(sketch, -135), false), dialog::SketchClick::Picked);
  EXPECT_EQ(NodeGusset(Node).SecondBar, 1);
  // Back to the chords of the truss, and the outline drawn between them.
  sketch.Click(Towards(sketch, 178), true);
  sketch.Click(Towards(sketch, 2), false);
  EXPECT_EQ(NodeGusset(Node).FirstBar, 1);
  EXPECT_EQ(NodeGusset(Node).SecondBar, 2);
  sketch.RepaintNow();
  platform::testing::SaveScreenshot(&sketch, "gusset_sketch");
  // Black outline pixels inside the oval, besides the bars.
  const QImage shot = sketch.grab().toImage();
  int black = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) black += shot.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
  }
  EXPECT_GT(black, 20);
  d.ItemCommand(dialog::kItemClose, 0);
  EXPECT_EQ(notices, 1) << "the chords changed and came back: the plate's record is as it was, but Xo and welds are rounded";
}

TEST_F(GussetDialogsTest, ThePlateAndTheWeldsAreEditedAndToldOnce) {
  CalculateAll();
  int notices = 0;
  checks::TPolaczBlWz& c = Diagonal(3);
  TDialogBlWz d(nullptr, c, context, pending_, [&notices] { ++notices; });
  Open(d);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Połączenie do blachy wezłowej"));
  EXPECT_EQ(d.ItemText(101), fk::FloatToText(8, 0, 200));
  platform::testing::SaveScreenshot(&d, "10500");

  Type(d, 101, "150,4");
  EXPECT_NEAR(checks::GussetL1(NodeGusset(Node)), 150.4, 1e-6);  // as a six-byte real keeps it
  Type(d, dialog::kItemWeldUpper, "5");
  EXPECT_EQ(c.Ag, 5) << "a bar starting at the node: 201 is ag";
  // Fillet welds to the chords enable their size and layout.
  d.fk::TResDialog::CheckItem(122, 1);
  d.fk::TResDialog::CheckItem(121, 0);
  d.ItemCommand(122, dialog::kNotifyClicked);
  EXPECT_TRUE(d.Item(132)->isEnabled());
  EXPECT_TRUE(d.Item(135)->isEnabled());
  d.fk::TResDialog::CheckItem(121, 1);
  d.fk::TResDialog::CheckItem(122, 0);
  d.ItemCommand(121, dialog::kNotifyClicked);
  EXPECT_FALSE(d.Item(132)->isEnabled());
  EXPECT_NE(d.StatusPanel(), nullptr);
  EXPECT_EQ(notices, 0) << "told only when closing";

  pending_ = {};
  d.ItemCommand(dialog::kItemClose, 0);
  EXPECT_EQ(notices, 1);
  EXPECT_DOUBLE_EQ(checks::GussetL1(NodeGusset(Node)), 150) << "rounded on closing";
  EXPECT_TRUE(pending_.Drawing);
  EXPECT_TRUE(pending_.Chords);
}

TEST_F(GussetDialogsTest, BothDiagonalsAreWeldedToOnePlate) {
  // The first diagonal: fillet welds to the chords, a longer plate.
  {
    TDialogBlWz d(nullptr, Diagonal(3), context, pending_, [] {});
    Open(d);
    d.fk::TResDialog::CheckItem(122, 1);
    d.fk::TResDialog::CheckItem(121, 0);
    d.ItemCommand(122, dialog::kNotifyClicked);
    Type(d, 132, "5");
    for (const int id : {101, 111}) Type(d, id, "300");
    d.ItemCommand(dialog::kItemClose, 0);
  }
  // The second diagonal shows the same plate and keeps it; its own welds.
  {
    TDialogBlWz d(nullptr, Diagonal(4), context, pending_, [] {});
    Open(d);
    EXPECT_EQ(d.ItemText(101), fk::FloatToText(8, 0, 300));
    EXPECT_EQ(d.fk::TResDialog::IsItemChecked(122), 1);
    Type(d, dialog::kItemWeldUpper, "6");
    d.ItemCommand(dialog::kItemClose, 0);
  }
  EXPECT_EQ(Diagonal(4).Ad, 6) << "a bar ending at the node: 201 is ad";
  CalculateAll();
  // The chords carry the forces of both diagonals: the same for each of them,
  // and other without the second diagonal's force.
  checks::TPolaczBlWz& first = Diagonal(3);
  const double both = first.ChordShearB;
  EXPECT_NE(both, 0);
  EXPECT_NEAR(Diagonal(4).ChordShearB, both, 1e-9);
  const double force = Diagonal(4).N1;
  Diagonal(4).N1 = 0;
  static_cast<void>(first.VerifyIn(context));
  EXPECT_GT(std::fabs(first.ChordShearB - both), 1);
  Diagonal(4).N1 = force;
  static_cast<void>(first.VerifyIn(context));
  TDialogBlWzWyn results(nullptr, first);
  Open(results);
  EXPECT_EQ(results.ResName(), platform::ResourceName(10510));
  EXPECT_EQ(results.ItemText(202), "Jo=");
  platform::testing::SaveScreenshot(&results, "gusset_two_diagonals");
}

TEST_F(GussetDialogsTest, ABarEndingAtTheNodeShowsItsAdFirst) {
  checks::TPolaczBlWz& c = Diagonal(4);
  c.Ag = 4;
  c.Ad = 7;
  TDialogBlWz d(nullptr, c, context, pending_, [] {});
  Open(d);
  EXPECT_EQ(d.ItemText(dialog::kItemWeldUpper), fk::FloatToText(8, 0, 7));
  EXPECT_EQ(d.ItemText(dialog::kItemWeldLower), fk::FloatToText(8, 0, 4));
}

TEST_F(GussetDialogsTest, TheResultsTemplateByButtWeldAndChordGroups) {
  CalculateAll();
  checks::TPolaczBlWz& c = Diagonal(3);
  struct Case {
    double butt, h1;
    int resource;
  };
  for (const Case& k : {Case{0, 150, 10510}, Case{6, 150, 10511}, Case{0, 0, 10512}, Case{6, 0, 10513}}) {
    c.ButtThickness = k.butt;
    checks::GussetH1(NodeGusset(Node)) = k.h1;
    TDialogBlWzWyn d(nullptr, c);
    Open(d);
    EXPECT_EQ(d.ResName(), platform::ResourceName(k.resource));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Połączenie spawane do blachy węzłowej"));
    platform::testing::SaveScreenshot(&d, QString::number(k.resource));
    const bool chords = k.h1 != 0;
    EXPECT_EQ(d.Item(214) != nullptr, chords) << k.resource;
    if (chords) {
      // Chord A's forces shown with their signs reversed; chord B's as they are.
      EXPECT_EQ(d.ItemText(214), fk::FloatToText(8, 3, -c.ChordNormalA));
      EXPECT_EQ(d.ItemText(614), fk::FloatToText(8, 3, c.ChordNormalB));
      const std::string caption = "Połączenie blachy węzłowej z prętem " + std::to_string(Node.Bars[0].Number);
      EXPECT_EQ(d.ItemText(200), caption);
    }
    EXPECT_EQ(d.Item(501) != nullptr, k.butt != 0) << k.resource;
  }
}

TEST_F(GussetDialogsTest, ButtWeldsToTheChordsShowTheirFormulaAndHideTheFilletLines) {
  CalculateAll();
  checks::GussetChordButtWelds(NodeGusset(Node)) = 1;
  TDialogBlWzWyn d(nullptr, Diagonal(3));
  Open(d);
  const auto image = [&d](int id) -> fk::TImage* {
    for (auto* i : d.findChildren<fk::TImage*>()) {
      if (i->Tag() == id) return i;
    }
    return nullptr;
  };
  ASSERT_NE(image(216), nullptr);
  EXPECT_FALSE(image(216)->Picture().isNull());
  EXPECT_EQ(image(216)->Picture().size(), platform::LoadResourceBitmap(1710).size());
  EXPECT_NE(image(216)->Picture().size(), platform::LoadResourceBitmap(1706).size());
  EXPECT_FALSE(image(236)->isVisible());
  EXPECT_EQ(d.ItemText(202), "W=");
  // Only the comparisons take the result colours, not chord B's values.
  for (auto* label : d.findChildren<fk::TStaticTextWS*>()) {
    if (label->Tag() == 611 || label->Tag() == 501) {
      EXPECT_EQ(label->palette().color(QPalette::WindowText), d.palette().color(QPalette::WindowText)) << label->Tag();
    }
  }
}

}  // namespace
}  // namespace jointdes::dialog
