#pragma once
// The main window as the geometry windows see it: an MDI area, the menu
// "Parametry", a status bar, a tool palette, and the messages it is sent;
// plus a driver that answers the modal dialogs one after the other.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/ui/window_world.h"
#include "platform/qt/window_messages.h"

namespace framecalc::geometry::testing {

class GeometryMainWindow : public platform::WithWindowMessages<QMainWindow> {
 public:
  GeometryMainWindow() {
    area = new QMdiArea(this);
    setCentralWidget(area);
    for (const char* title : {"&Zadanie", "&Edycja", "&Geometria", "&Obciążenia", "&Wyniki"}) menuBar()->addMenu(title);
    parameters = menuBar()->addMenu("Para&metry");
    parameters->setObjectName("ParametersMenu");
    parameters->addAction("&Opcje");
    statusBar()->setMinimumHeight(48);
    resize(1000, 720);
    palette = new kernel::TToolbox(this, platform::ResourceName("TOOLBAR_0"), kernel::kToolboxTop);
    kernel::DrawingWindows().ToolPalette = palette;
    kernel::SetApplicationMainForm(this);
    previous_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      Boxes.push_back(text);
      return Answer;
    });
  }
  ~GeometryMainWindow() override {
    area->closeAllSubWindows();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    kernel::SetMessageBoxPresenter(previous_);
    kernel::SetApplicationMainForm(nullptr);
    kernel::DrawingWindows().ToolPalette = nullptr;
  }
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    if (message == platform::kMsgModelChanged) {
      Flags.push_back(lParam);
      Senders.push_back(wParam);
    }
    if (message == platform::kMsgPickingWindowActivation) Activations.push_back(lParam);
    return 0;
  }
  // Delivers the posted messages.
  static void Pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  QStringList ParameterItems() const {
    QStringList items;
    for (QAction* a : parameters->actions()) items << a->text();
    return items;
  }

  QMdiArea* area;
  QMenu* parameters;
  kernel::TToolbox* palette;
  std::vector<std::intptr_t> Flags;
  // The windows that posted them (wParam), 0 for none.
  std::vector<std::intptr_t> Senders;
  std::vector<std::intptr_t> Activations;
  std::vector<std::string> Boxes;
  int Answer = kernel::kIdYes;

 private:
  kernel::MessageBoxPresenter previous_;
};

// Answers the modal dialogs that come up, one action each, in order.
class GeometryModalDriver {
 public:
  using Action = std::function<void(kernel::TResDialog&)>;
  void Expect(Action action) {
    actions_.push_back(std::move(action));
    if (actions_.size() == 1) Arm();
  }
  int Seen = 0;
  bool Done() const { return actions_.empty(); }

 private:
  // Waits for the next visible modal dialog a bounded number of turns.
  void Arm(int tries = 200) {
    QTimer::singleShot(0, [this, tries] {
      auto* d = qobject_cast<kernel::TResDialog*>(QApplication::activeModalWidget());
      if (d == nullptr || !d->isVisible()) {
        if (!actions_.empty() && tries > 0) Arm(tries - 1);
        return;
      }
      if (actions_.empty()) return;
      Action a = std::move(actions_.front());
      actions_.pop_front();
      ++Seen;
      if (!actions_.empty()) Arm();
      a(*d);
    });
  }
  std::deque<Action> actions_;
};

}  // namespace framecalc::geometry::testing
