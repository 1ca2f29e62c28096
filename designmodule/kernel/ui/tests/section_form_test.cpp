/*
 * Tests the section form, which edits a copy of a cross-section: the user drags profiles and a
 * crosshair, adds, changes and deletes profiles, or lays out timber sections from a few
 * dimensions, and the caller takes the result with TakePrzekroj. The fixture records message boxes
 * and shows the form at a fixed size. Px turns model coordinates into client pixels for the form's
 * mouse handlers. There the press decides what is dragged, moves give feedback, and the release of
 * a profile builds a new drawing and centres the section again.
 */
#include "designmodule/kernel/ui/section_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "designkernel/ui/reg_storage.h"
#include "designmodule/kernel/profile_kinds.h"
#include "designmodule/kernel/tests/profile_test_support.h"
#include "designmodule/kernel/ui/radio_group.h"
#include "framecalc/kernel/message_box.h"
#include "platform/core/settings_store.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"

namespace designmodule {
namespace {

TModelPoint M(double x, double y) {
  TModelPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

// A rectangular plate with its middle at (x, y), h high and b wide. The properties are computed
// last because they depend on the values set before.
std::unique_ptr<TProfil> Plate(double h, double b, double x, double y) {
  auto p = std::make_unique<TProfilB>();
  p->Production = kProductionUserDefined;
  p->Height = h;
  p->Width = b;
  p->Position = M(x, y);
  p->CalcProperties();
  return p;
}

class SectionFormTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // Records the text and answers at once, so no dialog waits for a user. The lambda refers to
    // the fixture, which is why TearDown puts the old presenter back.
    old_ = framecalc::kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      messages_.push_back(text);
      return framecalc::kernel::kIdOk;
    });
  }
  void TearDown() override {
    framecalc::kernel::SetMessageBoxPresenter(old_);
    ProfileTest::TearDown();
  }

  std::unique_ptr<TFDefPrzek> Show(const TPrzekroj& s) {
    auto f = std::make_unique<TFDefPrzek>();
    // Forms restore a stored size, so a fixed one is set here, before the section, to keep the
    // scale and the pixel distances in the tests independent of earlier forms.
    f->resize(772, 570);
    f->SetPrzekroj(s);
    f->show();
    QApplication::processEvents();
    return f;
  }

  // Two 100 x 100 plates side by side, the section centred.
  static TPrzekroj TwoPlates() {
    TPrzekroj s;
    s.Profiles.Add(Plate(100, 100, 0, 0));
    s.Profiles.Add(Plate(100, 100, 300, 0));
    // Equal plates at 0 and 300 have their centroid at 150, so centring moves them to x = -150 and
    // 150. The origin then lies in the 200 wide gap between them.
    s.ComputeProperties(true, false);
    return s;
  }

  static QPoint Px(TFDefPrzek& f, double x, double y) {
    const TRysCanvas& c = f.RysControl->GetRysCanvas();
    // Client pixels, as the form's handlers take them. An event sent to the control itself needs
    // one more in each direction for the frame.
    return {c.WorldToScreenX(x), c.WorldToScreenY(y)};
  }

  std::vector<std::string> messages_;
  framecalc::kernel::MessageBoxPresenter old_;
};

TEST_F(SectionFormTest, OpeningASectionOfAnyKindLeavesItUnchanged) {
  for (std::uint8_t kind : {0, 1, 5, 14, 16}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Timber, whose kind the material radio group does not show at first,
    // and properties computed without centring: a recomputation on opening
    // would move the plates.
    TPrzekroj s;
    s.Kind = kind;
    s.Material = timber_;
    s.Profiles.Add(Plate(100, 100, 0, 0));
    s.Profiles.Add(Plate(100, 100, 300, 0));
    for (int i = 0; i < 2; ++i) s.Profiles.GetItem(i)->Material = timber_;
    s.ComputeProperties(false, false);
    s.Name = "mój";
    const double a = s.A, jx = s.Jx, x1 = s.Profiles.GetItem(1)->Position.X;
    auto f = Show(s);
    // Kind 0 belongs to page 0 and 16 to the timber page 2; the other kinds tried here belong to
    // page 1.
    EXPECT_EQ(f->RadioGroup->ItemIndex(), kind == 0 ? 0 : kind == 16 ? 2 : 1);
    EXPECT_EQ(f->PageControl->currentIndex(), kind == 0 ? 0 : kind == 16 ? 2 : 1);
    EXPECT_EQ(f->RadioMater->ItemIndex(), framecalc::sections::kRodzajDrewno);
    f->Anuluj->click();
    // The section can be taken after a cancel as well, which lets the test compare it with what
    // was put in.
    auto back = f->TakePrzekroj();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind, kind);
    EXPECT_EQ(back->Name, "mój");
    EXPECT_DOUBLE_EQ(back->A, a);
    EXPECT_DOUBLE_EQ(back->Jx, jx);
    ASSERT_EQ(back->Profiles.Count(), 2);
    // Still the 300 given above; centring would have moved it to 150.
    EXPECT_DOUBLE_EQ(back->Profiles.GetItem(1)->Position.X, x1);
    EXPECT_EQ(back->Material, timber_);
  }
  // The form works on a copy.
  TPrzekroj s = TwoPlates();
  auto f = Show(s);
  f->UsunPrf->trigger();
  EXPECT_EQ(s.Profiles.Count(), 2);
}

TEST_F(SectionFormTest, ThePressNearTheCrosshairDragsItAndFartherInsideTheProfileDragsTheProfile) {
  TPrzekroj s = TwoPlates();
  auto f = Show(s);
  f->SetCurrentProfile(0);
  // The crosshair sits at the origin, inside no profile here; put it inside the first.
  f->RysControlMouseDown(Qt::LeftButton, Qt::NoModifier, Px(*f, 0, 0));
  EXPECT_TRUE(f->DraggingCrosshair());
  // The form lowers the drag distance of the whole application, so a drag starts after a very
  // short movement.
  EXPECT_EQ(QApplication::startDragDistance(), 2);
  f->RysControlMouseMove(Px(*f, -150, 20));
  f->RysControlMouseUp(Qt::LeftButton);
  EXPECT_FALSE(f->DraggingCrosshair());
  const TModelPoint cross = f->Crosshair();
  // A few units of play, because the mouse position is rounded to whole pixels.
  EXPECT_NEAR(cross.X, -150, 3);
  // Near the crosshair, inside the first plate: the crosshair again.
  f->RysControlMouseDown(Qt::LeftButton, Qt::NoModifier, Px(*f, cross.X + 1, cross.Y + 1));
  EXPECT_TRUE(f->DraggingCrosshair());
  EXPECT_FALSE(f->DraggingProfile());
  f->RysControlMouseUp(Qt::LeftButton);
  // Farther inside the current plate: the plate, with only feedback drawn
  // until the release.
  TRysunek* before = f->RysControl->Rysunek();
  // About 20 across and 50 down from the crosshair near (-150, 20), but still inside the current
  // plate.
  f->RysControlMouseDown(Qt::LeftButton, Qt::NoModifier, Px(*f, -130, -30));
  EXPECT_TRUE(f->DraggingProfile());
  const double x0 = f->Przekroj()->Profiles.GetItem(0)->Position.X;
  f->RysControlMouseMove(Px(*f, -130, -60));
  // The same drawing object as before the press: a move changes the position in the section, and
  // the drawing is built anew at the release.
  EXPECT_EQ(f->RysControl->Rysunek(), before);
  EXPECT_NEAR(f->Przekroj()->Profiles.GetItem(0)->Position.X, x0, 1e-9);
  EXPECT_LT(f->Przekroj()->Profiles.GetItem(0)->Position.Y, -20);
  f->RysControlMouseUp(Qt::LeftButton);
  EXPECT_FALSE(f->DraggingProfile());
  EXPECT_NE(f->RysControl->Rysunek(), before);
  // Centred again after the release: the plates keep their distance.
  const TProfil& a = *f->Przekroj()->Profiles.GetItem(0);
  const TProfil& b = *f->Przekroj()->Profiles.GetItem(1);
  EXPECT_NEAR(b.Position.X - a.Position.X, 300, 1e-9);
  // Taking one of two equal plates 30 down lowers the centroid by 15. Centring shifts both up by
  // 15, to about -15 and 15, so the difference of 30 stays while both positions change.
  EXPECT_NEAR(b.Position.Y - a.Position.Y, 30, 1);
  // Outside every profile and far from the crosshair nothing is dragged.
  f->RysControlMouseDown(Qt::LeftButton, Qt::NoModifier, Px(*f, 0, 140));
  EXPECT_FALSE(f->DraggingProfile());
  EXPECT_FALSE(f->DraggingCrosshair());
}

TEST_F(SectionFormTest, ACrosshairDraggedNearTheCentroidSitsOnIt) {
  TPrzekroj s = TwoPlates();
  auto f = Show(s);
  f->RysControlMouseDown(Qt::LeftButton, Qt::NoModifier, Px(*f, 0, 0));
  f->RysControlMouseMove(Px(*f, -100, 0));
  f->RysControlMouseUp(Qt::LeftButton);
  EXPECT_NE(f->LabelX->text(), QStringLiteral("0,00"));
  // Back to within three pixels of the centroid, no outline point near.
  const double pixel = 1 / f->RysControl->GetRysCanvas().ScaleX;
  f->RysControlMouseDown(Qt::LeftButton, Qt::NoModifier, Px(*f, f->Crosshair().X, f->Crosshair().Y));
  f->RysControlMouseMove(Px(*f, 2 * pixel, -pixel));
  f->RysControlMouseUp(Qt::LeftButton);
  // The factor 10 goes from the section's units to those of the crosshair. Equality without a
  // pixel's tolerance shows that the crosshair took over the centroid's own coordinates and not
  // the mouse position.
  EXPECT_DOUBLE_EQ(f->Crosshair().X, 10 * f->Przekroj()->Xc);
  EXPECT_DOUBLE_EQ(f->Crosshair().Y, 10 * f->Przekroj()->Yc);
  EXPECT_EQ(f->LabelX->text(), QStringLiteral("0,00"));
  EXPECT_EQ(f->LabelY->text(), QStringLiteral("0,00"));
}

TEST_F(SectionFormTest, TheCrosshairIsDrawnInXorWhileDraggedAndInSilverAfterwards) {
  TPrzekroj s = TwoPlates();
  auto f = Show(s);
  const QPoint origin = Px(*f, 0, 0);
  const int farX = 5;  // a pixel of the horizontal line, away from the plates
  // Fetches the buffer anew in each call, so the checks see the line before, during and after the
  // drag.
  auto pixel = [&] { return f->RysControl->BackBuffer().pixelColor(farX, origin.y()); };
  EXPECT_EQ(pixel(), QColor(192, 192, 192));
  // Through the control's own mouse events.
  const QPoint widget = origin + QPoint(1, 1);
  QMouseEvent press(QEvent::MouseButtonPress, widget, f->RysControl->mapToGlobal(widget), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f->RysControl, &press);
  ASSERT_TRUE(f->DraggingCrosshair());
  // The xor pen over the silver line: silver xor (fuchsia xor window).
  EXPECT_EQ(pixel(), QColor(192 ^ 255 ^ 255, 192 ^ 0 ^ 255, 192 ^ 255 ^ 255));
  QMouseEvent release(QEvent::MouseButtonRelease, widget, f->RysControl->mapToGlobal(widget), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f->RysControl, &release);
  EXPECT_FALSE(f->DraggingCrosshair());
  EXPECT_EQ(pixel(), QColor(192, 192, 192));
}

TEST_F(SectionFormTest, CtrlSetsTheAnchorAndMovesNothing) {
  TPrzekroj s = TwoPlates();
  auto f = Show(s);
  f->SetCurrentProfile(1);
  const TModelPoint pos = f->Przekroj()->Profiles.GetItem(1)->Position;
  // The plate is 100 wide and high, so a corner lies 50 across and 50 up from its middle. The
  // press is 2 and 3 units off, and the anchor takes the corner's exact place.
  f->RysControlMouseDown(Qt::LeftButton, Qt::ControlModifier, Px(*f, pos.X + 48, pos.Y + 47));
  const TProfil& p = *f->Przekroj()->Profiles.GetItem(1);
  EXPECT_EQ(p.AnchorIndex, 0);
  EXPECT_NEAR(p.Anchor.X, pos.X + 50, 1e-9);
  EXPECT_NEAR(p.Anchor.Y, pos.Y + 50, 1e-9);
  EXPECT_DOUBLE_EQ(p.Position.X, pos.X);
  EXPECT_FALSE(f->DraggingProfile());
  EXPECT_FALSE(f->DraggingCrosshair());
}

TEST_F(SectionFormTest, ProfileActionsAddChangeAndDelete) {
  TPrzekroj s = TwoPlates();
  auto f = Show(s);
  int asked = 0;
  bool accept = true;
  // Takes the place of the picker dialog. Calls 2 and 3 are changes and start from the current
  // plate, while 1 and 4 ask for a new profile and start from an I. A null result means that the
  // user cancelled.
  f->PickProfile = [&](const TProfil& start, bool, bool) -> std::unique_ptr<TProfil> {
    ++asked;
    EXPECT_EQ(start.Kind, asked == 2 || asked == 3 ? 'B' : 'I');  // a change starts from the current one
    return accept ? Plate(50, 50, 0, 400) : nullptr;
  };
  f->NowyPrf->trigger();
  ASSERT_EQ(f->Przekroj()->Profiles.Count(), 3);
  EXPECT_EQ(f->CurrentProfile(), 2);
  f->SetCurrentProfile(0);
  f->ZmienPrf->trigger();
  ASSERT_EQ(f->Przekroj()->Profiles.Count(), 3);
  // The picked plate replaces the old one at the same index, so the count and the current profile
  // stay.
  EXPECT_DOUBLE_EQ(f->Przekroj()->Profiles.GetItem(0)->Height, 50);
  EXPECT_EQ(f->CurrentProfile(), 0);
  // A double click inside the current profile changes it too.
  f->SetCurrentProfile(1);
  // Read only now, because the changes above have centred the section again and moved the plates.
  const TModelPoint p1 = f->Przekroj()->Profiles.GetItem(1)->Position;
  f->RysControlDblClick(Px(*f, p1.X + 1, p1.Y + 1));
  EXPECT_EQ(asked, 3);
  f->SetCurrentProfile(0);
  accept = false;  // cancelling the picker changes nothing
  f->NowyPrf->trigger();
  EXPECT_EQ(f->Przekroj()->Profiles.Count(), 3);
  // Deleting the last makes the one before it current; the only one leaves 0.
  f->SetCurrentProfile(2);
  f->UsunPrf->trigger();
  EXPECT_EQ(f->CurrentProfile(), 1);
  f->UsunPrf->trigger();
  f->UsunPrf->trigger();
  EXPECT_EQ(f->Przekroj()->Profiles.Count(), 0);
  EXPECT_EQ(f->CurrentProfile(), 0);
  EXPECT_EQ(f->RysControl->Rysunek()->Count(), 0);
  // With no profile left, deleting again and pressing in the drawing must both pass without
  // effect.
  f->UsunPrf->trigger();
  f->RysControlMouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_FALSE(f->DraggingCrosshair());
  EXPECT_FALSE(f->PozPrf->isEnabled());
  EXPECT_EQ(f->NowyPrf->shortcut(), QKeySequence(Qt::Key_Insert));
}

TEST_F(SectionFormTest, TheTimberLayoutIaShowsItsProperties) {
  TPrzekroj s;
  auto f = Show(s);
  f->RadioGroup->Button(2)->click();
  EXPECT_EQ(f->PageControl->currentWidget(), f->TabDrew);
  // The empty section becomes the first timber layout, built from its default dimensions; the
  // figures below belong to those defaults.
  EXPECT_EQ(f->Przekroj()->Kind, 15);
  EXPECT_EQ(f->LabelA->text(), QStringLiteral("112,00"));
  EXPECT_EQ(f->LabelJx->text(), QStringLiteral("4172,19"));
  EXPECT_EQ(f->LabelJy->text(), QStringLiteral("661,33"));
  EXPECT_TRUE(f->ENazwa->text().startsWith(QStringLiteral("Ia")));
  EXPECT_EQ(f->HelpContext(), TFDefPrzek::kHelpDrew);
  platform::testing::SaveScreenshot(f.get(), "section_form_timber");
}

TEST_F(SectionFormTest, LayoutsCorrectTheirWebWidthAndTurn) {
  TPrzekroj s;
  s.Kind = 17;
  auto f = Show(s);
  f->GroupBoxDrewClick(17);
  f->Ebf->SetLiczba(12);
  f->Ebw->SetLiczba(8);
  // The handler for leaving an edit reads the dimensions together, so both are set before it runs.
  // The web width of 8 comes back as 6, half of 12; in the next layout 6 becomes 8, twice 4.
  f->EDrewExit();
  EXPECT_EQ(f->Ebw->text(), QStringLiteral("6,0"));
  f->LayoutButtons[3]->click();  // "Id"
  EXPECT_EQ(f->Przekroj()->Kind, 18);
  f->Ebf->SetLiczba(4);
  f->Ebw->SetLiczba(6);
  f->EDrewExit();
  EXPECT_EQ(f->Ebw->text(), QStringLiteral("8,0"));
  // A half turn leaves such plates looking the same, so 270 is stored as 270 - 180 = 90.
  f->Ebeta->SetLiczba(270);
  f->EDrewExit();
  for (int i = 0; i < f->Przekroj()->Profiles.Count(); ++i)
    EXPECT_DOUBLE_EQ(f->Przekroj()->Profiles.GetItem(i)->Angle, 90);
  // Kinds 21 to 24 measure a gap: "a:" and no bw.
  f->LayoutButtons[4]->click();
  EXPECT_EQ(f->Labelhw->text(), QStringLiteral("a:"));
  EXPECT_FALSE(f->Ebw->isVisible());
}

TEST_F(SectionFormTest, AKind19SectionEditedFiveTimesKeepsItsGeometry) {
  TPrzekroj s;
  s.Kind = 19;
  // Two plates 40 high with middles at 60 and -60 reach 160 from top to bottom. The dimensions
  // below say the same in centimetres: 4, 12 and 16.
  s.Profiles.Add(Plate(40, 120, 0, 60));
  s.Profiles.Add(Plate(40, 120, 0, -60));
  TTimberDims d{4, 12, 16, 4};
  BuildTimberSection(s, d, 30, nullptr);
  auto f = Show(s);
  EXPECT_EQ(f->Ebeta->Liczba(), 30);
  // Each pass reads the dimensions and the angle and builds the section again. If the 30 degrees
  // were added each time instead of being set, the plates would end at 30 + 5 * 30 = 180.
  for (int i = 0; i < 5; ++i) f->EDrewExit();
  const TPrzekroj& e = *f->Przekroj();
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(e.Profiles.GetItem(i)->Position.X, s.Profiles.GetItem(i)->Position.X, 1e-9);
    EXPECT_NEAR(e.Profiles.GetItem(i)->Position.Y, s.Profiles.GetItem(i)->Position.Y, 1e-9);
    EXPECT_DOUBLE_EQ(e.Profiles.GetItem(i)->Angle, 30);
  }
  EXPECT_NEAR(e.Jx, s.Jx, 1e-9);
}

TEST_F(SectionFormTest, EveryLayoutHasItsPicture) {
  TPrzekroj s;
  s.Kind = 15;
  auto f = Show(s);
  // Listed in the order of LayoutButtons and kTimberLayoutKinds, as the loop uses one index for
  // the three.
  const char* names[] = {"Ia", "Ib", "Ic", "Id", "IIIa", "IIIb", "IVa", "IVb"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(f->LayoutButtons[static_cast<std::size_t>(i)]->icon().isNull());
    f->LayoutButtons[static_cast<std::size_t>(i)]->click();
    EXPECT_EQ(f->Przekroj()->Kind, kTimberLayoutKinds[i]);
    platform::testing::SaveScreenshot(f.get(), QStringLiteral("section_form_layout_") + names[i]);
  }
}

TEST_F(SectionFormTest, MaterialChangesRecomputeAndAnEmptyKindDisablesOk) {
  TPrzekroj s;
  s.Kind = 15;
  TTimberDims d = TimberDefaults(15);
  BuildTimberSection(s, d, 0, nullptr);
  auto f = Show(s);
  // The section was built without a material. Choosing the timber group gives its material to the
  // section and to each profile in it.
  f->RadioMater->Button(framecalc::sections::kRodzajDrewno)->click();
  EXPECT_EQ(f->Przekroj()->Material, timber_);
  for (int i = 0; i < f->Przekroj()->Profiles.Count(); ++i)
    EXPECT_EQ(f->Przekroj()->Profiles.GetItem(i)->Material, timber_);
  f->RadioMater->Button(framecalc::sections::kRodzajBeton)->click();
  // There is no concrete to choose from, so OK is locked and the section keeps its timber.
  EXPECT_FALSE(f->OK->isEnabled());
  EXPECT_EQ(f->Przekroj()->Material, timber_);
}

TEST_F(SectionFormTest, OkKeepsTheNameAndThePlacementIsKept) {
  // A settings file of this test's own: the target's other tests, run at the
  // same time, store their forms' placement in the shared one.
  platform::testing::TempDir dir;
  // Remembered so that it can be put back at the end. The switch has to come before the first form
  // is made, as forms read and store their placement in this file.
  const std::filesystem::path shared = platform::SettingsStore::User().File();
  platform::SettingsStore::SetUserFile(dir / "registry.ini");
  TPrzekroj s = TwoPlates();
  s.Name = "Słup";
  {
    // Closing without typing a name keeps the stored one.
    auto f = Show(s);
    // Focus alone does not mark the edit as modified, so OK keeps the stored name whatever text
    // the box shows.
    f->ENazwa->setFocus();
    f->OK->click();
    EXPECT_EQ(f->TakePrzekroj()->Name, "Słup");
  }
  {
    auto f = Show(s);
    // As typed: the edit marks the text as the user's.
    f->ENazwa->setText(QStringLiteral("Przekrój bardzo długi nazwany"));
    // Has to follow setText, which clears the modified flag.
    f->ENazwa->setModified(true);
    f->resize(700, 520);
    // A shown window takes its new size when the platform answers.
    for (int i = 0; i < 200 && f->size() != QSize(700, 520); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The wait above gives up after 200 rounds, so a platform that does not grant the size fails
    // here and does not hang the test.
    ASSERT_EQ(f->size(), QSize(700, 520));
    f->OK->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    auto back = f->TakePrzekroj();
    // Cut to 20 characters, not bytes: ó and ł take two bytes each in UTF-8, so this text is 22
    // bytes long.
    EXPECT_EQ(back->Name, "Przekrój bardzo dług");
    platform::testing::SaveScreenshot(f.get(), "section_form_composite");
  }
  {
    // Built without Show, which would set its own size; what is checked is the size that the
    // constructor restores.
    TFDefPrzek again;
    EXPECT_EQ(again.width(), 700);
    EXPECT_EQ(again.height(), 520);
  }
  platform::SettingsStore::SetUserFile(shared);
}

}  // namespace
}  // namespace designmodule
