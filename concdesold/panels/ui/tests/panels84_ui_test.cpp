// Panels 0, 1, 3 and 4 in the design dialog over a fixture column, offscreen.
#include "concdesold/panels/ui/panels84_ui.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

#include "concdesold/dialog/ui/testing/dialog_fixture84.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "platform/qt/testing/screenshot.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;
using testing::DesignDialogTest;

// A column of 3 m under 500 kN and end moments.
struct PanelTest : DesignDialogTest {
  // Prepares the record before a dialog exists. With coefficients and carried factors of 1 the
  // buckling length equals the column length of 3 m, and the method starts as 1.
  PanelTest() {
    // The third value is the axial force, negative in compression; panel 1 shows it as -500,000.
    fixture.bar.SetForces(50, -30, -500);
    fixture.record.ColumnLengthIn = fixture.record.ColumnLengthOut = 3;
    fixture.record.BucklingCoefIn = fixture.record.BucklingCoefOut = 1;
    fixture.record.CarriedFactor1 = fixture.record.CarriedFactor2 = 1;
    fixture.record.BucklingMethod = 1;
    fixture.ribbed.FGatunek = "18G2";
  }
  TDialogZelbet& Open(int panel) {
    session.Panel = panel;
    dialog = std::make_unique<TDialogZelbet>(nullptr, session);
    // The factory has to be set before the dialog is shown and panels are selected, since it makes
    // their widgets.
    dialog->PanelFactory = MakePanel84;
    dialog->show();
    // Goes to another panel first, 0 by way of 1 and the rest by way of 0. The session already
    // names the wanted panel, so the detour makes the last call a real change.
    dialog->SelectPanel(panel == 0 ? 1 : 0);
    dialog->SelectPanel(panel);
    QApplication::processEvents();
    // The reference holds until the next Open, which replaces the dialog.
    return *dialog;
  }
  std::unique_ptr<TDialogZelbet> dialog;
};

TEST_F(PanelTest, SectionAndMaterials) {
  TDialogZelbet& d = Open(0);
  TDialogWew84& p = *d.PanelWidget();
  EXPECT_EQ(p.ItemText(200), "H=50,0  S=30,0");
  EXPECT_EQ(p.ItemText(212), "Fb=1500 cm˛");
  // Follows from the 30 × 50 cm section: 30·50³/12 = 312500 and 50/√12 = 14,4. Only the start of
  // the text is compared.
  EXPECT_EQ(p.ItemText(213).rfind("Ibx=312500 cm©, iy=14,4 cm", 0), 0u);
  EXPECT_EQ(p.ItemText(210), "B20 Rbk=16,7 Rb=11,5 MPa");
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel0_section"));
}

TEST_F(PanelTest, OutOfPlaneLoadsAndTheirEdits) {
  TDialogZelbet& d = Open(1);
  TDialogWew84& p = *d.PanelWidget();
  EXPECT_EQ(p.ItemText(231), "-500,000");
  EXPECT_NE(p.ItemText(242), "");
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel1_out_of_plane"));
  // The same value again: no recompute, nothing posted.
  p.SetItemText(201, "0,000");
  p.ItemCommand(201, fk::kEnKillFocus);
  EXPECT_TRUE(link.posts.empty());
  // A negative factor is stored as its size, with 1127 to framecalc.
  p.SetItemText(204, "-1,5");
  p.ItemCommand(204, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(fixture.record.LoadQFactor, 1.5);
  ASSERT_EQ(link.posts.size(), 1u);
  EXPECT_EQ(link.posts[0].second, kDesignDataChanged);
  // The stored size is written back to the edit with three decimals, so the typed minus sign is
  // gone.
  EXPECT_EQ(p.ItemText(204), "1,500");
}

TEST_F(PanelTest, BucklingMethodSwitchWithTheItemWithheld) {
  TDialogZelbet& d = Open(3);
  // The cast to a reference throws if the factory made another panel, and the test then fails
  // here.
  auto& p = dynamic_cast<TDialogWew3&>(*d.PanelWidget());
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel3_buckling"));
  std::vector<std::string> errors;
  p.ShowError = [&](const std::string& text) { errors.push_back(text); };
  // Mechanics asked for, framecalc has nothing: text 310, values kept.
  fixture.record.BucklingMethod = 0;
  // The method was set to 0 just before because the fixture starts with 1; otherwise this would be
  // no change.
  p.SwitchMethod(1);
  ASSERT_EQ(link.bucklingRequests, std::vector<std::string>{"DlugoscWyb"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr: 7");
  EXPECT_EQ(fixture.record.BucklingMethod, 0);
  EXPECT_DOUBLE_EQ(fixture.record.BucklingCoefIn, 1);
  EXPECT_TRUE(link.posts.empty());

  // With data: the method and the in-plane values taken.
  platform::Bytes block(113, 0);
  // The block begins with these four doubles in its first 32 bytes and is zero after them. The
  // first comes out as the in-plane coefficient and the second as RestraintAIn.
  const double values[4] = {0.7, 2, 3, 1e20};
  std::memcpy(block.data(), values, sizeof values);
  link.buckling = block;
  EXPECT_TRUE(p.SwitchMethod(1));
  EXPECT_EQ(fixture.record.BucklingMethod, 1);
  EXPECT_DOUBLE_EQ(fixture.record.BucklingCoefIn, 0.7);
  EXPECT_DOUBLE_EQ(fixture.record.RestraintAIn, 2);
  // One post in all: the successful switch posted once, the refused one before it nothing.
  EXPECT_EQ(link.posts.size(), 1u);

  // 244: 0 gives the bar's length.
  p.SetItemText(244, "0");
  p.ItemCommand(244, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(fixture.record.ColumnLengthIn, 3);
  p.SetItemText(245, "0,5");
  p.ItemCommand(245, fk::kEnKillFocus);
  // The entry is not stored as typed: 0,5 comes out as 4 in RestraintAOut.
  EXPECT_DOUBLE_EQ(fixture.record.RestraintAOut, 4);
}

TEST_F(PanelTest, EccentricitiesAndTheirLimits) {
  // Set before the dialog opens, so that the panel starts with the out-of-plane slenderness
  // switched on.
  fixture.record.SlendernessOutOfPlane = 1;
  TDialogZelbet& d = Open(4);
  TDialogWew84& p = *d.PanelWidget();
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel4_eccentricities"));
  p.SetItemText(211, "0");
  p.ItemCommand(211, fk::kEnKillFocus);
  // The storey count is kept at 1 or more: 0 becomes 1, and below -3 loses its sign and becomes 3.
  EXPECT_EQ(fixture.record.StoreyCount, 1);
  p.SetItemText(211, "-3");
  p.ItemCommand(211, fk::kEnKillFocus);
  EXPECT_EQ(fixture.record.StoreyCount, 3);
  p.SetItemText(212, "-0,025");
  p.ItemCommand(212, fk::kEnKillFocus);
  // The minus sign is dropped here too, in the record and in the edit.
  EXPECT_DOUBLE_EQ(fixture.record.AddEccentricityY, 0.025);
  EXPECT_EQ(p.ItemText(212), "0,025");
  p.SetItemText(231, "0,5");
  p.ItemCommand(231, fk::kEnKillFocus);
  p.SetItemText(232, "2");
  p.ItemCommand(232, fk::kEnKillFocus);
  // Item 233 follows from the two entries above, so it is read after both have lost the focus.
  EXPECT_EQ(p.ItemText(233), "1,500");
}

}  // namespace
}  // namespace concdesold
