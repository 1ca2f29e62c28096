/*
 * Exercises profile dimensions at three levels: the plain functions that convert unit text and
 * match corrugated webs, the step that stores a set of dimensions in a profile, and the dialogs
 * driven by simulated clicks. Tests without the fixture work on plain values. Those using
 * ProfileDialogsTest share the global section table, the material state and the message box
 * presenter, which the fixture resets or swaps around each test. The dialogs edit a profile the
 * test owns, so results are read from both the dialog items and the profile.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/profile_definition.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::sections {
namespace {

struct ProfileDialogsTest : ::testing::Test {
  std::vector<std::string> boxes;
  kernel::MessageBoxPresenter previous;

  void SetUp() override {
    ResetSectionTable();
    ResetMaterialState();
    // Answers OK at once, so a refused entry cannot leave the test waiting on a modal box. The
    // lambda captures this, so TearDown must put the previous presenter back before the fixture is
    // destroyed.
    previous = kernel::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned) {
      boxes.push_back(caption + "|" + text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(previous);
    // Sections hold plain pointers to materials, so they are dropped before the material state is
    // reset.
    ResetSectionTable();
    ResetMaterialState();
  }
};

// An S girder with a corrugated web 750 × 2.5 and flanges 250 × 15.
std::unique_ptr<TProfil> Girder() {
  // The total height includes both flanges: 750 + 2 × 15 = 780.
  auto p = ProfileWithDimensions('S', kUserDefined, {.h = 780, .s = 250, .g = 2.5, .t = 15, .s2 = 250, .t2 = 15});
  p->CheckDimensions();
  p->CalcProperties();
  return p;
}

TEST(ProfileDefinitionTest, UnitSwitchTwiceKeepsTheShownValues) {
  const struct {
    const char* mm;
    const char* cm;
  } cases[] = {{"300,0", "30,00"}, {"12,3", "1,23"}, {"0,5", "0,05"}, {"15000,0", "1500,00"}};
  for (const auto& c : cases) {
    // The flag names the unit to switch to: false gives centimetres, true millimetres. Centimetre
    // text carries one more decimal, so 0,5 becomes 0,05 and returns without losing a digit.
    EXPECT_EQ(SwitchUnitText(c.mm, false), c.cm);
    EXPECT_EQ(SwitchUnitText(SwitchUnitText(c.mm, false), true), c.mm);
  }
  // 125.25 mm is 12.525 cm, a tie at two decimals that has to round up.
  EXPECT_EQ(ProfDefText(125.25, false), "12,53");
  EXPECT_EQ(ProfDefMillimetres("1,5", false), 15);
}

TEST(ProfileDefinitionTest, TemplatesShowTheirEdits) {
  EXPECT_EQ(ProfDefResource('I'), 2014);
  EXPECT_EQ(ProfDefResource('D'), 2012);
  EXPECT_EQ(ProfDefResource('L'), 2011);
  EXPECT_TRUE(ProfDefEditVisible(2013, 523));
  EXPECT_FALSE(ProfDefEditVisible(2013, 522));
  EXPECT_FALSE(ProfDefEditVisible(2015, 525));
  EXPECT_TRUE(ProfDefEditVisible(2014, 526));
}

TEST(ProfileDefinitionTest, CorrugatedWebGirders) {
  CorrugatedDims d{780, 250, 2.5, 15, 250, 15};
  const CorrugatedChoice c = MatchCorrugatedWeb(d);
  // Choices count from 1 and 0 means no match, hence the - 1. A failed match would wrap to a huge
  // index, which at() rejects.
  EXPECT_EQ(CorrugatedWebClasses().at(static_cast<std::size_t>(c.Class - 1)), "B");
  EXPECT_EQ(CorrugatedWebHeights().at(static_cast<std::size_t>(c.Web - 1)), "750");
  EXPECT_EQ(CorrugatedWebFlanges().at(static_cast<std::size_t>(c.Flange - 1)), "250x15");
  CorrugatedDims broken = d;
  // The flanges now differ, 15 against 16, and the web left between them is 780 - 15 - 16 = 749.
  broken.t2 = 16;
  EXPECT_EQ(MatchCorrugatedWeb(broken).Class, 0);
  broken = d;
  // The web height is still 750 here, yet an unlisted thickness clears the web choice as well.
  broken.g = 2.2;
  EXPECT_EQ(MatchCorrugatedWeb(broken).Web, 0);

  // A flange of 300 x 20 keeps the web height of 750.
  ApplyCorrugatedFlange(d, 13);
  EXPECT_EQ(d.S, 300);
  EXPECT_EQ(d.t2, 20);
  // 750 + 2 × 20 = 790; the total height absorbs the thicker flanges.
  EXPECT_EQ(d.H, 790);
  ApplyCorrugatedWeb(d, 1);
  // The first web is 500 high, and the 20 mm flanges chosen before stay: 500 + 2 × 20 = 540.
  EXPECT_EQ(d.H, 540);
  ApplyCorrugatedClass(d, 3);
  EXPECT_EQ(d.g, 3);
}

TEST_F(ProfileDialogsTest, RefusedGeometryLeavesTheProfileAsItWas) {
  auto tube = ProfileWithDimensions('R', kUserDefined, {.h = 100, .g = 5});
  ASSERT_TRUE(tube->CheckDimensions());
  tube->CalcProperties();
  const double area = tube->FPole;
  // A wall thicker than the radius is refused.
  std::array<double, 8> mm{100, 0, 60, 0, 0, 0, 0, 0};
  ProfDefOutcome out = StoreProfileDefinition(*tube, mm, false);
  EXPECT_FALSE(out.Accepted);
  EXPECT_EQ(tube->Fg, 5);
  EXPECT_EQ(tube->FPole, area);

  mm[2] = 10;
  // The last argument marks the profile as a hole, which is stored as negative area and moments of
  // inertia.
  out = StoreProfileDefinition(*tube, mm, true);
  EXPECT_TRUE(out.Accepted);
  EXPECT_TRUE(out.Zmieniony);
  EXPECT_EQ(tube->Fg, 10);
  EXPECT_LT(tube->FPole, 0);
  EXPECT_LT(tube->FJx, 0);

  // The same values again change nothing; the hole stays a hole.
  out = StoreProfileDefinition(*tube, mm, true);
  EXPECT_TRUE(out.Accepted);
  // Zmieniony reports a real difference, not mere acceptance.
  EXPECT_FALSE(out.Zmieniony);
  EXPECT_LT(tube->FPole, 0);
}

TEST_F(ProfileDialogsTest, DimensionsDialogOfEachTemplate) {
  TMaterial& steel = testing::SteelS235();
  auto wood = CreateMaterial(kRodzajDrewno);
  wood->FNumer = 5;
  wood->FNazwa = "C24";
  // With a timber in the list, a count of 1 below shows that the filter hides materials of other
  // kinds.
  MaterialList().Add(std::move(wood));
  const struct {
    char letter;
    ProfileDimensions dims;
  } shapes[] = {{'L', {.h = 100, .s = 80, .g = 8}},        {'B', {.h = 200, .s = 100}},
                {'R', {.h = 100, .g = 5}},                 {'I', {.h = 300, .s = 150, .g = 8, .t = 12}},
                {'S', {.h = 780, .s = 250, .g = 2.5, .t = 15}}};
  for (const auto& shape : shapes) {
    auto p = ProfileWithDimensions(shape.letter, kUserDefined, shape.dims);
    ASSERT_TRUE(p->CheckDimensions()) << shape.letter;
    p->CalcProperties();
    p->FMaterial = &steel;
    TProfDef d(nullptr, false, p.get(), ProfDefResource(shape.letter));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.ItemText(150), "m&m");
    EXPECT_EQ(d.ItemCount(200), 1);  // the filter starts at the kind of the material
    EXPECT_EQ(d.ItemSelection(200), 0);
    EXPECT_TRUE(platform::testing::SaveScreenshot(&d, QString::number(ProfDefResource(shape.letter))));
    if (shape.letter == 'S') {
      // The S entry gives no s2 or t2, yet it must still be recognised as the girder with 250x15
      // flanges.
      EXPECT_EQ(d.ItemText(602), "B");
      EXPECT_EQ(d.ItemText(603), "750");
      EXPECT_EQ(d.ItemText(605), "250x15");
    }
    d.reject();
  }
}

TEST_F(ProfileDialogsTest, DimensionsDialogAsAUserUsesIt) {
  TMaterial& steel = testing::SteelS235();
  auto wood = CreateMaterial(kRodzajDrewno);
  wood->FNumer = 5;
  wood->FNazwa = "C24";
  MaterialList().Add(std::move(wood));
  auto p = Girder();
  p->FMaterial = &steel;
  TProfDef d(nullptr, false, p.get(), 2015);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

  // Unit switch there and back.
  QTest::mouseClick(d.Item(150), Qt::LeftButton);
  EXPECT_EQ(d.ItemText(150), "c&m");
  EXPECT_EQ(d.ItemText(521), "78,00");
  QTest::mouseClick(d.Item(150), Qt::LeftButton);
  EXPECT_EQ(d.ItemText(521), "780,0");

  // "Drewno" lists the one timber; it becomes the profile's material.
  QTest::mouseClick(d.Item(214), Qt::LeftButton);
  EXPECT_EQ(d.ItemCount(200), 1);
  // The profile takes the new material on the click itself, before OK is pressed.
  EXPECT_EQ(p->FMaterial->FNumer, 5);

  // A height below the two flanges: refused, the dialog stays open,
  // Cancel leaves the profile as it was.
  d.SetItemText(521, "20");
  QTest::mouseClick(d.Item(1), Qt::LeftButton);
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0], "Przekroje|Zła geometria przekroju.");
  QTest::mouseClick(d.Item(2), Qt::LeftButton);
  EXPECT_EQ(d.result(), kernel::kMrCancel);
  EXPECT_EQ(p->Fh, 780);
  EXPECT_GT(p->FPole, 0);
}

TEST_F(ProfileDialogsTest, OkStoresAHole) {
  auto p = Girder();
  p->FMaterial = &testing::SteelS235();
  TProfDef d(nullptr, false, p.get(), 2015);
  d.show();
  // Ticking 410 turns the girder into a hole, which is why its area ends up negative.
  d.CheckItem(410, 1);
  d.SetItemText(522, "300");
  d.SetItemText(532, "300");
  QTest::mouseClick(d.Item(1), Qt::LeftButton);
  EXPECT_EQ(d.result(), kernel::kMrOk);
  EXPECT_TRUE(d.Zmieniony);
  EXPECT_EQ(p->Fs, 300);
  EXPECT_LT(p->FPole, 0);
}

TEST_F(ProfileDialogsTest, CharacteristicsOfAPlate) {
  const int n = testing::AddSteelPlateSection(200, 10);
  // Number 0 means no section was added, and the dialog finds its section by this number.
  ASSERT_NE(n, 0);
  TCharakterystyka d(nullptr, 0, 0, 0, n);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.ItemText(115), "20,00");
  EXPECT_FALSE(d.Item(120)->isVisible());
  EXPECT_TRUE(platform::testing::SaveScreenshot(&d, QStringLiteral("2009")));
}

}  // namespace
}  // namespace framecalc::sections
