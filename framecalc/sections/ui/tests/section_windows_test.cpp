/*
 * Tests how sections are measured, drawn and shown: dimension chains, the box a view is fitted to,
 * construction lines and axes, the section windows, the status panel and the material list.
 * Drawing is checked on a recording device that keeps its calls, or on pixels of a window's back
 * buffer. Sections are built by the helpers below, which calculate their properties before adding
 * them to the global table. Windows find a section by the number the table returned. The sections,
 * materials, parameters, world mapping and material choice are global, so tests reset them before
 * they rely on them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_drawing.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "framecalc/sections/ui/section_windows.h"
#include "framecalc/sections/ui/status_panel.h"
#include "platform/core/recording_dc.h"
#include "platform/core/resources.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::sections {
namespace {

// Puts back the global state that the drawing and window code reads. The world mapping matters for
// expected device coordinates, and the material choice because the list dialog returns its result
// through it.
void ResetSectionsUi() {
  ResetSectionTable();
  ResetMaterialState();
  kernel::ResetParametry2D();
  kernel::ResetWorldMapping();
  MaterialListChoice() = {};
}

// Builds a plate of height h and width s centred on (x, y). The dimensions are checked before the
// properties are calculated from them; the placement comes last.
std::unique_ptr<TProfil> Plate(double h, double s, double x, double y, double fi = 0) {
  auto p = ProfileWithDimensions('B', kUserDefined, {.h = h, .s = s});
  p->CheckDimensions();
  p->CalcProperties();
  p->FMaterial = &testing::SteelS235();
  p->Fx = x;
  p->Fy = y;
  p->Ffi = fi;
  return p;
}

// A welded I: web 300 × 8 and flanges 200 × 12, with four fillet welds.
int AddWeldedI(double height = 300) {
  auto s = std::make_unique<TPrzekroj>();
  s->Material = &testing::SteelS235();
  s->Kind = 1;
  s->Profiles.push_back(Plate(height, 8, 0, 0));
  // The flange centre lies half the web plus half the 12 mm thickness from the middle, so flange
  // and web just touch: 150 + 6 = 156. The whole section is then 324 high.
  s->Profiles.push_back(Plate(12, 200, 0, height / 2 + 6));
  s->Profiles.push_back(Plate(12, 200, 0, -height / 2 - 6));
  // The welds sit at the web's four corners, half its 8 mm thickness to either side.
  for (const double y : {height / 2, -height / 2})
    for (const double x : {-4.0, 4.0}) s->Welds.push_back(std::make_unique<TSpaw>(x, y));
  s->CalcProperties(true);
  return SectionTable().Append(std::move(s));
}

// Builds two channels 120 mm apart between their reference points. The left one has FSymetria set,
// so that the pair is mirrored instead of both opening the same way.
int AddTwoChannels() {
  auto s = std::make_unique<TPrzekroj>();
  s->Material = &testing::SteelS235();
  s->Kind = 2;
  for (const double side : {-1.0, 1.0}) {
    auto u = ProfileWithDimensions('U', kUserDefined, {.h = 200, .s = 75, .g = 8.5, .t = 11.5});
    u->CheckDimensions();
    u->CalcProperties();
    u->FMaterial = &testing::SteelS235();
    u->Fx = side * 60;
    u->FSymetria = side < 0;
    s->Profiles.push_back(std::move(u));
  }
  s->CalcProperties(true);
  return SectionTable().Append(std::move(s));
}

TEST(SectionChains, InsertMergesValuesWithinATenthOfAMillimetre) {
  std::vector<double> chain;
  for (const double v : {5.0, -3.0, 5.05, 10.0, 4.95, 0.0, 9.91}) InsertChainValue(chain, v);
  EXPECT_EQ(chain, (std::vector<double>{-3.0, 0.0, 5.0, 10.0}));
  InsertChainValue(chain, 9.89);
  EXPECT_EQ(chain, (std::vector<double>{-3.0, 0.0, 5.0, 9.89, 10.0}));
}

TEST(SectionChains, TubeGivesItsOuterEdgesAndItsCentreOnlyWhenAllAreAsked) {
  ResetSectionsUi();
  TPrzekroj s;
  auto tube = ProfileWithDimensions('R', kUserDefined, {.h = 100, .g = 5});
  tube->CheckDimensions();
  tube->Fx = 10;
  tube->Fy = 20;
  s.Profiles.push_back(std::move(tube));
  BuildDimensionChains(s, false);
  // The tube is 100 across and centred on (10, 20), so its edges lie 50 to either side: 10 - 50 =
  // -40 and 10 + 50 = 60, and likewise -30 and 70 for y.
  EXPECT_EQ(s.ChainX, (std::vector<double>{-40, 60}));
  EXPECT_EQ(s.ChainY, (std::vector<double>{-30, 70}));
  BuildDimensionChains(s, true);
  EXPECT_EQ(s.ChainX, (std::vector<double>{-40, 10, 60}));
}

// An empty section has no profile to ask and falls back to one decimal. Otherwise the first
// profile's FMilimetry decides: unset gives the factor 0.1 with two decimals, set gives the factor
// 1.
TEST(SectionChains, UnitsFollowTheFirstProfile) {
  ResetSectionsUi();
  TPrzekroj s;
  EXPECT_EQ(SectionChainUnits(s).Decimals, 1);
  s.Profiles.push_back(ProfileWithDimensions('B', kUserDefined, {.h = 10, .s = 10}, false));
  EXPECT_EQ(SectionChainUnits(s).K, 0.1);
  EXPECT_EQ(SectionChainUnits(s).Decimals, 2);
  s.Profiles.front()->FMilimetry = 1;
  EXPECT_EQ(SectionChainUnits(s).K, 1);
}

TEST(SectionChains, CrowdedLabelsAlternateBetweenLevelsOneAndTwo) {
  // At 1 px per mm and a 12 px font, a label of 3 characters needs 21.6 px.
  const std::vector<double> chain{0, 5, 10, 15, 20, 100, 105};
  // Seven values make six gaps. The four gaps of 5 px are too narrow and alternate between 1 and
  // 2; the gap of 80 px has room and takes level 0, after which the next narrow one starts again
  // at 1.
  EXPECT_EQ(ChainLabelLevels(chain, {1, 1}, 1.0, 12), (std::vector<int>{1, 2, 1, 2, 0, 1}));
  EXPECT_EQ(NextLabelLevel(2, 5, 1.0, 12, 3), 1);
  EXPECT_EQ(NextLabelLevel(1, 50, 1.0, 12, 3), 0);
}

TEST(SectionFit, BoxesOfEmptyThinAndTwinSections) {
  ResetSectionsUi();
  // With no section, or one without profiles, a box of 1000 by 1000 around the origin is used, so
  // a view still has something to fit. The fields run left, right, top, bottom.
  EXPECT_EQ(SectionFitBox(nullptr), (SectionBox{-500, 500, 500, -500}));
  TPrzekroj empty;
  EXPECT_EQ(SectionFitBox(&empty), (SectionBox{-500, 500, 500, -500}));
  const int plate = testing::AddSteelPlateSection(200, 10);
  const SectionBox thin = SectionFitBox(SectionTable().Get(plate));
  // The plate is just 10 wide. Its box is widened to 50 evenly about the centre, while the height
  // stays 200.
  EXPECT_DOUBLE_EQ(thin.MaxX - thin.MinX, 50);
  EXPECT_DOUBLE_EQ(thin.MaxX + thin.MinX, 0);
  EXPECT_DOUBLE_EQ(thin.MaxY - thin.MinY, 200);
  EXPECT_EQ(UnionBox({-10, 10, 20, -20}, {-30, 5, 10, -40}), (SectionBox{-30, 10, 20, -40}));
  // Two chains of 52 text units each are divided by the scale of the axis: 104 / 2 = 52 is added
  // on the right, giving 62, and 104 / 4 = 26 below, giving -26. Left and top stay.
  EXPECT_EQ(WithChainRoom({0, 10, 10, 0}, 2, 1.0, 2.0, 4.0), (SectionBox{0, 62, 10, -26}));
}

TEST(SectionDrawing, ConstructionLinesByKind) {
  ResetSectionsUi();
  const int n = AddWeldedI();
  TPrzekroj& s = SectionTable().At(n);
  platform::RecordingDc rec;
  // Just the kind changes and the profiles stay the same. Kind 9 has construction lines, whereas
  // for kind 0 asking for them must add no drawing call.
  s.Kind = 9;
  DrawConstructionLines(s, rec);
  const auto dashed = rec.Drawings().size();
  EXPECT_GT(dashed, 0u);
  platform::RecordingDc none;
  s.Kind = 0;
  DrawSection(s, none, true, platform::PenStyle::Solid);
  platform::RecordingDc plain;
  DrawSection(s, plain, false, platform::PenStyle::Solid);
  EXPECT_EQ(none.Drawings().size(), plain.Drawings().size());
}

TEST(SectionDrawing, AxesReachJustPastTheSectionOnEveryShape) {
  // A tube's outline points are no edge of it; the axes stand a tenth of the
  // section's size past its extents either way.
  const struct {
    char shape;
    ProfileDimensions dims;
  } cases[] = {{'R', {.h = 100, .g = 5}}, {'B', {.h = 100, .s = 100}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    ResetSectionsUi();
    TPrzekroj s;
    s.Material = &testing::SteelS235();
    auto p = ProfileWithDimensions(c.shape, kUserDefined, c.dims);
    p->CheckDimensions();
    p->CalcProperties();
    p->FMaterial = &testing::SteelS235();
    s.Profiles.push_back(std::move(p));
    ASSERT_TRUE(s.CalcProperties(true));
    platform::RecordingDc rec;
    DrawSectionAxes(s, rec);
    std::vector<platform::DcRecord> lines;
    for (const platform::DcRecord& r : rec.Drawings()) {
      if (r.call == platform::DcCall::LineTo) lines.push_back(r);
    }
    // The two lines are indexed below, so the test has to stop here if fewer were drawn.
    ASSERT_GE(lines.size(), 2u);
    const platform::Point a = lines[0].points.front(), b = lines[0].points.back();
    // The recorder holds device coordinates, so the expected world values are converted first.
    // Both shapes are 100 across: 50 plus a tenth of 100 gives 60. The horizontal axis comes
    // first, drawn from the left, then the vertical one from the top.
    EXPECT_EQ(a.x, kernel::WorldToDevX(-60));
    EXPECT_EQ(b.x, kernel::WorldToDevX(60));
    EXPECT_EQ(a.y, kernel::WorldToDevY(0));
    const platform::Point c2 = lines[1].points.front(), d = lines[1].points.back();
    EXPECT_EQ(c2.y, kernel::WorldToDevY(60));
    EXPECT_EQ(d.y, kernel::WorldToDevY(-60));
  }
}

class SectionWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSectionsUi(); }
};

TEST_F(SectionWindowTest, WeldedIWithChainsAxesAndOverallDimensions) {
  const int n = AddWeldedI();
  TOknoPrzek w(nullptr, "Przekrój", n);
  w.ShowChains = true;
  w.ShowOverallDims = true;
  w.ShowAxes = true;
  w.resize(360, 360);
  w.show();
  // This is the box of the bare section, against which the room added for chains and overall
  // dimensions is measured.
  const SectionBox box = SectionFitBox(SectionTable().Get(n));
  w.CmZoomFit();
  // Twice 52 text units of room below and right of the section, then margin 0.1.
  EXPECT_GT(w.WorldRight, box.MaxX + 2 * 52 / w.ScaleX);
  EXPECT_LT(w.WorldBottom, box.MinY - 2 * 52 / w.ScaleY);
  platform::testing::SaveScreenshot(&w, "section_welded_i");
  // The plain fit leaves the margin 0.2 only.
  w.ZoomFit();
  // The margin is taken from the box height, also at the left side: 0.2 × 324 = 64.8.
  EXPECT_NEAR(w.ReqLeft, box.MinX - 0.2 * (box.MaxY - box.MinY), 1e-9);
}

TEST_F(SectionWindowTest, TwoChannelsAndAMissingSection) {
  const int n = AddTwoChannels();
  TOknoPrzek w(nullptr, "Przekrój", n);
  w.ShowChains = true;
  w.resize(300, 300);
  w.show();
  platform::testing::SaveScreenshot(&w, "section_two_channels");
  TOknoPrzek missing(nullptr, "", 7);
  missing.resize(200, 200);
  missing.show();
  const kernel::WorldBox before = missing.Shown();
  missing.Command(kernel::kCmZoomFit);
  // Section 7 does not exist, so the fit command has to leave the view alone and the window stays
  // blank: its middle has the same colour as its corner.
  EXPECT_EQ(missing.Shown(), before);
  const QImage& img = missing.BackBuffer();
  EXPECT_EQ(img.pixelColor(100, 100), img.pixelColor(5, 5));
}

TEST_F(SectionWindowTest, TaperedBarFillsTheInterpolatedSectionAndInvertsBothEnds) {
  const int a = AddWeldedI(300);
  const int b = AddWeldedI(500);
  // Has to run before the window paints, since the window shows this result between the two end
  // sections. Halfway between webs of 300 and 500 lies one of 400.
  InterpolateSection(a, b, 0.5);
  TOknoPrzekZM w(nullptr, "Przekrój zmienny", a, b);
  w.ShowChains = true;
  w.resize(360, 420);
  w.show();
  w.CmZoomFit();
  // The fit has to take in the deeper end, whose web alone reaches 250 either way.
  EXPECT_LT(w.WorldBottom, -250);
  EXPECT_GT(w.WorldTop, 250);
  platform::testing::SaveScreenshot(&w, "section_tapered");
  // The interpolated section (web 400 high) is filled where neither end section reaches.
  const QImage& img = w.BackBuffer();
  // Gives the colour at a point in world coordinates. The y axis is turned over because image rows
  // count downwards.
  auto at = [&](double x, double y) {
    return img.pixelColor(static_cast<int>(std::lround((x - w.WorldLeft) * w.ScaleX)),
                          static_cast<int>(std::lround((w.WorldTop - y) * w.ScaleY)));
  };
  EXPECT_NE(at(2, 0), img.pixelColor(2, 2));
  // The shallow end stops at 150 + 12 = 162, while the middle section's web goes up to 200, so 170
  // shows its fill. The middle section ends at 212, so 230 has to show the background.
  EXPECT_NE(at(2, 170), img.pixelColor(2, 2));
  EXPECT_EQ(at(2, 230), img.pixelColor(2, 2));  // beyond the middle section, inside the deep end
}

TEST_F(SectionWindowTest, StatusPanelCarriesTheSectionPictureOnItem1010) {
  // The panel finds its layout by name among the program's resources, so both templates are added
  // before any panel is created. Only the first has an item 1010.
  platform::ResourceSet::Program().AddScript("status_panel_test.rc", R"(
STATUS_TEST DIALOG 0, 0, 300, 40
STYLE WS_CHILD
FONT 8, "MS Sans Serif"
BEGIN
  LTEXT "Pręt: 1", 100, 5, 5, 80, 9
  LTEXT "", 1010, 200, 2, 36, 36
END
STATUS_PLAIN DIALOG 0, 0, 300, 40
STYLE WS_CHILD
FONT 8, "MS Sans Serif"
BEGIN
  LTEXT "Węzeł: 1", 100, 5, 5, 80, 9
END
)");
  AddWeldedI();
  QWidget bar;
  bar.resize(500, 60);
  bar.show();
  TStatusL panel(nullptr, "STATUS_TEST", &bar);
  panel.show();
  ASSERT_NE(panel.SectionPicture, nullptr);
  EXPECT_EQ(panel.SectionPicture->parentWidget(), &panel);
  panel.UpdateStatus(0);
  platform::testing::SaveScreenshot(&panel, "status_panel");
  TStatusL plain(nullptr, "STATUS_PLAIN", &bar);
  plain.show();
  // A layout without item 1010 leaves the pointer null, so code using the picture has to allow for
  // that.
  EXPECT_EQ(plain.SectionPicture, nullptr);
}

TEST_F(SectionWindowTest, MaterialListLinesMarksAndHeight) {
  for (int i = 0; i < 30; ++i) {
    auto m = CreateMaterial(kRodzajStal);
    m->FNumer = 100 + i;
    m->FNazwa = "Stal " + std::to_string(i);
    MaterialList().Add(std::move(m));
  }
  const int used = AddWeldedI();
  (void)used;
  const MaterialListLines all = BuildMaterialListLines(true, false, 105);
  // One line for all materials, thirty for those added here and one for S235. The star stands on
  // the material the section uses; the list of used materials below leaves it out.
  ASSERT_EQ(all.Lines.size(), 32u);
  EXPECT_EQ(all.Lines[0], "\tWszystkie");
  EXPECT_EQ(all.Numbers[0], 0);
  EXPECT_EQ(all.Lines[1], " \t100\tStal 0");
  EXPECT_EQ(all.Lines.back(), "*\t2\tS235");
  EXPECT_EQ(all.Lines[static_cast<std::size_t>(all.Selected)], " \t105\tStal 5");
  const MaterialListLines usedOnly = BuildMaterialListLines(false, true, 0);
  ASSERT_EQ(usedOnly.Lines.size(), 1u);
  EXPECT_EQ(usedOnly.Lines[0], " \t2\tS235");
  EXPECT_EQ(MaterialListHeight(30, 15, 150), 150);
  // The height is cut to whole lines: 160 / 15 gives 10 lines, thus 150. A short list takes just
  // what it needs, 4 × 15 = 60.
  EXPECT_EQ(MaterialListHeight(30, 15, 160), 150);
  EXPECT_EQ(MaterialListHeight(4, 15, 160), 60);
  EXPECT_EQ(MaterialListTabStops(96), (std::vector<int>{8, 24, 96}));
  EXPECT_EQ(MaterialListTabStops(144), (std::vector<int>{7, 21, 84}));
}

TEST_F(SectionWindowTest, MaterialListPicksWithOneClickOrEnter) {
  AddWeldedI();
  QWidget owner;
  owner.setGeometry(100, 100, 400, 300);
  owner.show();
  // WithAll: OK on the first line gives 0 and keeps the name.
  MaterialListChoice().SelectedMaterialName = "keep";
  // Queued before exec, whose event loop then runs it. The lambda captures nothing and finds the
  // dialog as the active modal widget.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TListaMater*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    platform::testing::SaveScreenshot(d, "material_list");
    EXPECT_EQ(d->ItemSelection(kItemMaterialList), 0);
    d->ItemCommand(kernel::kMrOk, 0);
  });
  TListaMater withAll(&owner, 120, 200, 350, true, false);
  EXPECT_EQ(withAll.exec(), kernel::kMrOk);
  EXPECT_EQ(MaterialListChoice().SelectedMaterialNumber, 0);
  EXPECT_EQ(MaterialListChoice().SelectedMaterialName, "keep");
  // Without a selected line OK keeps the list open; a click on a line picks it.
  MaterialListChoice().SelectedMaterialNumber = 77;
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<TListaMater*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ItemSelection(kItemMaterialList), -1);
    d->ItemCommand(kernel::kMrOk, 0);
    EXPECT_TRUE(d->isVisible());
    auto* list = d->ItemAs<kernel::TListBoxWS>(kItemMaterialList);
    // QRect's bottom is one less than top plus height, hence the added 1: the frame ends exactly
    // at the y of 350 passed to the dialog.
    EXPECT_EQ(d->frameGeometry().bottom() + 1, 350);
    const QRect line = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    // If the click did not pick anything, closing the dialog here lets exec return, so the test
    // fails instead of hanging.
    if (d->isVisible()) d->reject();
  });
  TListaMater plain(&owner, 120, 200, 350, false, false);
  EXPECT_EQ(plain.exec(), kernel::kMrOk);
  EXPECT_EQ(MaterialListChoice().SelectedMaterialNumber, 2);
  EXPECT_EQ(MaterialListChoice().SelectedMaterialName, "S235");
}

}  // namespace
}  // namespace framecalc::sections
