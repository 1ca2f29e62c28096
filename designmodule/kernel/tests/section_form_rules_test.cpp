/*
 * Checks the rules behind editing a section: building timber sections from plank dimensions and an
 * angle, reading the dimensions back from the profiles, and answering mouse presses, drags, snaps,
 * deletions and material choices. No window is involved; the tests pass sections, indices and
 * points straight to the functions. Units are mixed: plank dimensions and section properties are
 * in centimetres, while profile sizes and positions are in millimetres. The fixture's base class
 * supplies the materials that the last test looks up.
 */
#include "designmodule/kernel/section_form_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "designmodule/kernel/profile_kinds.h"
#include "designmodule/kernel/tests/profile_test_support.h"

namespace designmodule {
namespace {

using testing::ProfileTest;

TModelPoint P(double x, double y) {
  TModelPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

// Takes the height before the width, both in millimetres, and places the rectangle's centre at (x,
// y). The properties are calculated last because they depend on the dimensions set before.
std::unique_ptr<TProfil> Rect(double h, double b, double x, double y) {
  auto p = std::make_unique<TProfilB>();
  p->Production = kProductionUserDefined;
  p->Height = h;
  p->Width = b;
  p->Position = P(x, y);
  p->CalcProperties();
  return p;
}

class SectionFormRulesTest : public ProfileTest {};

TEST_F(SectionFormRulesTest, LayoutIaWithItsDefaultsCentresTwoPlanks) {
  TPrzekroj s;
  s.Kind = 15;
  TTimberDims d = TimberDefaults(15);
  BuildTimberSection(s, d, 0, nullptr);
  ASSERT_EQ(s.Profiles.Count(), 2);
  // The planks give 4 * 12 + 16 * 4 = 112 square centimetres. Their centres lie 100 mm apart and
  // the centroid goes to the origin, so the upper one stands at 100 * 64 / 112 = 57.14 and the
  // lower one at -100 * 48 / 112 = -42.86.
  EXPECT_NEAR(s.A, 112, 1e-9);
  EXPECT_NEAR(s.Profiles.GetItem(0)->Position.Y, 57.14, 0.005);
  EXPECT_NEAR(s.Profiles.GetItem(1)->Position.Y, -42.86, 0.005);
  EXPECT_DOUBLE_EQ(s.Profiles.GetItem(0)->Height, 40);
  EXPECT_DOUBLE_EQ(s.Profiles.GetItem(0)->Width, 120);
  EXPECT_DOUBLE_EQ(s.Profiles.GetItem(1)->Height, 160);
  EXPECT_DOUBLE_EQ(s.Profiles.GetItem(1)->Width, 40);
  // Each plank adds its own inertia and its area times the squared distance: 64 + 48 * 5.714² +
  // 1365.33 + 64 * 4.286² = 4172.19. About the other axis both planks are centred, so 576 + 85.33
  // = 661.33 is enough.
  EXPECT_NEAR(s.Jx, 4172.19, 0.005);
  EXPECT_NEAR(s.Jy, 661.33, 0.005);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.Profiles.GetItem(i)->Production, kProductionUserDefined);
    EXPECT_EQ(s.Profiles.GetItem(i)->Material, s.Material);
  }
}

TEST_F(SectionFormRulesTest, EveryLayoutHasItsPlanksAndDefaults) {
  struct Case {
    std::uint8_t kind;
    int planks;
    TTimberDims defaults;
  };
  const Case cases[] = {{15, 2, {4, 12, 16, 4}}, {16, 3, {4, 12, 16, 4}}, {17, 4, {4, 12, 16, 4}},
                        {18, 5, {4, 4, 4, 14}},  {21, 2, {4, 12, 16, 4}}, {22, 3, {4, 12, 8, 4}},
                        {23, 2, {4, 12, 16, 4}}, {24, 3, {4, 12, 8, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const TTimberDims d0 = TimberDefaults(c.kind);
    EXPECT_EQ(d0.Hf, c.defaults.Hf);
    EXPECT_EQ(d0.Bf, c.defaults.Bf);
    EXPECT_EQ(d0.Hw, c.defaults.Hw);
    EXPECT_EQ(d0.Bw, c.defaults.Bw);
    TPrzekroj s;
    s.Kind = c.kind;
    // A copy, because building may write a corrected web width back into the dimensions it is
    // given.
    TTimberDims d = d0;
    BuildTimberSection(s, d, 0, nullptr);
    EXPECT_EQ(s.Profiles.Count(), c.planks);
    EXPECT_GT(s.A, 0);
    EXPECT_NEAR(s.Xc, 0, 1e-9);
    EXPECT_NEAR(s.Yc, 0, 1e-9);
  }
}

// The correction is written back into the caller's dimensions. In these cases kind 17 brings Bw
// down to half of Bf (8 becomes 6 for 12) and kind 18 raises it to twice Bf (6 becomes 8 for 4);
// widths already within the limit, 5 and 9, stay as given.
TEST_F(SectionFormRulesTest, KindsIcAndIdCorrectTheWebWidth) {
  struct Case {
    std::uint8_t kind;
    double bf, bw, corrected;
  };
  for (const Case& c : {Case{17, 12, 8, 6}, Case{18, 4, 6, 8}, Case{17, 12, 5, 5}, Case{18, 4, 9, 9}}) {
    TPrzekroj s;
    s.Kind = c.kind;
    TTimberDims d{4, c.bf, 16, c.bw};
    BuildTimberSection(s, d, 0, nullptr);
    EXPECT_DOUBLE_EQ(d.Bw, c.corrected) << static_cast<int>(c.kind);
  }
}

TEST_F(SectionFormRulesTest, ATurnOf270GivesAnglesOf90AndTurnedPositions) {
  TPrzekroj s;
  s.Kind = 15;
  TTimberDims d = TimberDefaults(15);
  BuildTimberSection(s, d, 270, nullptr);
  // A rectangle looks the same after half a turn, so 270 is stored as 90. The positions still need
  // the full turn: (0, 57.14) goes to x = +57.14, whereas a turn of 90 would put it at -57.14.
  for (int i = 0; i < s.Profiles.Count(); ++i) EXPECT_DOUBLE_EQ(s.Profiles.GetItem(i)->Angle, 90);
  EXPECT_NEAR(s.Profiles.GetItem(0)->Position.X, 57.14, 0.005);
  EXPECT_NEAR(s.Profiles.GetItem(0)->Position.Y, 0, 1e-9);
  EXPECT_NEAR(s.Profiles.GetItem(1)->Position.X, -42.86, 0.005);
  // Turned by 270 the section's axes swap.
  EXPECT_NEAR(s.Jy, 4172.19, 0.005);
  EXPECT_NEAR(s.Jx, 661.33, 0.005);
}

TEST_F(SectionFormRulesTest, AKindWithoutLayoutIsTurnedOnceFromItsBase) {
  // A kind-19 section as a design program sends it: turned by 30 degrees.
  TPrzekroj s;
  s.Kind = 19;
  s.Profiles.Add(Rect(40, 120, 0, 60));
  s.Profiles.Add(Rect(40, 120, 0, -60));
  TTimberDims d{4, 12, 16, 4};
  // With no base given, the profiles already in the section are the ones turned.
  BuildTimberSection(s, d, 30, nullptr);
  std::vector<TModelPoint> before;
  for (int i = 0; i < s.Profiles.Count(); ++i) before.push_back(s.Profiles.GetItem(i)->Position);

  TTimberEdits e = FillTimberEdits(s);
  EXPECT_DOUBLE_EQ(e.Beta, 30);
  // The base is taken once, before any edit, with the current angle turned back out. Building
  // repeatedly from it keeps the result at 30 degrees; turning the section's own profiles each
  // time would add 30 degrees per edit.
  const auto base = UnturnedProfiles(s, e.Beta);
  for (int edit = 0; edit < 5; ++edit) BuildTimberSection(s, e.Dims, e.Beta, &base);
  ASSERT_EQ(s.Profiles.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(s.Profiles.GetItem(i)->Position.X, before[static_cast<std::size_t>(i)].X, 1e-9);
    EXPECT_NEAR(s.Profiles.GetItem(i)->Position.Y, before[static_cast<std::size_t>(i)].Y, 1e-9);
    EXPECT_DOUBLE_EQ(s.Profiles.GetItem(i)->Angle, 30);
  }
  // A new angle is taken from the base, not added to the last one.
  BuildTimberSection(s, e.Dims, 45, &base);
  // The second identical call would show a turn that adds up: the angle has to stay 45 and not
  // become 90.
  BuildTimberSection(s, e.Dims, 45, &base);
  EXPECT_DOUBLE_EQ(s.Profiles.GetItem(0)->Angle, 45);
  // The first profile lies at (0, 60) in the base, so a turn of 45 degrees takes its x to -60 *
  // sin 45, about -42.43.
  EXPECT_NEAR(s.Profiles.GetItem(0)->Position.X, -60 * std::sin(45 * M_PI / 180), 1e-9);
}

TEST_F(SectionFormRulesTest, FillTimberEditsReadsTheDimensionsBack) {
  struct Case {
    std::uint8_t kind;
    double beta;
  };
  for (const Case& c : {Case{15, 0}, Case{16, 0}, Case{17, 0}, Case{18, 0}, Case{21, 0}, Case{21, 90},
                        Case{22, 0}, Case{24, 90}}) {
    // Packs kind and angle into one number for the failure message: kind 21 turned by 90 shows as
    // 21090.
    SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + static_cast<int>(c.beta));
    TPrzekroj s;
    s.Kind = c.kind;
    TTimberDims d = TimberDefaults(c.kind);
    BuildTimberSection(s, d, c.beta, nullptr);
    const TTimberEdits e = FillTimberEdits(s);
    EXPECT_DOUBLE_EQ(e.Beta, c.beta);
    EXPECT_NEAR(e.Dims.Hf, d.Hf, 1e-9);
    EXPECT_NEAR(e.Dims.Bf, d.Bf, 1e-9);
    // After a turn the gap of kinds 21 to 24 comes from the x extent.
    EXPECT_NEAR(e.Dims.Hw, d.Hw, 1e-6);
    // Kinds above 18 have no web width to read back from their planks, so the edit gets a third of
    // Bf, 12 / 3 = 4.
    if (c.kind <= 18) EXPECT_NEAR(e.Dims.Bw, d.Bw, 1e-9);
    else EXPECT_NEAR(e.Dims.Bw, d.Bf / 3, 1e-9);
  }
}

TEST_F(SectionFormRulesTest, ThePreviewDimensionsTheFirstTwoPlanks) {
  TPrzekroj s;
  s.Kind = 15;
  TTimberDims d = TimberDefaults(15);
  BuildTimberSection(s, d, 0, nullptr);
  auto drawing = TimberPreview(s);
  std::vector<std::string> texts;
  for (int i = 0; i < drawing->Count(); ++i) {
    // The cast picks the dimension lines out of the drawing's mixed elements and keeps their
    // drawing order, which the expected lists rely on.
    if (auto* w = dynamic_cast<TLiniaWym*>(&(*drawing)[i])) texts.push_back(w->Text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"bf", "hf", "bw", "hw"}));
  EXPECT_DOUBLE_EQ(drawing->Margin, 0.5);
  s.Kind = 21;
  d = TimberDefaults(21);
  BuildTimberSection(s, d, 0, nullptr);
  texts.clear();
  drawing = TimberPreview(s);
  for (int i = 0; i < drawing->Count(); ++i) {
    if (auto* w = dynamic_cast<TLiniaWym*>(&(*drawing)[i])) texts.push_back(w->Text);
  }
  // Kind 21 has a gap in place of a web, so "a" replaces "hw" and "bw" drops out; the label and
  // visibility checks below follow the same split.
  EXPECT_EQ(texts, (std::vector<std::string>{"bf", "hf", "a"}));
  EXPECT_EQ(TimberHwLabel(21), "a:");
  EXPECT_EQ(TimberHwLabel(16), "hw:");
  EXPECT_FALSE(TimberBwVisible(22));
}

// A 200 x 100 mm rectangle at the origin and the crosshair there too.
TEST_F(SectionFormRulesTest, ThePressNearTheCrosshairDragsItEvenInsideAProfile) {
  TPrzekroj s;
  s.Profiles.Add(Rect(200, 100, 0, 0));
  struct Case {
    TModelPoint press;
    TPressDrag drag;
  };
  // The crosshair wins within 5 mm, the limit itself excluded: 4.9 drags it and exactly 5 falls
  // through to the profile. The rectangle reaches 50 sideways and 100 up, so (30, 60) is inside it
  // and (80, 0) hits nothing.
  const Case cases[] = {{P(3, 0), TPressDrag::Crosshair},
                        {P(0, -4.9), TPressDrag::Crosshair},
                        {P(5, 0), TPressDrag::Profile},
                        {P(30, 60), TPressDrag::Profile},
                        {P(80, 0), TPressDrag::None}};
  for (const Case& c : cases) EXPECT_EQ(PressDrag(s, 0, c.press, P(0, 0)), c.drag) << c.press.X << "," << c.press.Y;
  // No current profile: only the crosshair.
  EXPECT_EQ(PressDrag(s, 3, P(30, 60), P(0, 0)), TPressDrag::None);
}

TEST_F(SectionFormRulesTest, PressesStepThroughOverlappingProfiles) {
  TPrzekroj s;
  s.Profiles.Add(Rect(100, 100, 0, 0));
  s.Profiles.Add(Rect(100, 100, 20, 0));
  s.Profiles.Add(Rect(100, 100, 500, 0));
  // The point x = 10 lies in the first two squares, -50 to 50 and -30 to 70, so each press moves
  // on to the other one.
  EXPECT_EQ(ProfileToSelect(s, 0, P(10, 0)), 1);
  EXPECT_EQ(ProfileToSelect(s, 1, P(10, 0)), 0);
  // Only the current profile covers x = -40, so there is no other to step to and the result is -1.
  EXPECT_EQ(ProfileToSelect(s, 0, P(-40, 0)), -1);
}

TEST_F(SectionFormRulesTest, CtrlSetsTheAnchorToTheNearestOutlinePointOrPosition) {
  auto p = Rect(200, 100, 0, 0);
  // The corner (50, 100) is the closest candidate. Only the anchor moves there; the profile keeps
  // its position.
  SetAnchorNearest(*p, P(48, 97));
  EXPECT_EQ(p->AnchorIndex, 0);
  EXPECT_DOUBLE_EQ(p->Anchor.X, 50);
  EXPECT_DOUBLE_EQ(p->Anchor.Y, 100);
  EXPECT_DOUBLE_EQ(p->Position.X, 0);
  EXPECT_DOUBLE_EQ(p->Position.Y, 0);
  SetAnchorNearest(*p, P(1, -2));
  const TProfilOutline o = p->PlacedOutline();
  EXPECT_EQ(p->AnchorIndex, static_cast<int>(o.Points.size()));  // the position, after the outline
  EXPECT_DOUBLE_EQ(p->Anchor.X, 0);
}

TEST_F(SectionFormRulesTest, ADraggedProfileSnapsOntoAnotherOnesCorner) {
  TPrzekroj s;
  s.Profiles.Add(Rect(100, 100, 0, 0));
  s.Profiles.Add(Rect(100, 100, 100.4, 100.3));
  TModelPoint shift;
  // The corner at (50.4, 50.3) meets the fixed one at (50, 50), a distance of 0.5. That is within
  // the tolerance of 1.0 but outside the 0.4 tried next.
  ASSERT_TRUE(SnapDraggedProfile(s, 1, 1.0, shift));
  EXPECT_NEAR(shift.X, -0.4, 1e-9);
  EXPECT_NEAR(shift.Y, -0.3, 1e-9);
  EXPECT_FALSE(SnapDraggedProfile(s, 1, 0.4, shift));
  // A move follows the mouse to 0.1 mm.
  MoveByMouse(*s.Profiles.GetItem(1), P(10.06, 0), P(0, 0));
  // 100.4 + 10.06 = 110.46 comes out as 110.5. Starting from 100.4 also shows that the snap only
  // reported its shift and left the profile where it was.
  EXPECT_DOUBLE_EQ(s.Profiles.GetItem(1)->Position.X, 110.5);
}

TEST_F(SectionFormRulesTest, TheCrosshairSnapsToOutlinePointsThenToTheCentroid) {
  TPrzekroj s;
  s.Profiles.Add(Rect(100, 100, 0, 0));
  s.Profiles.Add(Rect(100, 100, 300, 0));
  // The centroid has to be computed before the snap can land on it. Two equal squares at 0 and 300
  // put it at 150 mm, held as 15 cm.
  s.ComputeProperties(false, false);
  ASSERT_NEAR(s.Xc, 15, 1e-9);  // cm
  TModelPoint point;
  // No outline point is near, but the centroid is about 0.94 away and catches the crosshair. The
  // next point is 0.71 from the corner (50, 50), and (152, 0) is 2 from the centroid, too far for
  // either.
  ASSERT_TRUE(SnapCrosshair(s, P(150.8, 0.5), 1.0, point));
  EXPECT_DOUBLE_EQ(point.X, 150);
  EXPECT_DOUBLE_EQ(point.Y, 0);
  ASSERT_TRUE(SnapCrosshair(s, P(49.5, 50.5), 1.0, point));
  EXPECT_DOUBLE_EQ(point.X, 50);
  EXPECT_DOUBLE_EQ(point.Y, 50);
  EXPECT_FALSE(SnapCrosshair(s, P(152, 0), 1.0, point));
}

TEST_F(SectionFormRulesTest, DeletingTheLastOrOnlyProfile) {
  TPrzekroj s;
  s.Profiles.Add(Rect(100, 100, 0, 0));
  s.Profiles.Add(Rect(100, 100, 200, 0));
  int current = 1;
  // The index is passed by reference and follows the deletion: removing the last profile steps it
  // back from 1 to 0. It stays 0 when the section becomes empty, so callers must check the count
  // before using it as an index.
  EXPECT_TRUE(DeleteCurrentProfile(s, current));
  EXPECT_EQ(current, 0);
  EXPECT_EQ(s.Profiles.Count(), 1);
  EXPECT_TRUE(DeleteCurrentProfile(s, current));
  EXPECT_EQ(current, 0);
  EXPECT_EQ(s.Profiles.Count(), 0);
  EXPECT_FALSE(DeleteCurrentProfile(s, current));
  EXPECT_EQ(current, 0);
}

TEST_F(SectionFormRulesTest, MaterialLinesFilterByKindAndSelectByNumber) {
  // Kind 0 applies no filter. Each text holds the material's number, a tab and its name, while
  // selection goes by the number and returns the line's index.
  auto lines = MaterialLines(0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].Text, "2\tC24");
  EXPECT_EQ(MaterialLineToSelect(lines, timber_), 1);
  lines = MaterialLines(framecalc::sections::kRodzajDrewno);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Material, timber_);
  EXPECT_EQ(MaterialLineToSelect(lines, steel_), 0);  // none has the number: the first
  lines = MaterialLines(framecalc::sections::kRodzajBeton);
  EXPECT_TRUE(lines.empty());
  // An empty list has no first line to fall back on, so the result is -1 instead of 0.
  EXPECT_EQ(MaterialLineToSelect(lines, steel_), -1);
}

}  // namespace
}  // namespace designmodule
