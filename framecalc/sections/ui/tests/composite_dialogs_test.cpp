/*
 * Drives the steel and timber composite editors the way a user does. A dialog test opens the
 * editor on a slot of the global section table, and a zero-delay timer runs the clicks and checks
 * inside exec(), which blocks until the dialog closes. After exec() the test reads the table again
 * to see what OK kept or what Cancel put back. The fixture resets the shared tables, writes small
 * catalogue files into a temporary folder and collects message box texts instead of showing them.
 * Two tests need no dialog: one paints a picture button into an image, the other calls the
 * material line choice directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/ui/composite_picture_button.h"
#include "framecalc/sections/ui/material_choice.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "framecalc/sections/ui/steel_composite_dialog.h"
#include "framecalc/sections/ui/testing/section_list_fixture.h"
#include "framecalc/sections/ui/timber_composite_dialog.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::sections {
namespace {

namespace fs = std::filesystem;

// Fills a rolled-profile record from the given dimensions and has CompleteKatRecord work out the
// rest. The first character of the name is passed on as the profile letter, so a name has to start
// with its letter, as "IPE 160", "UPN 200" and "L 100x65x8" do.
KatRecord CompositeDialogRecord(const char* name, double h, double s, double g, double t, double r, double ex,
                                double ey) {
  KatRecord rec;
  rec.Name = name;
  rec.h = h;
  rec.s = s;
  rec.g = g;
  rec.t = t;
  rec.r = r;
  rec.ex = ex;
  rec.ey = ey;
  EXPECT_TRUE(CompleteKatRecord(name[0], kRolled, rec));
  // ex and ey are set a second time so that the record ends with the caller's values, whatever the
  // completion left in them.
  rec.ex = ex;
  rec.ey = ey;
  return rec;
}

// The section table, materials, parameters and world mapping are global, so they are reset before
// a test starts; otherwise slots and materials of an earlier test would show up in the next one.
class CompositeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSectionTable();
    ResetMaterialState();
    kernel::ResetParametry2D();
    kernel::ResetWorldMapping();
    testing::SteelS235();
    // The process id in the folder name keeps test processes that run at the same time from
    // deleting each other's catalogues.
    folder_ = fs::temp_directory_path() / ("composite_dialogs_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    std::vector<KatRecord> i = {CompositeDialogRecord("IPE 160", 160, 82, 5, 7.4, 9, 0, 0),
                                CompositeDialogRecord("IPE 200", 200, 100, 5.6, 8.5, 12, 0, 0)};
    WriteCatalogueFile(folder_ / "I.kat", i);
    WriteCatalogueFile(folder_ / "S.kat", i);
    std::vector<KatRecord> u = {CompositeDialogRecord("UPN 200", 200, 75, 8.5, 11.5, 11.5, 2.01, 0)};
    WriteCatalogueFile(folder_ / "U.kat", u);
    std::vector<KatRecord> l = {CompositeDialogRecord("L 100x65x8", 100, 65, 8, 8, 10, 1.55, 3.32)};
    WriteCatalogueFile(folder_ / "L.kat", l);
    // Answers a message box with OK at once and keeps its text, since a real box would wait for a
    // user. The lambda captures the fixture, so the presenter found here is kept and has to be put
    // back before the fixture goes.
    previous_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      messages_.push_back(text);
      return kernel::kMrOk;
    });
  }
  // The presenter goes back first because the installed one points into this object. Sections are
  // reset before the materials, as their profiles hold plain pointers to them.
  void TearDown() override {
    kernel::SetMessageBoxPresenter(previous_);
    fs::remove_all(folder_);
    ResetSectionTable();
    ResetMaterialState();
  }
  // Appends an empty section and returns its number, which is both the index for SectionTable().At
  // and the number handed to the dialogs.
  int NewSection() { return SectionTable().Append(std::make_unique<TPrzekroj>()); }

  fs::path folder_;
  // Texts of the message boxes in the order they came up; an empty list means that nothing was
  // reported.
  std::vector<std::string> messages_;
  kernel::MessageBoxPresenter previous_;
};

// The type and layout buttons: the picture over the button less a pixel,
// shifted with the press; a black frame; a grey-and-white bevel sunken for
// the current button and raised otherwise; a dotted focus rectangle 4
// pixels in.
TEST(CompositePictureButtonTest, FrameBevelShiftAndFocus) {
  // Width and height differ, so a mix-up of the two would put the bevel and frame checks off.
  constexpr int w = 30;
  constexpr int h = 26;
  const QColor black(0, 0, 0), grey(128, 128, 128), white(255, 255, 255), green(0, 255, 0), red(255, 0, 0);
  // A green picture with one red column, of the size it is drawn at.
  QPixmap picture(w - 1, h - 1);
  picture.fill(green);
  {
    // The painter lives in its own block because it has to end before the pixmap is used as a
    // source.
    QPainter p(&picture);
    // This column makes the shift measurable: it is expected at x = 10 on a raised button and at x
    // = 11 on the current one.
    p.fillRect(QRect(10, 0, 1, h - 1), red);
  }
  for (const bool current : {false, true}) {
    for (const bool focused : {false, true}) {
      QImage image(w, h, QImage::Format_RGB32);
      // Blue occurs neither in the picture nor in the frame or bevel, so a checked pixel that was
      // left unpainted fails its test.
      image.fill(Qt::blue);
      {
        QPainter p(&image);
        DrawCompositePictureButton(p, QSize(w, h), picture, current, focused);
      }
      // Expected shift of the picture and of the focus rectangle, in pixels to the right and down.
      const int s = current ? 1 : 0;
      const auto at = [&image](int x, int y) { return image.pixelColor(x, y); };
      SCOPED_TRACE(::testing::Message() << "current " << current << " focused " << focused);
      for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_EQ(at(corner.x(), corner.y()), black);
      EXPECT_EQ(at(w / 2, 0), black);
      EXPECT_EQ(at(1, h / 2), current ? grey : white);
      EXPECT_EQ(at(w / 2, 1), current ? grey : white);
      EXPECT_EQ(at(w - 2, h / 2), current ? white : grey);
      EXPECT_EQ(at(w / 2, h - 2), current ? white : grey);
      EXPECT_EQ(at(10 + s, h / 2), red);
      EXPECT_EQ(at(10 + s - 1, h / 2), green);
      EXPECT_EQ(at(10 + s + 1, h / 2), green);
      // The focus rectangle inverts every other pixel of its outline.
      EXPECT_EQ(at(4 + s, 4 + s), focused ? QColor(255, 0, 255) : green);
      // The neighbour on the same edge keeps its green even with focus, as it falls between two
      // inverted pixels. Inverting green (0, 255, 0) gives (255, 0, 255).
      EXPECT_EQ(at(5 + s, 4 + s), green);
      // A pixel on the far side of the outline: (25, 19) raised and (26, 20) pressed. Its
      // coordinates add up to an even number, as those of (4, 4) do, so it is one of the inverted
      // ones.
      EXPECT_EQ(at(w - 5 + s, h - 7 + s), focused ? QColor(255, 0, 255) : green);
      // Just left of the outline, hence untouched with or without focus.
      EXPECT_EQ(at(3 + s, 6 + s), green);
    }
  }
}

// Item 1 is OK and item 2 is Cancel in both editors. An empty slot gets its default pair of
// profiles as soon as the dialog opens, and Cancel is disabled then; it is enabled when the slot
// already held a section, as the next test shows.
TEST_F(CompositeDialogTest, NewSlotIsBuiltAtOnceAndEveryTypeCanBeChosen) {
  const int n = NewSection();
  TDialogWielo dialog(nullptr, n, folder_);
  // The timer fires once exec() runs its event loop. The last step of the lambda has to close the
  // dialog, or exec() would not return.
  QTimer::singleShot(0, [&] {
    EXPECT_FALSE(dialog.Item(2)->isEnabled());
    EXPECT_EQ(SectionTable().At(n).ProfileCount(), 2);
    // Steel spacings appear in millimetres with a decimal comma; the timber boxes show
    // centimetres.
    EXPECT_EQ(dialog.ItemText(kItemSteelSpacingA), "100,0");
    EXPECT_TRUE(dialog.windowTitle().endsWith(QString::number(n)));
    for (int k = 0; k < kSteelCompositeTypes; ++k) {
      if (k == 10) continue;  // no button for the castellated I
      auto* button = dynamic_cast<QPushButton*>(dialog.Item(kItemSteelTypeFirst + k));
      ASSERT_NE(button, nullptr) << k;
      QTest::mouseClick(button, Qt::LeftButton);
      // Buttons count from 0 and Kind from 1, so the skipped k = 10 stands for Kind 11.
      EXPECT_EQ(SectionTable().At(n).Kind, k + 1);
      EXPECT_TRUE(button->isChecked());
      // The current type is drawn sunken, the others raised.
      EXPECT_EQ(button->grab().toImage().pixelColor(1, 1), QColor(128, 128, 128)) << k;
      // A button that must be raised, for comparison: the first one, except when the first is
      // itself the current one.
      const int other = k == 0 ? 1 : 0;
      EXPECT_EQ(dialog.Item(kItemSteelTypeFirst + other)->grab().toImage().pixelColor(1, 1), QColor(255, 255, 255));
      platform::testing::SaveScreenshot(&dialog, QString("2020_type%1").arg(k + 1));
    }
    // Type 10 then a quarter turn and the orientation.
    QTest::mouseClick(dynamic_cast<QPushButton*>(dialog.Item(kItemSteelTypeFirst + 9)), Qt::LeftButton);
    // Type 10 takes a small gap, so a wide spacing such as 100 is replaced by 8 when the type is
    // chosen.
    EXPECT_EQ(dialog.ItemText(kItemSteelSpacingA), "8,0");
    EXPECT_TRUE(dialog.Item(kItemSteelOrientation)->isEnabled());
    QTest::mouseClick(dynamic_cast<QPushButton*>(dialog.Item(kItemSteelTurn)), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(dialog.Layout.Phi, 90);
    QTest::mouseClick(dynamic_cast<QPushButton*>(dialog.Item(kItemSteelTypeFirst)), Qt::LeftButton);
    EXPECT_FALSE(dialog.Item(kItemSteelOrientation)->isEnabled());
    EXPECT_FALSE(dialog.Item(kItemSteelSpacingB)->isEnabled());
    // A spacing typed and left.
    dialog.SetItemText(kItemSteelSpacingA, "250");
    // Stands for the user leaving the box, which is when the dialog takes the typed text over into
    // the section.
    dialog.ItemCommand(kItemSteelSpacingA, kernel::kEnKillFocus);
    const TPrzekroj& s = SectionTable().At(n);
    // hypot gives the distance whether the pair stands side by side or, after a quarter turn, one
    // above the other.
    EXPECT_NEAR(std::hypot(s.Profiles[1]->Fx - s.Profiles[0]->Fx, s.Profiles[1]->Fy - s.Profiles[0]->Fy), 250, 1e-9);
    dialog.ItemCommand(2, kernel::kBnClicked);  // disabled: stays open
    EXPECT_TRUE(dialog.isVisible());
    dialog.ItemCommand(1, kernel::kBnClicked);
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrOk);
  EXPECT_EQ(SectionTable().At(n).Name, "2 I IPE 160");
  EXPECT_GT(SectionTable().At(n).Area, 0);
  // No message also means that the catalogue files of the types clicked above were found.
  EXPECT_TRUE(messages_.empty());
}

// Uses two dialogs on one slot. The first leaves a valid section behind, because Cancel is
// disabled on a new slot; the second changes it from type 1 to type 3, and Cancel has to bring
// back Kind, name and profiles.
TEST_F(CompositeDialogTest, CancelPutsTheSectionBack) {
  const int n = NewSection();
  {
    TDialogWielo first(nullptr, n, folder_);
    QTimer::singleShot(0, [&] {
      first.SetItemSelection(kItemSteelProfile, 1);
      // Setting the line from code is followed by the command that a user's choice in the list
      // would send; the dialog acts on that command.
      first.ItemCommand(kItemSteelProfile, kernel::kCbnSelChange);
      first.ItemCommand(1, kernel::kBnClicked);
    });
    ASSERT_EQ(first.exec(), kernel::kMrOk);
  }
  ASSERT_EQ(SectionTable().At(n).Name, "2 I IPE 200");
  TDialogWielo second(nullptr, n, folder_);
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(second.Item(2)->isEnabled());
    // The dialog finds the profile of the stored section in the catalogue and opens the list on
    // its line.
    EXPECT_EQ(second.ItemSelection(kItemSteelProfile), 1);
    QTest::mouseClick(dynamic_cast<QPushButton*>(second.Item(kItemSteelTypeFirst + 2)), Qt::LeftButton);
    // Edits go into the table while the dialog is still open, so Cancel must restore the old
    // section rather than just drop a draft.
    EXPECT_EQ(SectionTable().At(n).Kind, 3);
    second.ItemCommand(2, kernel::kBnClicked);
  });
  EXPECT_EQ(second.exec(), kernel::kMrCancel);
  EXPECT_EQ(SectionTable().At(n).Kind, 1);
  EXPECT_EQ(SectionTable().At(n).Name, "2 I IPE 200");
  EXPECT_EQ(SectionTable().At(n).Profiles[0]->FNazwa.substr(0, 7), "IPE 200");
}

// Type 3 is made of U profiles and needs U.kat, while the dialog itself opens on I.kat. Choosing
// the type therefore reports the file, leaves the section without profiles and disables OK.
TEST_F(CompositeDialogTest, MissingCatalogueIsReportedAndOkDisabled) {
  fs::remove(folder_ / "U.kat");
  const int n = NewSection();
  TDialogWielo dialog(nullptr, n, folder_);
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(dynamic_cast<QPushButton*>(dialog.Item(kItemSteelTypeFirst + 2)), Qt::LeftButton);
    EXPECT_FALSE(dialog.Item(1)->isEnabled());
    EXPECT_EQ(SectionTable().At(n).ProfileCount(), 0);
    // OK is disabled here and Cancel is not offered on a new slot, so the dialog is ended
    // directly.
    dialog.reject();
  });
  dialog.exec();
  // An ASSERT, because the next line reads the first message.
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_[0], "Brak zbioru: U.kat");
}

// Adds a timber to the global material list and returns a reference to it. The list owns the
// material from then on, so the reference holds until the materials are reset.
TMaterial& CompositeTimber(std::uint16_t number, const char* name) {
  auto m = CreateMaterial(kRodzajDrewno);
  m->FNumer = number;
  m->FIDMater16 = number;
  m->FNazwa = name;
  m->FE = 10000;
  m->FRo = 10;
  m->FGestosc = 500;
  // Taken before the move, since m is null afterwards; the material itself stays at the same
  // address.
  TMaterial& ref = *m;
  MaterialList().Add(std::move(m));
  return ref;
}

// Scales a world point linearly from the shown box to widget pixels, with y flipped because world
// y grows upwards and pixel rows downwards. For a box from −100 to 100 both ways in a 400 by 400
// widget, (0, 50) gives (200, 100). The result holds for the current view, so it has to be worked
// out after zooming.
QPoint CompositeWorldToClient(const TRysPrzekDrew& picture, double x, double y) {
  const kernel::WorldBox box = picture.Shown();
  return {static_cast<int>((x - box.Left) / (box.Right - box.Left) * picture.width()),
          static_cast<int>((box.Top - y) / (box.Top - box.Bottom) * picture.height())};
}

TEST_F(CompositeDialogTest, TimberLayoutsBoardsAndMaterials) {
  TMaterial& pine = CompositeTimber(31, "C24");
  TMaterial& oak = CompositeTimber(32, "D30");
  const int n = NewSection();
  TDialogDrewWielo dialog(nullptr, n);
  QTimer::singleShot(0, [&] {
    TPrzekroj& s = SectionTable().At(n);
    EXPECT_FALSE(dialog.Item(2)->isEnabled());
    ASSERT_EQ(s.ProfileCount(), 2);
    EXPECT_EQ(s.Profiles[0]->FMaterial, &pine);
    EXPECT_TRUE(s.Profiles[1]->FWybrany);
    // Sizes are kept in millimetres and shown in centimetres, so the defaults 40 and 160 read 4,0
    // and 16,0. Box 102 is the first size and box 106 the third; the label of a box has the number
    // before it.
    EXPECT_EQ(dialog.ItemText(102), "4,0");
    EXPECT_EQ(dialog.ItemText(106), "16,0");
    // Layout Ia cannot be turned; the turn is tried on Ib further down.
    EXPECT_FALSE(dialog.Item(kItemTimberTurn)->isEnabled());
    for (int l = 0; l < 10; ++l) {
      QTest::mouseClick(dynamic_cast<QPushButton*>(dialog.Item(kItemTimberLayoutFirst + l)), Qt::LeftButton);
      // The ten layouts on the buttons take Kind 15 to 24, following on from the steel types.
      EXPECT_EQ(s.Kind, 15 + l);
      const QImage look = dialog.Item(kItemTimberLayoutFirst + l)->grab().toImage();
      EXPECT_EQ(look.pixelColor(1, 1), QColor(128, 128, 128)) << l;
      // The lower right side of a sunken bevel is white, the opposite of a raised one.
      EXPECT_EQ(look.pixelColor(look.width() - 2, look.height() - 2), QColor(255, 255, 255)) << l;
      platform::testing::SaveScreenshot(&dialog, QString("2030_layout%1").arg(l));
    }
    // Ib, turned: box 102 shows b1 and sets it.
    QTest::mouseClick(dynamic_cast<QPushButton*>(dialog.Item(kItemTimberLayoutFirst + 1)), Qt::LeftButton);
    QTest::mouseClick(dynamic_cast<QPushButton*>(dialog.Item(kItemTimberTurn)), Qt::LeftButton);
    EXPECT_EQ(dialog.ItemText(101), "&hf:");
    // H0 and B1 are both 40 by default, so this text cannot tell them apart. The 6 cm entered next
    // does, by arriving as 60 in B1.
    EXPECT_EQ(dialog.ItemText(102), "4,0");
    dialog.SetItemText(102, "6");
    dialog.ItemCommand(102, kernel::kEnKillFocus);
    EXPECT_DOUBLE_EQ(dialog.Layout.B1, 60);
    // Turned back to 0 degrees, so that the flanges lie above and below the web again and the
    // clicks that follow hit the boards they are meant for.
    QTest::mouseClick(dynamic_cast<QPushButton*>(dialog.Item(kItemTimberTurn)), Qt::LeftButton);

    // A click on the upper flange selects it alone; Shift adds the web; oak for both.
    dialog.Picture->ZoomFit();
    QTest::mouseClick(dialog.Picture, Qt::LeftButton, {}, CompositeWorldToClient(*dialog.Picture, 0, 100));
    EXPECT_TRUE(s.Profiles[0]->FWybrany);
    EXPECT_FALSE(s.Profiles[1]->FWybrany);
    EXPECT_FALSE(s.Profiles[2]->FWybrany);
    QTest::mouseClick(dialog.Picture, Qt::LeftButton, Qt::ShiftModifier, CompositeWorldToClient(*dialog.Picture, 0, 0));
    EXPECT_TRUE(s.Profiles[1]->FWybrany);
    dialog.SetItemSelection(kItemTimberMaterial, 1);
    dialog.ItemCommand(kItemTimberMaterial, kernel::kCbnSelChange);
    EXPECT_EQ(s.Profiles[0]->FMaterial, &oak);
    EXPECT_EQ(s.Profiles[1]->FMaterial, &oak);
    // The third board was not selected and has to keep its timber.
    EXPECT_EQ(s.Profiles[2]->FMaterial, &pine);
    platform::testing::SaveScreenshot(&dialog, "2030_selection");
    dialog.ItemCommand(1, kernel::kBnClicked);
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrOk);
  EXPECT_EQ(SectionTable().At(n).Name.substr(0, 3), "Ib ");
  // The first board was still selected when OK was sent, so this shows that the selection does not
  // outlive the dialog.
  EXPECT_FALSE(SectionTable().At(n).Profiles[0]->FWybrany);
}

// The characteristics button: the section's values with its axes shown;
// the timber editor reopens them in the other view when the user switches.
TEST_F(CompositeDialogTest, CharacteristicsOfBothEditors) {
  // State of one characteristics window while it was open. View 1 is the weighted one and 0 the
  // plain one; axes tells whether the editor's picture showed the axes behind it.
  struct Shown {
    int section;
    int view;
    bool axes;
  };
  std::vector<Shown> shown;
  // Prepares the answers for the characteristics windows about to open. A step notes the open
  // window, takes the front number from the list and either clicks the switch button or closes the
  // window. The list must hold at least one number, and one window is expected for each.
  const auto answer = [&shown](TOknoPrzek* picture, std::vector<int> buttons) {
    // List and step are shared pointers because the timers use them after this lambda has
    // returned.
    auto next = std::make_shared<std::vector<int>>(std::move(buttons));
    auto step = std::make_shared<std::function<void()>>();
    *step = [&shown, picture, next, step] {
      auto* c = dynamic_cast<TCharakterystyka*>(QApplication::activeModalWidget());
      ASSERT_NE(c, nullptr);
      shown.push_back({c->SectionNumber, c->View, picture->ShowAxes});
      const int button = next->front();
      next->erase(next->begin());
      // Scheduled before the click, because the click ends this window and the timer has to fire
      // in the event loop of the next one.
      if (!next->empty()) QTimer::singleShot(0, *step);
      if (button == TCharakterystyka::kSwitchView) QTest::mouseClick(c->Item(button), Qt::LeftButton);
      else c->reject();
    };
    QTimer::singleShot(0, *step);
  };

  const int steel = NewSection();
  TDialogWielo steelDialog(nullptr, steel, folder_);
  QTimer::singleShot(0, [&] {
    // Set up before the click, which does not return until the characteristics window has closed.
    answer(steelDialog.Picture, {2});
    QTest::mouseClick(dynamic_cast<QPushButton*>(steelDialog.Item(kItemSteelCharacteristics)), Qt::LeftButton);
    // The axes are shown just for the time the window is open.
    EXPECT_FALSE(steelDialog.Picture->ShowAxes);
    steelDialog.ItemCommand(1, kernel::kBnClicked);
  });
  steelDialog.exec();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].section, steel);
  EXPECT_EQ(shown[0].view, 0);
  EXPECT_TRUE(shown[0].axes);

  // Boards of two timbers: the weighted view first, then the plain one.
  TMaterial& pine = CompositeTimber(31, "C24");
  CompositeTimber(32, "D30");
  const int timber = NewSection();
  TDialogDrewWielo timberDialog(nullptr, timber);
  QTimer::singleShot(0, [&] {
    timberDialog.SetItemSelection(kItemTimberMaterial, 1);
    timberDialog.ItemCommand(kItemTimberMaterial, kernel::kCbnSelChange);
    TPrzekroj& s = SectionTable().At(timber);
    // The list choice gave both boards the second timber, as a new section has its boards
    // selected. Setting one back directly leaves two different timbers, which makes the editor
    // start with the weighted view.
    s.Profiles[0]->FMaterial = &pine;
    answer(timberDialog.Picture, {TCharakterystyka::kSwitchView, 2});
    QTest::mouseClick(dynamic_cast<QPushButton*>(timberDialog.Item(kItemTimberCharacteristics)), Qt::LeftButton);
    EXPECT_FALSE(timberDialog.Picture->ShowAxes);
    timberDialog.ItemCommand(1, kernel::kBnClicked);
  });
  timberDialog.exec();
  // One window came from the steel editor and two from the timber editor, the second after the
  // switch.
  ASSERT_EQ(shown.size(), 3U);
  EXPECT_EQ(shown[1].section, timber);
  EXPECT_EQ(shown[1].view, 1);
  EXPECT_EQ(shown[2].view, 0);
  EXPECT_TRUE(shown[1].axes && shown[2].axes);
  EXPECT_TRUE(messages_.empty());
}

// Starts from a section already in the table, so Cancel is enabled. Ten lamellas of 40 mm make
// 400; twelve make 480 while the dialog is open, and Cancel has to bring 400 back.
TEST_F(CompositeDialogTest, TimberLamellasAndCancel) {
  CompositeTimber(31, "GL24h");
  const int n = NewSection();
  TimberCompositeLayout k = TimberLayoutDefaults(kTimberLayoutK);
  // The timber added above is the last item of the list.
  BuildTimberComposite(SectionTable().At(n), k, MaterialList().Items().back().get());
  // A name set by hand shows that Cancel restores the stored name rather than making a new one
  // from the layout.
  SectionTable().At(n).Name = "K";
  TDialogDrewWielo dialog(nullptr, n);
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(dialog.Item(2)->isEnabled());
    EXPECT_EQ(dialog.ItemText(105), "&n:");
    EXPECT_EQ(dialog.ItemText(106), "10");
    EXPECT_FALSE(dialog.Item(108)->isVisible());
    platform::testing::SaveScreenshot(&dialog, "2030_layout10");
    auto* count = dialog.ItemAs<kernel::TEditV>(106);
    ASSERT_NE(count->Validator(), nullptr);
    EXPECT_FALSE(count->Validator()->ValidText("300"));
    EXPECT_TRUE(count->Validator()->ValidText("12"));
    // Text set from code gets past the validator, so the dialog has to refuse the value itself and
    // keep 10.
    dialog.SetItemText(106, "300");
    dialog.ItemCommand(106, kernel::kEnKillFocus);
    EXPECT_EQ(dialog.Layout.N, 10);
    dialog.SetItemText(106, "12");
    dialog.ItemCommand(106, kernel::kEnKillFocus);
    EXPECT_DOUBLE_EQ(SectionTable().At(n).Profiles[0]->Fh, 480);
    dialog.ItemCommand(2, kernel::kBnClicked);
  });
  EXPECT_EQ(dialog.exec(), kernel::kMrCancel);
  EXPECT_DOUBLE_EQ(SectionTable().At(n).Profiles[0]->Fh, 400);
  EXPECT_EQ(SectionTable().At(n).Name, "K");
}

// OK of either editor tells the main window that a section changed, so
// that results of the old section are dropped wherever the editor was
// opened from (the generator opens it too); Cancel tells nothing.
TEST_F(CompositeDialogTest, OkOfEitherEditorTellsTheMainWindowCancelDoesNot) {
  testing::ModelChangedRecorder main;
  kernel::SetApplicationMainForm(&main);
  CompositeTimber(31, "C24");
  // Button 1 is OK and 2 is Cancel. Each round makes new sections and accepts them once, since
  // Cancel needs a section to go back to.
  for (const int button : {1, 2}) {
    const int steel = NewSection();
    {
      TDialogWielo first(nullptr, steel, folder_);
      QTimer::singleShot(0, [&] { first.ItemCommand(1, kernel::kBnClicked); });
      first.exec();
    }
    const int timber = NewSection();
    {
      TDialogDrewWielo first(nullptr, timber);
      QTimer::singleShot(0, [&] { first.ItemCommand(1, kernel::kBnClicked); });
      first.exec();
    }
    // Delivers notices still waiting from the first two dialogs before the list is cleared;
    // otherwise they could be counted for the dialogs under test.
    QCoreApplication::sendPostedEvents();
    main.Flags.clear();
    {
      TDialogWielo again(nullptr, steel, folder_);
      QTimer::singleShot(0, [&] { again.ItemCommand(button, kernel::kBnClicked); });
      again.exec();
    }
    {
      TDialogDrewWielo again(nullptr, timber);
      QTimer::singleShot(0, [&] { again.ItemCommand(button, kernel::kBnClicked); });
      again.exec();
    }
    // Delivers what the second pair of dialogs may have posted, so that the list is complete when
    // it is compared.
    QCoreApplication::sendPostedEvents();
    const std::vector<std::intptr_t> told = button == 1 ? std::vector<std::intptr_t>{kernel::kChangeSection, kernel::kChangeSection}
                                                        : std::vector<std::intptr_t>{};
    EXPECT_EQ(main.Flags, told) << "button " << button;
  }
  // The recorder is a local object, so it must not stay registered as the main form after the test
  // ends.
  kernel::SetApplicationMainForm(nullptr);
}

// The window's close button puts an edited section back as Cancel does;
// Esc in the timber picture does the same.
TEST_F(CompositeDialogTest, ClosingEitherEditorPutsTheSectionBack) {
  CompositeTimber(31, "C24");
  const int steel = NewSection();
  {
    TDialogWielo first(nullptr, steel, folder_);
    QTimer::singleShot(0, [&] { first.ItemCommand(1, kernel::kBnClicked); });
    ASSERT_EQ(first.exec(), kernel::kMrOk);
  }
  TDialogWielo steelAgain(nullptr, steel, folder_);
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(dynamic_cast<QPushButton*>(steelAgain.Item(kItemSteelTypeFirst + 2)), Qt::LeftButton);
    // Confirms that there is a change to undo before the window is closed.
    EXPECT_EQ(SectionTable().At(steel).Kind, 3);
    steelAgain.close();
  });
  EXPECT_EQ(steelAgain.exec(), kernel::kMrCancel);
  EXPECT_EQ(SectionTable().At(steel).Kind, 1);
  EXPECT_EQ(SectionTable().At(steel).Name, "2 I IPE 160");

  const int timber = NewSection();
  {
    TDialogDrewWielo first(nullptr, timber);
    QTimer::singleShot(0, [&] { first.ItemCommand(1, kernel::kBnClicked); });
    ASSERT_EQ(first.exec(), kernel::kMrOk);
  }
  // One section serves both rounds, because each is expected to leave it as it was.
  for (const bool escInPicture : {false, true}) {
    TDialogDrewWielo again(nullptr, timber);
    QTimer::singleShot(0, [&] {
      QTest::mouseClick(dynamic_cast<QPushButton*>(again.Item(kItemTimberLayoutFirst + 1)), Qt::LeftButton);
      EXPECT_EQ(SectionTable().At(timber).Kind, 16);
      if (escInPicture) {
        again.Picture->setFocus();
        QTest::keyClick(again.Picture, Qt::Key_Escape);
      } else {
        again.close();
      }
    });
    EXPECT_EQ(again.exec(), kernel::kMrCancel) << escInPicture;
    EXPECT_EQ(SectionTable().At(timber).Kind, 15) << escInPicture;
    // Ia has two boards and Ib three, so the count shows that the boards came back along with the
    // Kind.
    EXPECT_EQ(SectionTable().At(timber).ProfileCount(), 2) << escInPicture;
  }
}

// The timber picture shows that it has the keyboard focus (its keys act
// then) by a frame along its edges in the text colour.
TEST_F(CompositeDialogTest, TimberPictureFramesItselfWhileFocused) {
  CompositeTimber(31, "C24");
  const int n = NewSection();
  TDialogDrewWielo dialog(nullptr, n);
  QTimer::singleShot(0, [&] {
    TRysPrzekDrew* picture = dialog.Picture;
    const QColor text = kernel::ToQColor(kernel::ColorRGB(kernel::Parametry2D().KolorTekst));
    // Renders the picture anew at each call and reads the middle of its left edge.
    const auto edge = [picture] {
      const QImage image = picture->grab().toImage();
      return image.pixelColor(0, image.height() / 2);
    };
    const QColor unfocused = edge();
    QFocusEvent in(QEvent::FocusIn);
    // Sent straight to the widget, so the outcome does not depend on whether the window system
    // makes the test window active.
    QApplication::sendEvent(picture, &in);
    EXPECT_TRUE(picture->Focused);
    EXPECT_EQ(edge(), text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(picture, &out);
    EXPECT_FALSE(picture->Focused);
    EXPECT_EQ(edge(), unfocused);
    // Guards the test itself: if the plain edge already had the text colour, the frame could not
    // be told from it.
    EXPECT_NE(unfocused, text);
    dialog.ItemCommand(1, kernel::kBnClicked);
  });
  dialog.exec();
}

// The result is a position in the list, not a material number: owner 4 is found at position 3.
// With −1 for no owner the second line is taken, or the first if it is the only one; an empty list
// gives −1.
TEST(CompositeMaterialLine, OwnerSecondOnlyOrNone) {
  const std::vector<std::int32_t> five{1, 2, 3, 4, 5};
  EXPECT_EQ(ChooseMaterialLine(five, 4), 3);
  EXPECT_EQ(ChooseMaterialLine(five, -1), 1);
  EXPECT_EQ(ChooseMaterialLine({7}, -1), 0);
  EXPECT_EQ(ChooseMaterialLine({}, -1), -1);
}

}  // namespace
}  // namespace framecalc::sections
