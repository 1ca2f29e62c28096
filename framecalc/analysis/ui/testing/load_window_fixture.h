/*
 * Setup puts the process-wide model, parameters and mapping into a known state and then installs
 * the main window and the message-box presenter that the code under test reaches through global
 * functions. Messages to the main window collect in `Flags` and `FolderRequests`; a posted one
 * shows up there only after the events are pumped. Teardown closes the windows before it takes the
 * hooks, the presenter and the main form away. A test that opens a modal dialog has to queue its
 * action before the call that opens it, since that call does not return until the dialog closes.
 */
#pragma once
// The load windows over a small frame: a stand-in main window with an MDI
// area, the menu "Parametry" and a status bar that records the model-changed
// flags; message boxes answered Yes and recorded; the frame's bars of 4 m
// and 6 m along X and 3 m up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/analysis/ui/load_dialogs.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/testing/frame_builder.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"

namespace framecalc::analysis::testing {

class LoadMainWindow : public platform::WithWindowMessages<QMainWindow> {
 public:
  LoadMainWindow() {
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
    if (message == 1130) ++FolderRequests;
    return 0;
  }
  // One common bit is enough: a recorded value of several flags matches any of them, and a `flag`
  // of 0 never matches.
  bool Posted(std::intptr_t flag) const {
    for (std::intptr_t f : Flags) {
      if ((f & flag) != 0) return true;
    }
    return false;
  }
  QMdiArea* area;
  QMenu* parameters;
  std::vector<std::intptr_t> Flags;
  int FolderRequests = 0;
};

// Three rounds, because handling one event can post another, which a single round might leave
// waiting.
inline void PumpLoadEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Runs `act` on the next modal dialog of type D; closes it with Cancel when still open.
template <class D>
void OnLoadModal(std::function<void(D*)> act) {
  // The zero timer fires as soon as an event loop runs, which should be the dialog's own; pumping
  // events before the dialog opens would run it too early and record a failure.
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (d == nullptr) {
      ADD_FAILURE() << "the expected dialog is not shown";
      // Closing the unexpected dialog ends its modal loop, so the test fails instead of hanging.
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
      return;
    }
    act(d);
    if (d->isVisible()) d->reject();
  });
}

// Types into an edit of a resource dialog as the user does: focused, then the text.
inline void TypeInto(kernel::TResDialog& d, int id, const std::string& text) {
  d.FocusItem(id);
  // Whatever the focus change queued runs before the text arrives and cannot disturb it
  // afterwards.
  QCoreApplication::processEvents();
  d.SetItemText(id, text);
}

// Leaves an edit (its focus-lost handling).
inline void LeaveItem(kernel::TResDialog& d, int id) { d.ItemCommand(id, kernel::kEnKillFocus); }

inline void SaveLoadScreenshot(QWidget* w, const char* name) {
  EXPECT_TRUE(platform::testing::SaveScreenshot(w, name)) << name;
}

struct LoadWindowTest : ::testing::Test {
  LoadMainWindow main;
  std::vector<std::string> boxes;
  kernel::MessageBoxPresenter previous;
  int ShortBar = 0;
  int LongBar = 0;
  int Column = 0;

  void SetUp() override {
    model::ResetModel();
    kernel::ResetParametry2D();
    kernel::ResetWorldMapping();
    RodzajWymiaru() = kDimensionX;
    OstatniaGrupaObc() = 'A';
    kernel::SetApplicationMainForm(&main);
    // The answer Yes lets a confirmed action go on. The lambda holds `this`, so it must be
    // uninstalled before the fixture is destroyed.
    previous = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes.push_back(text);
      return kernel::kIdYes;
    });
    using model::testing::FrameBar;
    using model::testing::FrameNode;
    const int a = FrameNode(0, 0);
    const int b = FrameNode(4, 0);
    const int c = FrameNode(10, 0);
    const int d = FrameNode(0, 3);
    ShortBar = FrameBar(a, b, model::kReleaseRigidRigid);
    LongBar = FrameBar(b, c, model::kReleaseRigidRigid);
    Column = FrameBar(a, d, model::kReleaseRigidRigid);
    model::testing::FrameSupport(a, model::kSupportFixed);
    // No group is active at first; `AddLoad` switches on the group of the load it adds.
    model::Model().ActiveGroups = 0;
    main.show();
    PumpLoadEvents();
  }
  void TearDown() override {
    main.area->closeAllSubWindows();
    PumpLoadEvents();
    PickScheduleLoadHook() = nullptr;
    TaskUnnamedHook() = nullptr;
    kernel::SetMessageBoxPresenter(previous);
    kernel::SetApplicationMainForm(nullptr);
  }
  // `p` is passed for both load values. The group's bit is ORed in, so adding to A and then to B
  // leaves both active; a test that wants fewer sets `ActiveGroups` afterwards.
  model::TObcPretaRec& AddLoad(int bar, std::uint8_t kind, double a, double b, double p, char group) {
    model::testing::FrameLoad(bar, kind, a, b, p, p, 0, group);
    model::NormalizeLoadGroups(model::Model());
    model::Model().ActiveGroups |= model::GroupLetterBit(group);
    return model::Model().Bar(bar).Loads.back();
  }
};

}  // namespace framecalc::analysis::testing
