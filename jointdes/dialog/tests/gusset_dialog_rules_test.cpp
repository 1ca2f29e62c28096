#include "jointdes/dialog/gusset_dialog_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "framecalc/kernel/math_constants.h"
#include "jointdes/checks/testing/end_fixtures.h"

namespace jointdes::dialog {
namespace {

using checks::testing::FlatBarSection;

Point2 Towards(double deg) {
  return {std::cos(deg * framecalc::kernel::kDegToRad), std::sin(deg * framecalc::kernel::kDegToRad)};
}

class GussetRules : public ::testing::Test, public checks::testing::EndNodeFixture {
 protected:
  GussetRules() {
    checks::RegisterGussetKind(Kinds);
    chord = AddSection(FlatBarSection(20, 100));
    bar = AddSection(FlatBarSection(10, 80));
  }
  void Truss() {
    AddBar(180, 1, true, chord, chord);
    AddBar(0, 2, false, chord, chord);
    AddBar(45, 3, true, bar, bar);
    AddBar(135, 4, false, bar, bar);
  }
  TPolacz0& Chord(std::int32_t index) {
    TPolacz0& c = AddConnection(0, index);
    c.BindToBar();
    return c;
  }
  GussetRecord& G() { return *Node.Header.Gusset; }
  int chord = 0, bar = 0;
};

TEST_F(GussetRules, ClicksPickTheBarNearestInDirection) {
  Truss();
  Add<checks::TPolaczBlWz>(3, checks::kKindGusset);
  struct Case {
    const char* what;
    double clickDeg;
    std::int32_t bar;
  };
  const Case cases[] = {
      {"near the diagonal", 50, 3},
      {"opposite the diagonal: nearest in angle is a chord", -135, 1},
      {"opposite chord B, just past 180", 179, 1},
      {"just below chord B", -10, 2},
      {"halfway between bars 3 and 4: the smaller index", 90, 3},
      {"halfway between chords across the bottom", -90, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestBarInAngle(Node, c.clickDeg), c.bar) << c.what;
  }
  EXPECT_EQ(NearestBarInAngle(ConnectionNode{}, 0), 0);
}

TEST_F(GussetRules, SketchClicksFocusFirstAndRepaintOnlyOnAChange) {
  Truss();
  Add<checks::TPolaczBlWz>(3, checks::kKindGusset);
  GussetRecord& g = G();
  const ConnectionNode& node = Node;
  // Without the focus a click only focuses the window.
  EXPECT_EQ(ClickNodeSketch(node, g, true, false, false, Towards(45)), SketchClick::FocusOnly);
  EXPECT_EQ(ClickNodeSketch(node, g, false, false, false, Towards(45)), SketchClick::FocusOnly);
  EXPECT_EQ(g.FirstBar, 1);
  // A zoom being dragged keeps the left button from picking.
  EXPECT_EQ(ClickNodeSketch(node, g, true, true, true, Towards(45)), SketchClick::Ignored);
  EXPECT_EQ(ClickNodeSketch(node, g, true, true, false, Towards(45)), SketchClick::Picked);
  EXPECT_EQ(g.FirstBar, 3);
  EXPECT_EQ(ClickNodeSketch(node, g, true, true, false, Towards(40)), SketchClick::Unchanged);
  EXPECT_EQ(ClickNodeSketch(node, g, false, true, true, Towards(140)), SketchClick::Picked);
  EXPECT_EQ(g.SecondBar, 4);
}

TEST_F(GussetRules, SketchOutlineClosesThroughTheChordsOrAtTheirCrossing) {
  Truss();
  TPolacz0& a = Chord(1);
  TPolacz0& b = Chord(2);
  Add<checks::TPolaczBlWz>(3, checks::kKindGusset);
  // Straight chords: A1, A2, B2, B1, the chord B point, then from chord A's point to A1.
  std::vector<SketchSegment> straight = NodeSketchOutline(G(), a, b);
  ASSERT_EQ(straight.size(), 5U);
  const double k = 0.05 / 200;
  EXPECT_NEAR(straight[3].second.x, 0, 1e-12);
  EXPECT_NEAR(straight[3].second.y, 50 * k, 1e-12);
  EXPECT_NEAR(straight[4].first.y, 50 * k, 1e-12);
  EXPECT_NEAR(straight[4].second.x, -200 * k, 1e-12);

  // Chord B bent up by 30°: the outline closes where the chords' lines cross.
  b.Direction = b.UpperEdgeDirection = b.LowerEdgeDirection = Towards(30);
  std::vector<SketchSegment> bent = NodeSketchOutline(G(), a, b);
  ASSERT_EQ(bent.size(), 5U);
  EXPECT_NEAR(bent[3].second.y, 50 * k, 1e-12);  // on chord A's line through A1
  EXPECT_EQ(bent[4].first.x, bent[3].second.x);
}

TEST_F(GussetRules, InputDialogRules) {
  Truss();
  checks::TPolaczBlWz& c = Add<checks::TPolaczBlWz>(3, checks::kKindGusset);
  c.Ag = 4;
  c.Ad = 6;
  // A bar ending at the node shows ad in 201 and ag in 202.
  EXPECT_EQ(SideWeldValue(c, true, kItemWeldUpper), 4);
  EXPECT_EQ(SideWeldValue(c, false, kItemWeldUpper), 6);
  EXPECT_EQ(SideWeldValue(c, false, kItemWeldLower), 4);
  StoreSideWeldValue(c, false, kItemWeldUpper, 7);
  EXPECT_EQ(c.Ad, 7);

  // A 10 mm plate against the right face (SecRight 40, xo -45) made 12 mm thick.
  EXPECT_DOUBLE_EQ(OffsetForThickness(-45, 10, 12, -40, 40), -46);
  EXPECT_DOUBLE_EQ(OffsetForThickness(45, 10, 12, -40, 40), 46);  // the left face
  EXPECT_DOUBLE_EQ(OffsetForThickness(0, 10, 12, -40, 40), 0);    // in the middle

  // Leaving an edit keeps the decimals and drops the sign; closing rounds.
  EXPECT_DOUBLE_EQ(EditMagnitude("150,4"), 150.4);
  EXPECT_DOUBLE_EQ(EditMagnitude("-12"), 12);
  EXPECT_DOUBLE_EQ(ClosingWhole("150,4"), 150);
  EXPECT_DOUBLE_EQ(ClosingWhole("-150,6"), 151);

  const GussetSnapshot before = TakeGussetSnapshot(c, G());
  EXPECT_FALSE(GussetDataChanged(before, c, G()));
  checks::GussetL1(G()) = 150.4;
  EXPECT_TRUE(GussetDataChanged(before, c, G()));
  checks::GussetL1(G()) = 200;
  c.Xo = 3;
  EXPECT_TRUE(GussetDataChanged(before, c, G()));
}

TEST_F(GussetRules, ResultsDialogChoicesAndTexts) {
  struct Case {
    double butt, h1, h2, t;
    int resource;
  };
  const Case cases[] = {{0, 150, 150, 10, 10510}, {8, 150, 150, 10, 10511}, {0, 0, 150, 10, 10512},
                        {8, 0, 150, 10, 10513},   {8, 150, 150, 0, 10513}, {1e-6, 150, 150, 10, 10510}};
  for (const Case& c : cases) EXPECT_EQ(GussetResultsTemplate(c.butt, c.h1, c.h2, c.t), c.resource) << c.resource;

  EXPECT_EQ(WeldLengthsText(120, 120), "120+120");
  EXPECT_EQ(WeldLengthsText(0, 120), "120");
  EXPECT_EQ(WeldLengthsText(0, 0), "");

  Truss();
  checks::TPolaczBlWz& c = Add<checks::TPolaczBlWz>(3, checks::kKindGusset);
  c.WeldLenUpper1 = 120;
  c.WeldLenLower1 = 90;
  c.WeldLenLower2 = 90;
  EXPECT_EQ(WeldLengthItems(c, true), (std::pair<std::string, std::string>{"120", "90+90"}));
  EXPECT_EQ(WeldLengthItems(c, false), (std::pair<std::string, std::string>{"90+90", "120"}));

  c.ChordNormalA = 5;
  c.ChordShearA = -50;
  c.ChordNormalB = 5;
  c.ChordShearB = 50;
  EXPECT_EQ(ShownChordForces(c, true), (std::pair<double, double>{-5, 50}));
  EXPECT_EQ(ShownChordForces(c, false), (std::pair<double, double>{5, 50}));

  EXPECT_NE(ComparisonText(100, 215, 1).find(" < "), std::string::npos);
  EXPECT_NE(ComparisonText(215, 215, 1).find(" > "), std::string::npos);
}

// The controls of template 10500 as plain values; counts the dialog's refreshes.
struct Controls final : KindDialogItems {
  std::map<int, std::string> text;
  std::map<int, bool> checked, enabled;
  std::map<int, std::vector<std::intptr_t>> data;
  std::map<int, int> selection;
  int recalculations = 0, fits = 0, notices = 0;

  bool HasItem(int) const override { return true; }
  std::string ItemText(int id) const override { return text.contains(id) ? text.at(id) : std::string(); }
  void SetItemText(int id, const std::string& t) override { text[id] = t; }
  bool IsItemChecked(int id) const override { return checked.contains(id) && checked.at(id); }
  void CheckItem(int id, bool on) override { checked[id] = on; }
  void EnableItem(int id, bool on) override { enabled[id] = on; }
  void ClearItemList(int id) override { data[id].clear(); }
  void AddItem(int id, const std::string&, std::intptr_t d) override { data[id].push_back(d); }
  int ItemSelection(int id) const override { return selection.contains(id) ? selection.at(id) : -1; }
  void SetItemSelection(int id, int index) override { selection[id] = index; }
  std::intptr_t ItemData(int id, int index) const override { return data.at(id).at(static_cast<std::size_t>(index)); }
  void Recalculate() override { ++recalculations; }
  void ZoomFit() override { ++fits; }
  void Repaint() override {}
  void PostChanged() override { ++notices; }

  void Leave(GussetInputRules& rules, int id, const std::string& typed) {
    text[id] = typed;
    rules.Command(id, kNotifyKillFocus);
  }
};

TEST_F(GussetRules, InputDialogPresenter) {
  Truss();
  checks::TPolaczBlWz& ends = Add<checks::TPolaczBlWz>(4, checks::kKindGusset);  // bar 4 ends at the node
  ends.BindToBar();
  ends.Ag = 4;
  ends.Ad = 6;
  Controls controls;
  report::GussetReportPending pending;
  GussetInputRules rules(ends, G(), controls, pending);
  rules.Setup();
  EXPECT_FALSE(rules.StartsHere());
  EXPECT_EQ(controls.text[201], framecalc::kernel::FloatToText(8, 0, 6));  // ad above for a bar ending here
  EXPECT_EQ(controls.text[202], framecalc::kernel::FloatToText(8, 0, 4));
  EXPECT_TRUE(controls.checked[121]);
  EXPECT_FALSE(controls.enabled[132]);
  EXPECT_EQ(controls.selection[110], 1);  // the library's item 1, the second steel

  // Leaving l1 with "150,4" keeps 150.4; the sketch is fitted again.
  controls.Leave(rules, 101, "150,4");
  EXPECT_NEAR(checks::GussetL1(G()), 150.4, 1e-9);
  EXPECT_EQ(controls.fits, 1);
  controls.Leave(rules, 140, "-12");
  EXPECT_EQ(ends.Xo, 12);
  controls.text[140] = "-12";  // typed again, not left
  controls.checked[121] = false;
  controls.checked[122] = true;
  rules.Command(122, kNotifyClicked);
  EXPECT_TRUE(controls.enabled[135]);
  EXPECT_EQ(checks::GussetChordButtWelds(G()), 0);

  rules.Close();
  EXPECT_EQ(checks::GussetL1(G()), 150);  // whole millimetres on closing
  EXPECT_EQ(ends.Xo, -12);        // as typed
  EXPECT_EQ(controls.notices, 1);
  EXPECT_TRUE(pending.Drawing);
  EXPECT_TRUE(pending.Chords);
  pending = {};

  // Nothing changed: no notice.
  Controls quiet;
  GussetInputRules again(ends, G(), quiet, pending);
  again.Setup();
  quiet.text[140] = framecalc::kernel::FloatToText(8, 1, ends.Xo);
  again.Close();
  EXPECT_EQ(quiet.notices, 0);
}

TEST_F(GussetRules, ThicknessChangeKeepsThePlateAgainstTheFace) {
  Truss();
  checks::TPolaczBlWz& c = Add<checks::TPolaczBlWz>(3, checks::kKindGusset);
  c.BindToBar();
  c.XMax = 40;  // SecRight
  c.XMin = -40;
  c.Xo = -45;
  Controls controls;
  report::GussetReportPending pending;
  GussetInputRules rules(c, G(), controls, pending);
  rules.Setup();
  controls.Leave(rules, 100, "12");
  EXPECT_DOUBLE_EQ(c.Xo, -46);
  EXPECT_EQ(controls.text[140], framecalc::kernel::FloatToText(8, 1, -46));
  EXPECT_EQ(checks::GussetThickness(G()), 12);
}

TEST_F(GussetRules, ResultTextsOfTheChordGroups) {
  Truss();
  Chord(1);
  Chord(2);
  checks::TPolaczBlWz& c = Add<checks::TPolaczBlWz>(3, checks::kKindGusset);
  c.BindToBar();
  c.Xo = 10;
  c.CalculateIn(context);
  c.N1 = 50;
  c.V1 = c.M1 = 0;
  ASSERT_TRUE(c.VerifyIn(context));
  const int D = 2;
  ResultTexts texts = GussetResultTexts(c, G(), Node, D);
  EXPECT_EQ(texts.Text(200), "Połączenie blachy węzłowej z prętem 1");
  EXPECT_EQ(texts.Text(600), "Połączenie blachy węzłowej z prętem 2");
  // Chord A's forces are shown with their signs reversed.
  EXPECT_EQ(texts.Text(214), framecalc::kernel::FloatToText(8, D, -c.ChordNormalA));
  EXPECT_EQ(texts.Text(215), framecalc::kernel::FloatToText(8, D, -c.ChordShearA));
  EXPECT_EQ(texts.Text(615), framecalc::kernel::FloatToText(8, D, c.ChordShearB));
  // Butt welds to the chords: the fillet items are hidden, "W=" labels the modulus.
  EXPECT_TRUE(texts.IsHidden(232));
  EXPECT_TRUE(texts.IsHidden(441));
  EXPECT_FALSE(texts.IsHidden(233));
  EXPECT_EQ(texts.Text(202), "W=");
  EXPECT_EQ(texts.Text(351), "243");  // lg=, the upper weld (200·√2 − 40) of a bar starting at the node
  ASSERT_TRUE(texts.Text(430).has_value());
  EXPECT_NE(texts.Text(430)->find(framecalc::kernel::FloatToText(8, D, GussetFilletFd(c, G()))), std::string::npos);
  ASSERT_GT(c.WeldArea, 0);
  EXPECT_NE(texts.Text(420).value_or("").find(" < "), std::string::npos);
  // Without a fillet weld group the welds were not checked: no pass is shown.
  c.WeldArea = c.WeldStressMax = c.TauN = 0;
  const ResultTexts none = GussetResultTexts(c, G(), Node, D);
  EXPECT_EQ(none.Text(420).value_or(""), "nie sprawdzono");
  EXPECT_EQ(none.Text(421).value_or(""), "nie sprawdzono");
  c.CalculateIn(context);
  ASSERT_TRUE(c.VerifyIn(context));

  // A chord the plate has no weld to was not checked; with no weld to either
  // chord the checks of the earlier layout are not shown as this one's.
  ASSERT_GT(c.ChordCheckA.Area, 0);
  c.ChordWeldAInner = c.ChordWeldAOuter = 0;
  ASSERT_TRUE(c.VerifyIn(context));
  texts = GussetResultTexts(c, G(), Node, D);
  EXPECT_EQ(texts.Text(430).value_or(""), "nie sprawdzono");
  EXPECT_NE(texts.Text(440).value_or("").find(" < "), std::string::npos);
  c.ChordWeldBInner = c.ChordWeldBOuter = 0;
  ASSERT_TRUE(c.VerifyIn(context));
  texts = GussetResultTexts(c, G(), Node, D);
  EXPECT_EQ(texts.Text(430).value_or(""), "nie sprawdzono");
  EXPECT_EQ(texts.Text(440).value_or(""), "nie sprawdzono");
  c.CalculateIn(context);
  ASSERT_TRUE(c.VerifyIn(context));
  // A bar without a weld on the plate (status 895) stops the check before
  // the chords: their groups show no result of an earlier run.
  ASSERT_GT(c.ChordCheckB.Area, 0);
  c.WeldLenUpper1 = c.WeldLenLower1 = c.WeldLenUpper2 = c.WeldLenLower2 = 0;
  ASSERT_TRUE(c.VerifyIn(context));
  ASSERT_EQ(c.Status, 895);
  texts = GussetResultTexts(c, G(), Node, D);
  EXPECT_EQ(texts.Text(430).value_or(""), "nie sprawdzono");
  EXPECT_EQ(texts.Text(440).value_or(""), "nie sprawdzono");
  EXPECT_EQ(texts.Text(613), framecalc::kernel::FloatToText(8, D, 0));
  c.CalculateIn(context);
  ASSERT_TRUE(c.VerifyIn(context));

  // A chord that is itself on the plate hides its group.
  auto& list = Node.Header.Connections;
  list.erase(list.begin());
  checks::TPolaczBlWz& onPlate = Add<checks::TPolaczBlWz>(1, checks::kKindGusset);
  onPlate.BindToBar();
  c.CalculateIn(context);
  ASSERT_TRUE(c.VerifyIn(context));
  texts = GussetResultTexts(c, G(), Node, D);
  EXPECT_TRUE(texts.IsHidden(211));
  EXPECT_TRUE(texts.IsHidden(430));
  EXPECT_FALSE(texts.IsHidden(611));
}

}  // namespace
}  // namespace jointdes::dialog
