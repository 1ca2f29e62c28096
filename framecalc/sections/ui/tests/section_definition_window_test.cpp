#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "framecalc/sections/testing/placed_plate.h"
#include "framecalc/sections/ui/coordinate_dialog.h"
#include "framecalc/sections/ui/material_list_dialog.h"
#include "framecalc/sections/ui/profile_dialogs.h"
#include "framecalc/sections/ui/profile_list_dialog.h"
#include "framecalc/sections/ui/section_definition_window.h"
#include "framecalc/sections/ui/section_editing.h"
#include "framecalc/sections/ui/section_status_panel.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"

namespace framecalc::sections {
namespace {

using testing::PlacedSteelPlate;

// The main window as the definition window sees it: an MDI area, the menu
// "Parametry", a status bar, and the model-changed flags it is sent.
class DefinitionMainWindow : public platform::WithWindowMessages<QMainWindow> {
 public:
  DefinitionMainWindow() {
    area = new QMdiArea(this);
    setCentralWidget(area);
    for (const char* title : {"&Zadanie", "&Edycja", "&Widok", "&Schemat", "&Obliczenia"}) menuBar()->addMenu(title);
    parameters = menuBar()->addMenu("Para&metry");
    parameters->setObjectName("ParametersMenu");
    parameters->addAction("&Opcje");
    statusBar()->setMinimumHeight(48);
    resize(900, 700);
  }
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t, std::intptr_t lParam) override {
    if (message == platform::kMsgModelChanged) Flags.push_back(lParam);
    if (message == platform::kMsgPickingWindowActivation) Activations.push_back(lParam);
    if (message == platform::kMsgSystemMenuPrint) Prints.push_back(lParam);
    return 0;
  }
  QMdiArea* area;
  QMenu* parameters;
  std::vector<std::intptr_t> Flags;
  std::vector<std::intptr_t> Activations;
  std::vector<std::intptr_t> Prints;
};

void PumpDefinitionEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Runs `check` on the next modal dialog of type D, then closes it with `result` when it is still open.
template <class D>
void OnDefinitionModal(std::function<void(D*)> check) {
  QTimer::singleShot(0, [check] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    check(d);
    if (d->isVisible()) d->reject();
  });
}

struct SectionDefinitionTest : ::testing::Test {
  DefinitionMainWindow main;
  std::vector<std::string> boxes;
  kernel::MessageBoxPresenter previous;
  std::vector<std::pair<int, int>> removed;
  std::vector<std::function<std::unique_ptr<TProfil>()>> newProfiles;

  void SetUp() override {
    ResetSectionTable();
    ResetMaterialState();
    ResetStreamVersion();
    kernel::ResetParametry2D();
    kernel::ResetWorldMapping();
    DefDimensionLines() = 0;
    kernel::SetApplicationMainForm(&main);
    previous = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes.push_back(text);
      return kernel::kIdYes;
    });
    NewProfileDialogHook() = [this](QWidget*) -> std::unique_ptr<TProfil> {
      if (newProfiles.empty()) return nullptr;
      auto make = newProfiles.front();
      newProfiles.erase(newProfiles.begin());
      return make();
    };
    SectionRemovedHook() = [this](int n, int count) { removed.emplace_back(n, count); };
    main.show();
  }
  void TearDown() override {
    main.area->closeAllSubWindows();
    PumpDefinitionEvents();
    NewProfileDialogHook() = nullptr;
    SectionRemovedHook() = nullptr;
    kernel::SetMessageBoxPresenter(previous);
    kernel::SetApplicationMainForm(nullptr);
  }

  int AddEmptySection() {
    auto s = std::make_unique<TPrzekroj>();
    s->Material = &testing::SteelS235();
    return SectionTable().Append(std::move(s));
  }

  static QPoint At(TOknoPrzekDef& w, double x, double y) {
    return QPoint(static_cast<int>(std::lround((x - w.WorldLeft) * w.ScaleX)),
                  static_cast<int>(std::lround((w.WorldTop - y) * w.ScaleY)));
  }
  static void Mouse(TOknoPrzekDef& w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(type, p, w.mapToGlobal(p), button, buttons, mods);
    QApplication::sendEvent(&w, &e);
  }
  static void Click(TOknoPrzekDef& w, QPoint p, Qt::KeyboardModifiers mods = {}) {
    Mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, mods);  // the move clears the activation click
    Mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
    Mouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, mods);
  }
  static void Key(TOknoPrzekDef& w, Qt::Key key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&w, &e);
  }
};

TEST_F(SectionDefinitionTest, BuildsAWeldedTeeWithTheMouseAndKeys) {
  const int n = AddEmptySection();
  TOknoPrzekDef* w = OpenSectionDefinitionWindow(main.area, n);
  ASSERT_NE(w, nullptr);
  PumpDefinitionEvents();
  EXPECT_EQ(w->objectName(), QString("WindowQDef%1").arg(n));
  EXPECT_EQ(w->CurrentProfile, nullptr);
  // Active: its panel sits in the status bar and "Parametry" has its item.
  ASSERT_NE(w->StatusPanel, nullptr);
  EXPECT_EQ(w->StatusPanel->parentWidget(), main.statusBar());
  ASSERT_EQ(main.parameters->actions().size(), 3);
  EXPECT_EQ(main.parameters->actions()[2]->text(), QString("&Linie wymiarowe"));
  EXPECT_EQ(w->StatusPanel->ItemText(104), "    0,00");
  EXPECT_EQ(w->StatusPanel->ItemText(105), "10,0");
  EXPECT_EQ(w->StatusPanel->ItemText(510), "");
  EXPECT_EQ(w->StatusPanel->ItemText(306), "2 S235");
  // An empty section: the profile commands do nothing.
  Key(*w, Qt::Key_Delete);
  Key(*w, Qt::Key_Tab);
  EXPECT_TRUE(boxes.empty());

  // Insert the flange through the new-profile dialog; Ctrl+Y opens the
  // coordinate dialog with Y focused. A Y beyond the world is refused and
  // tells the main window nothing; -6 puts the flange's top edge on y = 0.
  newProfiles.push_back([] { return PlacedSteelPlate(12, 200); });
  newProfiles.push_back([] { return PlacedSteelPlate(300, 8); });
  Key(*w, Qt::Key_Insert);
  TPrzekroj& s = *SectionTable().Get(n);
  ASSERT_EQ(s.ProfileCount(), 1);
  TProfil* flange = s.Profiles[0].get();
  EXPECT_EQ(w->CurrentProfile, flange);
  EXPECT_EQ(s.Name, "B 12x200");
  w->SetWorldWindow(-200, 200, 350, -50, 0);
  PumpDefinitionEvents();
  main.Flags.clear();
  OnDefinitionModal<TDialogXY>([&](TDialogXY* d) {
    auto* y = d->ItemAs<kernel::TEditV>(kItemXYY);
    EXPECT_TRUE(d->focusWidget() == y || d->focusWidget() == y->Input());
    EXPECT_EQ(d->ItemText(kItemXYStep), "10,0");
    platform::testing::SaveScreenshot(d, "2004");
    d->SetItemText(kItemXYY, "99999");
    d->ItemCommand(kernel::kMrOk, 0);
    EXPECT_TRUE(d->isVisible());
    PumpDefinitionEvents();
    EXPECT_TRUE(main.Flags.empty());
    d->SetItemText(kItemXYY, "-6");
    d->ItemCommand(kernel::kMrOk, 0);
    EXPECT_FALSE(d->isVisible());
  });
  Key(*w, Qt::Key_Y, Qt::ControlModifier);
  PumpDefinitionEvents();
  EXPECT_NEAR(flange->Fy, -6, 1e-9);
  EXPECT_EQ(main.Flags, (std::vector<std::intptr_t>{8, n * 65536 + 8}));

  // The web comes in at the origin and climbs onto the flange with Up.
  Key(*w, Qt::Key_Insert);
  ASSERT_EQ(s.ProfileCount(), 2);
  TProfil* web = s.Profiles[1].get();
  EXPECT_EQ(w->CurrentProfile, web);
  EXPECT_EQ(s.Name, "");  // mixed profiles have no short name
  for (int i = 0; i < 15; ++i) Key(*w, Qt::Key_Up);
  EXPECT_NEAR(web->Fy, 150, 1e-9);
  ASSERT_EQ(s.Welds.size(), 2u);
  EXPECT_NEAR(s.Welds[0]->Y, 0, 1e-9);

  // Drag the web 10 mm to the right, then the Left key takes it back.
  const QPoint from = At(*w, 0, 150);
  Mouse(*w, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
  Mouse(*w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  Mouse(*w, QEvent::MouseMove, from + QPoint(11, 0), Qt::NoButton, Qt::LeftButton);
  Mouse(*w, QEvent::MouseButtonRelease, from + QPoint(11, 0), Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(web->Fx, 10, 1e-9);
  EXPECT_NEAR(web->Fy, 150, 1e-9);
  ASSERT_EQ(s.Welds.size(), 2u);
  EXPECT_NEAR(s.Welds[0]->X + s.Welds[1]->X, 20, 1e-9);
  Key(*w, Qt::Key_Left);
  EXPECT_NEAR(web->Fx, 0, 1e-9);
  EXPECT_EQ(w->StatusPanel->ItemText(101), "      0,0");
  EXPECT_EQ(w->StatusPanel->ItemText(102), "    150,0");

  // "<" and ">" walk the steps; Tab turns the web by 90 twice.
  Key(*w, Qt::Key_Greater, {}, ">");
  EXPECT_EQ(w->StatusPanel->ItemText(105), "50,0");
  Key(*w, Qt::Key_Less, {}, "<");
  Key(*w, Qt::Key_Tab);
  Key(*w, Qt::Key_Tab);
  EXPECT_NEAR(web->Ffi, 180, 1e-9);
  EXPECT_EQ(s.Welds.size(), 2u);

  // Shift + click toggles a weld off and on again.
  Click(*w, At(*w, 4, 0), Qt::ShiftModifier);
  EXPECT_EQ(s.Welds.size(), 1u);
  Click(*w, At(*w, 4.5, 0.5), Qt::ShiftModifier);
  EXPECT_EQ(s.Welds.size(), 2u);

  // Copy the web and paste it: it lands on the origin and becomes current.
  w->Command(kCmDefCopyProfile);
  w->Command(kCmDefPasteProfile);
  ASSERT_EQ(s.ProfileCount(), 3);
  EXPECT_EQ(w->CurrentProfile, s.Profiles[2].get());
  EXPECT_NEAR(w->CurrentProfile->Fx, 0, 1e-9);
  EXPECT_NEAR(w->CurrentProfile->Fy, 0, 1e-9);
  Key(*w, Qt::Key_Delete);
  EXPECT_EQ(s.ProfileCount(), 2);
  EXPECT_EQ(w->CurrentProfile, web);

  w->ShowChains = true;
  w->Invalidate();
  PumpDefinitionEvents();
  platform::testing::SaveScreenshot(w, "section_definition");
  platform::testing::SaveScreenshot(w->StatusPanel, "S_SECTIONS");
  EXPECT_EQ(w->StatusPanel->ItemText(510), "B 300x8");

  // A click on the panel's profile field opens the list; removing the web's
  // line deletes the current profile: the list's choice becomes current and
  // the welds that joined the web go.
  OnDefinitionModal<TSpisProf>([&](TSpisProf* d) {
    EXPECT_EQ(d->ItemCount(kItemProfileLines), 2);
    EXPECT_EQ(d->ItemSelection(kItemProfileLines), 1);
    EXPECT_EQ(d->TabStops, (std::vector<int>{16, 92, 108}));
    platform::testing::SaveScreenshot(d, "2002");
    d->ItemCommand(kItemProfileDelete, kernel::kBnClicked);
    EXPECT_EQ(d->ItemSelection(kItemProfileLines), 0);
    d->ItemCommand(kernel::kMrOk, 0);
  });
  const QRect field = w->StatusPanel->FieldScreenRect(kFieldProfile);
  w->StatusPanel->ClickAt(w->StatusPanel->mapFromGlobal(field.center()));
  ASSERT_EQ(s.ProfileCount(), 1);
  EXPECT_EQ(w->CurrentProfile, s.Profiles[0].get());
  EXPECT_TRUE(s.Welds.empty());
  EXPECT_FALSE(w->ListOpen);
}

TEST_F(SectionDefinitionTest, ActivationSwallowsTheFirstClickAndDeactivationTidiesUp) {
  const int a = testing::AddSteelPlateSection(100, 10);
  const int b = testing::AddSteelPlateSection(200, 10);
  TOknoPrzekDef* wa = OpenSectionDefinitionWindow(main.area, a);
  PumpDefinitionEvents();
  // Not maximized, so that the next window does not free it.
  qobject_cast<QMdiSubWindow*>(wa->parentWidget())->showNormal();
  PumpDefinitionEvents();
  wa->SetWorldWindow(-100, 100, 100, -100, 0);
  TProfil* plate = SectionTable().Get(a)->Profiles[0].get();
  const double x0 = plate->Fx;
  // The click that comes with the activation picks and moves nothing.
  ASSERT_TRUE(wa->IgnoreNextClick);
  Mouse(*wa, QEvent::MouseButtonPress, At(*wa, 0, 0), Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(wa->Dragging);
  EXPECT_FALSE(wa->IgnoreNextClick);
  Mouse(*wa, QEvent::MouseButtonRelease, At(*wa, 0, 0), Qt::LeftButton, Qt::NoButton);
  EXPECT_DOUBLE_EQ(plate->Fx, x0);

  // A second window on another section: the first one loses its panel and items.
  TOknoPrzekDef* wb = OpenSectionDefinitionWindow(main.area, b);
  PumpDefinitionEvents();
  EXPECT_EQ(wa->StatusPanel, nullptr);
  ASSERT_NE(wb->StatusPanel, nullptr);
  EXPECT_EQ(main.parameters->actions().size(), 3);
  EXPECT_EQ(OpenSectionDefinitionWindow(main.area, b), wb);
  // Ctrl+PgDn from b wraps to a, which the other window edits: that one comes to the top.
  Key(*wb, Qt::Key_PageDown, Qt::ControlModifier);
  PumpDefinitionEvents();
  EXPECT_EQ(wb->SectionNo, b);
  EXPECT_EQ(main.area->activeSubWindow()->widget(), wa);
  EXPECT_NE(wa->StatusPanel, nullptr);
}

TEST_F(SectionDefinitionTest, ClosingAnEmptiedWindowTakesTheSectionOutOfTheTask) {
  const int a = testing::AddSteelPlateSection(100, 10);
  const int b = AddEmptySection();
  TOknoPrzekDef* w = OpenSectionDefinitionWindow(main.area, b);
  PumpDefinitionEvents();
  ASSERT_EQ(SectionCount(), 2);
  qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
  PumpDefinitionEvents();
  EXPECT_EQ(SectionCount(), 1);
  EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{b, 2}}));
  // A window whose section is gone closes itself when told.
  TOknoPrzekDef* other = OpenSectionDefinitionWindow(main.area, a);
  PumpDefinitionEvents();
  QPointer<TOknoPrzekDef> watch(other);
  SectionTable().At(a).Kind = 3;
  platform::SendWindowMessage(other, platform::kMsgModelChanged, 0, 16);
  PumpDefinitionEvents();
  EXPECT_TRUE(watch.isNull());
}


TEST_F(SectionDefinitionTest, KeysTellCtrlMFromEnterAndTheMouseSetsOriginAndAnchor) {
  const int n = AddEmptySection();
  TPrzekroj& s = *SectionTable().Get(n);
  s.Profiles.push_back(PlacedSteelPlate(100, 20, 50, 0));
  TOknoPrzekDef* w = OpenSectionDefinitionWindow(main.area, n);
  PumpDefinitionEvents();
  w->SetWorldWindow(-100, 150, 100, -100, 0);
  TProfil* plate = s.Profiles[0].get();
  ASSERT_EQ(w->CurrentProfile, plate);

  // Enter edits the profile (cancelled: it stays as it was); Ctrl+M opens the material list.
  int edits = 0;
  ProfileEditorHook() = [&edits](QWidget*, TProfil& p) {
    ++edits;
    p.Fh = 999;
    return false;
  };
  bool modal = false;
  QTimer::singleShot(0, [&modal] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      modal = true;
      m->close();
    }
  });
  Key(*w, Qt::Key_Return, {}, "\r");
  PumpDefinitionEvents();
  EXPECT_EQ(edits, 1);
  EXPECT_FALSE(modal);
  EXPECT_DOUBLE_EQ(plate->Fh, 100);
  bool listed = false;
  OnDefinitionModal<TListaMater>([&listed](TListaMater*) { listed = true; });
  Key(*w, Qt::Key_M, Qt::ControlModifier);
  EXPECT_TRUE(listed);

  // The right button near the plate's corner moves the origin there; far
  // from everything it does not.
  const double tol = kernel::Parametry2D().TolerancjaMyszy;
  // (Opening fitted the window, which centred the plate on (0, 0).)
  const double cx = plate->Fx - 10;
  const double cy = plate->Fy + 50;
  Mouse(*w, QEvent::MouseButtonPress, At(*w, cx + 2 / w->ScaleX, cy), Qt::RightButton, Qt::RightButton);
  EXPECT_NEAR(w->OriginX, cx, 1e-9);
  EXPECT_NEAR(w->OriginY, cy, 1e-9);
  Mouse(*w, QEvent::MouseButtonRelease, At(*w, cx, cy), Qt::RightButton, Qt::NoButton);
  // "0" brings the anchor (the reference point) to the origin.
  Key(*w, Qt::Key_0, {}, "0");
  EXPECT_NEAR(plate->FKotwicaX, cx, 1e-9);
  EXPECT_NEAR(plate->FKotwicaY, cy, 1e-9);
  // The middle button on a corner makes it the anchor.
  const std::uint8_t before = plate->FKotwica;
  const QPoint corner = At(*w, plate->Fx + 10, plate->Fy - 50);
  ASSERT_LE(2 / w->ScaleX, tol);
  Mouse(*w, QEvent::MouseButtonPress, corner, Qt::MiddleButton, Qt::MiddleButton);
  EXPECT_NE(plate->FKotwica, before);
  EXPECT_NEAR(plate->FKotwicaX, plate->Fx + 10, 1e-9);
  EXPECT_NEAR(plate->FKotwicaY, plate->Fy - 50, 1e-9);
  // Shift+Right takes the origin to the next dimension point.
  w->SetOrigin(plate->Fx - 30, 0);
  Key(*w, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_NEAR(w->OriginX, plate->Fx - 10, 1e-9);
  EXPECT_DOUBLE_EQ(w->OriginY, 0);

  // Right stops short of the edge of the visible world.
  w->StepIndex = 6;
  for (int i = 0; i < 5; ++i) Key(*w, Qt::Key_Right);
  EXPECT_LT(plate->FKotwicaX, w->WorldRight);
  EXPECT_GE(plate->FKotwicaX + 100, w->WorldRight);

  // The system menu's print item goes to the main window.
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  QAction* print = nullptr;
  for (QAction* a : sub->systemMenu()->actions()) {
    if (a->text() == QString("&Wydrukuj ...")) print = a;
  }
  ASSERT_NE(print, nullptr);
  print->trigger();
  PumpDefinitionEvents();
  EXPECT_EQ(main.Prints.size(), 1u);
  ProfileEditorHook() = [](QWidget* owner, TProfil& p) { return EditProfileDimensions(owner, p, false); };
}

TEST_F(SectionDefinitionTest, CharacteristicsAlternateWithoutMovingTheSectionAndRenameKeepsTheName) {
  const int n = AddEmptySection();
  TPrzekroj& s = *SectionTable().Get(n);
  s.Profiles.push_back(PlacedSteelPlate(100, 20, 50, 0));
  TOknoPrzekDef* w = OpenSectionDefinitionWindow(main.area, n);
  PumpDefinitionEvents();
  std::vector<int> views;
  std::function<void()> answer = [&] {
    auto* d = qobject_cast<TCharakterystyka*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    views.push_back(d->View);
    EXPECT_TRUE(w->ShowAxes);
    if (views.size() == 1) {
      QTimer::singleShot(0, answer);
      d->EndModal(TCharakterystyka::kSwitchView);
    } else {
      d->reject();
    }
  };
  QTimer::singleShot(0, answer);
  s.Profiles[0]->Fx = 50;  // off the centroid, where it stays
  Key(*w, Qt::Key_F7, Qt::AltModifier);
  EXPECT_EQ(views, (std::vector<int>{0, 1}));
  EXPECT_DOUBLE_EQ(s.Profiles[0]->Fx, 50);
  EXPECT_FALSE(w->ShowAxes);

  OnDefinitionModal<kernel::TInputDialog>([](kernel::TInputDialog* d) {
    EXPECT_EQ(d->ItemText(101), "");  // the section came without a name
    d->SetItemText(101, "Blacha");
    d->ItemCommand(kernel::kMrOk, 0);
  });
  Key(*w, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(s.Name, "Blacha");
  EXPECT_TRUE(w->NameSetByUser);
  EXPECT_NE(w->windowTitle().indexOf("Blacha"), -1);
  // A user's name survives later changes of the profile set.
  w->Command(kCmDefCopyProfile);
  w->Command(kCmDefPasteProfile);
  EXPECT_EQ(s.ProfileCount(), 2);
  EXPECT_EQ(s.Name, "Blacha");
  // A block that holds no whole profile pastes nothing.
  platform::TCBViewer viewer;
  viewer.SetFormatStr("KV-Profil");
  viewer.PutClipboardStream({0x09, 0x0A, 'B'});
  w->Command(kCmDefPasteProfile);
  EXPECT_EQ(s.ProfileCount(), 2);
  EXPECT_EQ(StreamVersion(), 2569);
  // What the library's reader refuses, this paste refuses too.
  const auto payloadOf = [](const TProfil& p) { return ProfileClipboardPayload(p); };
  platform::Bytes leftover = payloadOf(*s.Profiles[0]);
  leftover.push_back(0);
  auto notFinite = s.Profiles[0]->Clone();
  notFinite->FJx = std::numeric_limits<double>::quiet_NaN();
  auto absurd = s.Profiles[0]->Clone();  // a catalogue plate of height 0 with an enormous area
  absurd->FRodzaj = kRolled;
  absurd->Fh = 0;
  absurd->FPole = 8.6e170;
  for (const platform::Bytes& bad : {leftover, payloadOf(*notFinite), payloadOf(*absurd)}) {
    viewer.PutClipboardStream(bad);
    w->Command(kCmDefPasteProfile);
    EXPECT_EQ(s.ProfileCount(), 2);
  }
  // A user-defined profile's stored properties are its dimensions' own.
  auto wrongArea = s.Profiles[0]->Clone();
  const double area = wrongArea->FPole;
  wrongArea->FPole = area / 2;
  viewer.PutClipboardStream(payloadOf(*wrongArea));
  w->Command(kCmDefPasteProfile);
  ASSERT_EQ(s.ProfileCount(), 3);
  EXPECT_DOUBLE_EQ(s.Profiles[2]->FPole, area);
  EXPECT_TRUE(std::isfinite(s.Area));
}

TEST_F(SectionDefinitionTest, ProfileListNoKeepsEveryProfileAndAnEditSurvivesCancel) {
  const int n = AddEmptySection();
  TPrzekroj& s = *SectionTable().Get(n);
  for (int i = 0; i < 3; ++i) s.Profiles.push_back(PlacedSteelPlate(100 + 10 * i, 10, 30.0 * i, 0));
  TOknoPrzekDef* w = OpenSectionDefinitionWindow(main.area, n);
  PumpDefinitionEvents();
  ProfileEditorHook() = [](QWidget*, TProfil& p) {
    p.Fh = 77;
    p.FNazwa = "77x10";
    return true;
  };
  bool first = true;
  kernel::SetMessageBoxPresenter([&](const std::string&, const std::string& text, unsigned) {
    boxes.push_back(text);
    return first ? kernel::kIdNo : kernel::kIdYes;
  });
  OnDefinitionModal<TSpisProf>([](TSpisProf* d) {
    d->SetItemSelection(kItemProfileLines, 1);
    d->ItemCommand(kItemProfileEdit, kernel::kBnClicked);
    EXPECT_EQ(d->ItemStrings(kItemProfileLines)[1], "2\tB 77x10\t2");
    d->ItemCommand(kItemProfileDelete, kernel::kBnClicked);
    d->ItemCommand(kItemProfileDelete, kernel::kBnClicked);
    d->ItemCommand(kernel::kMrCancel, 0);
  });
  Key(*w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(s.ProfileCount(), 3);  // Anuluj deletes nothing, the edit stays
  EXPECT_DOUBLE_EQ(s.Profiles[1]->Fh, 77);
  EXPECT_TRUE(boxes.empty());
  // Remove every line: the buttons go grey; No keeps all three.
  OnDefinitionModal<TSpisProf>([](TSpisProf* d) {
    for (int i = 0; i < 3; ++i) d->ItemCommand(kItemProfileDelete, kernel::kBnClicked);
    EXPECT_EQ(d->ItemCount(kItemProfileLines), 0);
    EXPECT_FALSE(d->Item(kItemProfileDelete)->isEnabled());
    EXPECT_FALSE(d->Item(kItemProfileEdit)->isEnabled());
    EXPECT_EQ(d->ItemText(kItemProfileDescription), "");
    d->ItemCommand(kernel::kMrOk, 0);
  });
  Key(*w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Usunąć profil(e) ?"}));
  EXPECT_EQ(s.ProfileCount(), 3);
  EXPECT_EQ(w->CurrentProfile, s.Profiles[0].get());
  // The same with Yes empties the section; the window has no current profile.
  first = false;
  OnDefinitionModal<TSpisProf>([](TSpisProf* d) {
    for (int i = 0; i < 3; ++i) d->ItemCommand(kItemProfileDelete, kernel::kBnClicked);
    d->ItemCommand(kernel::kMrOk, 0);
  });
  Key(*w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(s.ProfileCount(), 0);
  EXPECT_EQ(w->CurrentProfile, nullptr);
  ProfileEditorHook() = [](QWidget* owner, TProfil& p) { return EditProfileDimensions(owner, p, false); };
}

}  // namespace
}  // namespace framecalc::sections
