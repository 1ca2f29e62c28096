// The 1984-code design dialog and its member view over a fixture bar,
// offscreen.
#include "concdesold/dialog/ui/dialog_zelbet84.h"

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <gtest/gtest.h>

#include "concdesold/checks/drawings84.h"
#include "concdesold/checks/member_data.h"
#include "concdesold/checks/oblique_section84.h"
#include "concdesold/checks/result_sets84.h"
#include "concdesold/checks/section_model.h"
#include "concdesold/dialog/ui/testing/dialog_fixture84.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/testing/screenshot.h"
#include "rcdesign/dialog/ui/section_window.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using testing::Bit;
using testing::DesignDialogTest;
using testing::RecordingLink;

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using rcdesign::testing::ConcreteSection;

std::vector<std::string> ComboLines(const TDialogZelbet& d) { return d.ItemStrings(kItemPanelList); }

TEST_F(DesignDialogTest, ABeamOpensWithItsCaptionPanelsAndAStubPanel) {
  fixture.bar.SetForces(-40, 0, 0, 40.0 / 2.25);  // a sagging beam: M = 0 at the ends
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  session.Panel = 0;
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "PN-84/B-03264 wersja 4.4 - Pręt:    7");
  EXPECT_EQ(dialog.ItemText(kItemMaterials), "&Beton: B20   Stal: ");
  EXPECT_EQ(dialog.ItemText(kItemLoadGroups), "&Obc.: A");
  ASSERT_NE(dialog.PanelWidget(), nullptr);
  EXPECT_EQ(dialog.PanelWidget()->ItemText(100), "Cechy przekroju");
  const std::vector<std::string> lines = ComboLines(dialog);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Cechy przekroju");
  EXPECT_EQ(lines[2], "Zbrojenie główne");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Długości wyboczeniowe"), 0);  // not compressed
  EXPECT_FALSE(dialog.IsItemChecked(kItemAutoSearch) == 0);
  EXPECT_FALSE(dialog.Item(kItemBack)->isEnabled());
  ASSERT_TRUE(platform::testing::SaveScreenshot(&dialog, "concdesold_8000_design_dialog"));
  ASSERT_TRUE(platform::testing::SaveScreenshot(dialog.MemberView(), "concdesold_member_view"));
  EXPECT_GT(dialog.MemberView()->LastScale(), 0);

  // Panels 6 and 7 show shear whatever the diagram kind; 148 is off there.
  dialog.SelectPanel(6);
  dialog.MemberView()->grab();
  EXPECT_EQ(dialog.MemberView()->LastKind(), 1);
  EXPECT_EQ(dialog.ItemText(kItemDiagramKind), "T&nące");
  EXPECT_FALSE(dialog.Item(kItemDiagramKind)->isEnabled());
  ASSERT_TRUE(platform::testing::SaveScreenshot(dialog.MemberView(), "concdesold_member_view_shear"));
  // The deflection line (panel 9) and the oblique sections (panel 7) drawn too.
  dialog.SelectPanel(9);
  dialog.MemberView()->Invalidate();
  dialog.MemberView()->grab();
  EXPECT_EQ(dialog.MemberView()->LastKind(), 0);
  dialog.SelectPanel(2);
  dialog.MemberView()->grab();
  EXPECT_EQ(dialog.MemberView()->LastKind(), 0);
  EXPECT_TRUE(dialog.Item(kItemDiagramKind)->isEnabled());
}

TEST_F(DesignDialogTest, AZeroForceBarDrawsNoDiagram) {
  fixture.bar.SetForces(0, 0, 0);
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  dialog.MemberView()->grab();
  EXPECT_DOUBLE_EQ(dialog.MemberView()->LastScale(), 0);
  EXPECT_DOUBLE_EQ(dialog.MemberView()->LastLargest(), 1.0);
  // No extreme along the bar: text 279 under caption 292.
  std::vector<std::string> messages;
  dialog.ShowMessage = [&](const std::string& caption, const std::string& text) { messages.push_back(caption + "|" + text); };
  dialog.ItemCommand(kItemExtreme, fk::kBnClicked);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Wyszukiwanie sił przekrojowych|Brak ekstremum.");
}

TEST_F(DesignDialogTest, CombinationResultsScaleTheDiagramByTheirEnvelope) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);  // 30 kNm at the middle
  fixture.bar.tables.CombinationResultsValid = 1;
  framecalc::model::TCombinationArrays combinations;
  combinations.Pr.resize(1);
  combinations.Pr[0].MaxAbsM.Value = 60;
  session.Combinations = &combinations;
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  dialog.MemberView()->grab();
  EXPECT_DOUBLE_EQ(dialog.MemberView()->LastScale(), 3.0 / 60 * 0.3);
  // Panels from 8 on draw the bar's own forces.
  dialog.SelectPanel(10);
  dialog.MemberView()->Invalidate();
  dialog.MemberView()->grab();
  EXPECT_DOUBLE_EQ(dialog.MemberView()->LastScale(), 3.0 / 30 * 0.3);
}

TEST_F(DesignDialogTest, AnInapplicablePanelNamedByTheCommandStillOpens) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  session.Panel = 3;  // buckling lengths of a member in bending only
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  EXPECT_EQ(dialog.CurrentPanel(), 3);
  EXPECT_EQ(dialog.PanelWidget()->ItemText(100), "Długości wyboczeniowe");
  const std::vector<std::string> lines = ComboLines(dialog);
  EXPECT_EQ(dialog.ItemSelection(kItemPanelList), static_cast<int>(lines.size()) - 1);
}

TEST_F(DesignDialogTest, GroupLettersPokeTheActiveGroups) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  TRysPreta& view = *dialog.MemberView();
  // An undefined group, and Shift with an inactive group: nothing.
  view.KeyDown('C', Qt::NoModifier);
  view.KeyDown('B', Qt::ShiftModifier);
  EXPECT_TRUE(link.pokes.empty());
  EXPECT_TRUE(link.posts.empty());
  view.KeyDown('B', Qt::NoModifier);
  ASSERT_EQ(link.pokes.size(), 1u);
  EXPECT_EQ(link.pokes[0], (rcdesign::LoadSetPair{Bit('A') | Bit('B'), 0}));
  EXPECT_EQ(link.requests, 1);
  ASSERT_EQ(link.posts.size(), 1u);
  EXPECT_EQ(link.posts[0], (std::pair<std::intptr_t, std::intptr_t>{0, kActiveGroupsChanged}));
  EXPECT_EQ(dialog.ItemText(kItemLoadGroups), "&Obc.: AB");
  view.KeyDown('A', Qt::ShiftModifier);
  EXPECT_EQ(dialog.ItemText(kItemLoadGroups), "&Obc.: aB");
}

TEST_F(DesignDialogTest, ShiftArrowsJumpBetweenDesignSections) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  session.X = 3;
  session.Side = 1;
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  TRysPreta& view = *dialog.MemberView();
  // Nothing beyond the end: the cursor stays.
  view.KeyDown(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(dialog.CursorX(), 3);
  view.KeyDown(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_LT(dialog.CursorX(), 3);
  EXPECT_GT(dialog.CursorX(), 2);
  ASSERT_NE(dialog.CurrentDesignSection(), nullptr);
}

// The member view painted on the recording device on a panel: its lines.
std::vector<std::string> MemberViewLines(TDialogZelbet& dialog, int panel) {
  dialog.SelectPanel(panel);
  platform::RecordingDc dc;
  dialog.MemberView()->PaintWindow(dc);
  return dc.Lines(true);
}

std::size_t LinesWith(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST_F(DesignDialogTest, DesignSectionsMarkedOnEveryPanelAndZoneLimitsOnTheStirrupPanel) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  fixture.record.StirrupsOn = 1;
  fixture.record.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
  fixture.record.StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(2, 0, 0.5, 0.15));
  fixture.record.StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(2, 0.5, 1, 0.25));
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  const std::size_t sections = dialog.Context().DesignSections.Count();
  ASSERT_GT(sections, 0u);
  const std::string marks = platform::PenText(platform::Pen::Solid(1, rcdesign::drawing::HighlightColour()));
  const std::vector<std::string> main = MemberViewLines(dialog, 2);
  const std::vector<std::string> stirrups = MemberViewLines(dialog, 6);
  // Each mark: a line across the member and its two ticks.
  EXPECT_GE(LinesWith(main, marks), 3 * sections);
  EXPECT_GE(LinesWith(stirrups, marks), 3 * sections);
  dialog.MemberView()->Invalidate();
  ASSERT_TRUE(platform::testing::SaveScreenshot(dialog.MemberView(), "concdesold_member_view_zone_limits"));
  // The limits: out of both faces at both ends of each zone, black under
  // white, and each zone's length below the member; not on another panel.
  fixture.record.StirrupsOn = 0;
  const std::vector<std::string> withoutZones = MemberViewLines(dialog, 6);
  EXPECT_GE(LinesWith(stirrups, "#ffffff"), LinesWith(withoutZones, "#ffffff") + 2 * 2 * 2);
  EXPECT_GE(LinesWith(stirrups, "TextOut"), LinesWith(withoutZones, "TextOut") + 2);
  EXPECT_EQ(LinesWith(MemberViewLines(dialog, 2), "#ffffff"), LinesWith(main, "#ffffff"));
}

TEST_F(DesignDialogTest, ASectionEditIsPokedAndAWithheldReadBackKeepsTheDialog) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  ASSERT_TRUE(dialog.SectionWindow()->isVisible());
  ASSERT_TRUE(platform::testing::SaveScreenshot(dialog.SectionWindow(), "concdesold_section_window"));
  dialog.EditProfile = [](fs::TProfil& profile) {
    profile.Fh = 600;
    profile.FNazwa = "600x300";  // as the profile editor names it
    return true;
  };
  fs::TPrzekroj& section = *fs::SectionTable().Get(startSlot);
  section.Name = fs::SectionShortName(section);
  const std::string before = section.Name;
  dialog.EditSection();
  ASSERT_EQ(link.sectionPokes.size(), 1u);
  EXPECT_DOUBLE_EQ(fs::SectionTable().Get(startSlot)->Profiles.at(0)->Fh, 600);
  // Named after its profile, the section is named after the edited one; a name of its own stays.
  EXPECT_EQ(section.Name, fs::SectionShortName(section));
  EXPECT_NE(section.Name, before);
  section.Name = "Podciąg";
  dialog.EditProfile = [](fs::TProfil& profile) {
    profile.Fh = 650;
    return true;
  };
  dialog.EditSection();
  EXPECT_EQ(section.Name, "Podciąg");

  // framecalc answers nothing: the sections stay as they were, the dialog open.
  link.answerSections = false;
  dialog.EditProfile = [](fs::TProfil& profile) {
    profile.Fh = 700;
    return true;
  };
  dialog.EditSection();
  EXPECT_EQ(link.sectionPokes.size(), 3u);
  EXPECT_DOUBLE_EQ(fs::SectionTable().Get(startSlot)->Profiles.at(0)->Fh, 650);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);

  // Escape in the member view closes the dialog as its Cancel does.
  dialog.MemberView()->KeyDown(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(dialog.result(), fk::kMrCancel);
}

TEST_F(DesignDialogTest, TheSectionWindowStepsEdgesAndDeletesNothingUnselected) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  rcdesign::TRysPrzekZ& window = *dialog.SectionWindow();
  rcdesign::OutlineState& o = fixture.context.Shared.Outline;
  ASSERT_EQ(o.OutlineEdgesList.size(), 4u);
  o.CurrentEdge = 3;
  window.KeyDown(Qt::Key_PageDown, Qt::NoModifier);
  EXPECT_EQ(o.CurrentEdge, 0);
  window.KeyDown(Qt::Key_PageUp, Qt::NoModifier);
  EXPECT_EQ(o.CurrentEdge, 3);
  // No bars selected: Delete and its variants change nothing and tell no one.
  for (const auto mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    window.KeyDown(Qt::Key_Delete, mods);
  }
  EXPECT_TRUE(link.posts.empty());
  // Enter edits the section.
  int edits = 0;
  dialog.EditProfile = [&](fs::TProfil&) {
    ++edits;
    return false;
  };
  window.KeyDown(Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(edits, 1);
  EXPECT_TRUE(link.sectionPokes.empty());
  // Escape outside the zoom-window mode is the zoom window's key: the design stays open.
  EXPECT_TRUE(window.KeyDown(Qt::Key_Escape, Qt::NoModifier));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
}

struct TaperedDialogTest : DesignDialogTest {
  TaperedDialogTest() : DesignDialogTest(400, 800) {}
};

TEST_F(TaperedDialogTest, TheScratchSectionFollowsTheCursor) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  session.X = 0.75;
  fs::SectionTable().SetScratch(std::make_unique<fs::TPrzekroj>());
  fs::SectionTable().Scratch()->Name = "framecalc's";
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  const CursorSection& cursor = dialog.SectionAtCursor();
  EXPECT_TRUE(cursor.Interpolated());
  ASSERT_NE(cursor.Section(), nullptr);
  EXPECT_DOUBLE_EQ(cursor.Section()->Profiles.at(0)->Fh, 500);
  dialog.MoveCursor(2.25, 1);
  EXPECT_TRUE(cursor.Interpolated());
  EXPECT_DOUBLE_EQ(cursor.Section()->Profiles.at(0)->Fh, 700);
  // The dialog works on its own section: framecalc's scratch slot is left as it was.
  ASSERT_NE(fs::SectionTable().Scratch(), nullptr);
  EXPECT_EQ(fs::SectionTable().Scratch()->Name, "framecalc's");
  EXPECT_TRUE(fs::SectionTable().Scratch()->Profiles.empty());
}


TEST_F(DesignDialogTest, TheCapacityPanelDrawsTheCapacityOnTheSideOfTheMomentDiagram) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);  // sagging: M = 40x − 20x²/3, 30 kNm at mid-span
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  double x = 0, value = 0;
  int side = 1;
  FindWorstCapacitySection(dialog.Context(), x, value, side, dialog.State(), dialog.Record());
  dialog.SelectPanel(5);
  ASSERT_EQ(dialog.ViewPanel(), 5);
  platform::RecordingDc dc;
  dialog.MemberView()->PaintWindow(dc);
  const std::int32_t axis = framecalc::kernel::WorldToDevY(0);
  // The farthest point of each drawing from the axis, signed.
  std::int32_t diagram = 0, capacity = 0;
  const platform::Color diagramColour = framecalc::kernel::ColorRGB(framecalc::kernel::Parametry2D().KolorWykresy);
  for (const platform::DcRecord& r : dc.Drawings()) {
    if (r.call != platform::DcCall::LineTo) continue;
    for (const platform::Point& pt : r.points) {
      const std::int32_t off = pt.y - axis;
      const bool mark = r.state.pen.width == 2 && (r.state.pen.color == kNavy || r.state.pen.color == kRed);
      std::int32_t& far = mark ? capacity : diagram;
      if ((mark || r.state.pen.color == diagramColour) && std::abs(off) > std::abs(far)) far = off;
    }
  }
  ASSERT_NE(diagram, 0);
  ASSERT_NE(capacity, 0);
  EXPECT_EQ(diagram > 0, capacity > 0) << "diagram " << diagram << ", capacity " << capacity;
  dialog.MemberView()->Invalidate();
  ASSERT_TRUE(platform::testing::SaveScreenshot(dialog.MemberView(), "concdesold_member_view_capacity"));
}

// The symmetric-reinforcement switch belongs to the section's shape: a round
// section opens with it on, any other with it off, whatever the last design
// of the run left, and on whichever panel the design opens.
TEST_F(DesignDialogTest, OnlyARoundSectionOpensWithSymmetricReinforcement) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  session.Panel = 5;
  fixture.context.Options.SymmetricReinforcement = 1;
  {
    TDialogZelbet dialog(nullptr, session);
    EXPECT_EQ(fixture.context.Options.SymmetricReinforcement, 0);
    dialog.show();
    QApplication::processEvents();
    // The opened list shows every applicable panel without scrolling.
    const auto* combo = qobject_cast<const QComboBox*>(dialog.Item(kItemPanelList));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->maxVisibleItems(), combo->count());
  }
  const int round = fs::SectionTable().Append(ConcreteSection('R', {.h = 400, .g = 200}));
  fixture.context.Shared.Member.StartSection = fs::SectionTable().Get(round);
  fixture.context.Options.SymmetricReinforcement = 0;
  TDialogZelbet dialog(nullptr, session);
  EXPECT_EQ(fixture.context.Options.SymmetricReinforcement, 1);
}

// One bar group of 16 mm on the section's first edge, taken into the dialog.
const rcdesign::OutlineState& OneGroupOnTheFirstEdge(TDialogZelbet& dialog) {
  const rcdesign::OutlineState& o = dialog.Context().Shared.Outline;
  dialog.Record().BarGroups.push_back(NewBarGroup(o.OutlineEdgesList.front()->Vertex, 16, 0, 30, 30, 30));
  dialog.BarsChanged();
  return o;
}

// A picked bar's group is marked by a steady cross on its first bar, drawn
// in the highlight colour over the background with a pen of three.
TEST_F(DesignDialogTest, ThePickedGroupIsMarkedByASteadyCrossOnItsFirstBar) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  static_cast<void>(OneGroupOnTheFirstEdge(dialog));
  rcdesign::TRysPrzekZ& window = *dialog.SectionWindow();
  const std::string cross = platform::PenText(
      platform::Pen::Solid(3, rcdesign::drawing::HighlightColour() ^ rcdesign::drawing::BackgroundColour()));
  const auto lines = [&](bool drawingsOnly) {
    platform::RecordingDc dc;
    window.PaintWindow(dc);
    return dc.Lines(drawingsOnly);
  };
  const std::size_t pens = LinesWith(lines(false), cross);
  const std::size_t strokes = LinesWith(lines(true), "Line");
  ASSERT_GT(fixture.context.Shared.SectionBars.Count(), 0);
  window.SelectBar(0, false);
  ASSERT_NE(dialog.SelectedBarGroup(), nullptr);
  EXPECT_FALSE(window.Blinking());
  EXPECT_GT(LinesWith(lines(false), cross), pens);
  EXPECT_EQ(LinesWith(lines(true), "Line"), strokes + 2);  // the cross's two arms
}

// The cracks and deflections panels draw the service-load forces (total,
// or long-term when the record says so) with their values; the other
// panels the design loads.
TEST_F(DesignDialogTest, CracksAndDeflectionsPanelsDrawTheServiceLoadForces) {
  fixture.bar.SetForces(0, 20, 0, -20.0 / 3);  // total service loads: 15 kNm at mid-span
  StoreResultSet(fixture.context, ResultSet84::Total);
  fixture.bar.SetForces(0, 10, 0, -10.0 / 3);  // long-term: 7,5 kNm
  StoreResultSet(fixture.context, ResultSet84::LongTerm);
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);  // design loads: 30 kNm
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  const std::vector<std::string> design = MemberViewLines(dialog, 1);
  const double designScale = dialog.MemberView()->LastScale();
  ASSERT_GT(designScale, 0);
  for (const int panel : {8, 9}) {
    fixture.record.LongTermOnly = 0;
    const std::vector<std::string> total = MemberViewLines(dialog, panel);
    EXPECT_NEAR(dialog.MemberView()->LastScale(), 2 * designScale, 1e-6 * designScale) << panel;
    EXPECT_GT(LinesWith(total, "TextOut"), LinesWith(design, "TextOut")) << panel;
    fixture.record.LongTermOnly = 1;
    dialog.MemberView()->Invalidate();
    static_cast<void>(MemberViewLines(dialog, panel == 8 ? 9 : 8));
    static_cast<void>(MemberViewLines(dialog, panel));
    EXPECT_NEAR(dialog.MemberView()->LastScale(), 4 * designScale, 1e-6 * designScale) << panel;
  }
  // Back on a design panel the design forces are the model's again.
  static_cast<void>(MemberViewLines(dialog, 2));
  EXPECT_NEAR(dialog.MemberView()->LastScale(), designScale, 1e-9);
}

// A panel that stands on one oblique section, as the oblique-section panel does.
class ObliquePanel final : public TDialogWew84 {
 public:
  ObliquePanel(TDialogZelbet& host, int index, const TPrzekUkos* section) : TDialogWew84(host, index), section_(section) {}
  const TPrzekUkos* ObliqueSectionShown() const override { return section_; }

 private:
  const TPrzekUkos* section_;
};

// The member view highlights the group picked in the section window on the
// first six panels, and the oblique section the panel stands on.
TEST_F(DesignDialogTest, TheMemberViewHighlightsThePickedGroupAndTheShownObliqueSection) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  TPrzekUkos oblique(1.0, 0.8, 0, 0);
  TDialogZelbet dialog(nullptr, session);
  dialog.PanelFactory = [&](TDialogZelbet& host, int index) -> TDialogWew84* {
    return index == 7 ? new ObliquePanel(host, index, &oblique) : nullptr;
  };
  dialog.show();
  static_cast<void>(OneGroupOnTheFirstEdge(dialog));
  const std::string group = platform::PenText(
      platform::Pen::Solid(2, rcdesign::drawing::HighlightColour() ^ rcdesign::drawing::TextColour()));
  const std::size_t main = LinesWith(MemberViewLines(dialog, 2), group);
  const std::size_t stirrups = LinesWith(MemberViewLines(dialog, 6), group);
  dialog.SelectedBarGroup() = fixture.record.BarGroups.front().get();
  EXPECT_GT(LinesWith(MemberViewLines(dialog, 2), group), main);
  EXPECT_EQ(LinesWith(MemberViewLines(dialog, 6), group), stirrups);
  const std::string highlighted = platform::PenText(platform::Pen::Solid(2, rcdesign::drawing::HighlightColour()));
  const std::size_t others = LinesWith(MemberViewLines(dialog, 6), highlighted);
  EXPECT_GT(LinesWith(MemberViewLines(dialog, 7), highlighted), others);
}

// While a long run works the member out, the section window takes no edit:
// a Delete, a pick or an edge key changes nothing until the run ends.
TEST_F(DesignDialogTest, TheSectionWindowTakesNoEditWhileARunIsBusy) {
  fixture.bar.SetForces(0, 40, 0, -40.0 / 3);
  TDialogZelbet dialog(nullptr, session);
  dialog.show();
  const rcdesign::OutlineState& o = OneGroupOnTheFirstEdge(dialog);
  rcdesign::TRysPrzekZ& window = *dialog.SectionWindow();
  window.SelectBar(0, false);
  ASSERT_NE(dialog.SelectedBarGroup(), nullptr);
  const int edge = o.CurrentEdge;
  fixture.context.Shared.Busy = true;
  window.KeyDown(Qt::Key_Delete, Qt::NoModifier);
  window.KeyDown(Qt::Key_PageDown, Qt::NoModifier);
  window.LButtonDown({1, 1}, Qt::NoModifier);  // beside every bar: would drop the pick
  EXPECT_EQ(fixture.record.BarGroups.size(), 1u);
  EXPECT_EQ(o.CurrentEdge, edge);
  EXPECT_NE(dialog.SelectedBarGroup(), nullptr);
  fixture.context.Shared.Busy = false;
  window.KeyDown(Qt::Key_Delete, Qt::NoModifier);
  EXPECT_TRUE(fixture.record.BarGroups.empty());
}

}  // namespace
}  // namespace concdesold
