/*
 * Connects the geometry windows with the main window: its status bar, tool palette and parameters
 * menu, and the message that reports a model change. A window adds its menu items with Add and
 * withdraws them with Remove, while menu choices come back to it as command messages. TStatusGeo
 * is a status panel whose contents and click action are supplied by its creator as callbacks.
 */
#include "framecalc/geometry/ui/geometry_window_frame.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/task_file.h"
#include "platform/qt/window_messages.h"

namespace framecalc::geometry {

// Gives null when the main form is absent or is not a QMainWindow.
QWidget* GeometryStatusBar() {
  auto* main = qobject_cast<QMainWindow*>(kernel::ApplicationMainForm());
  return main != nullptr ? main->statusBar() : nullptr;
}

void PostGeometryChange(QWidget* sender, std::intptr_t flags) {
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(sender), flags);
}

void ActivateGeometryPalette(const char* palette, std::initializer_list<std::pair<int, bool>> toggles) {
  // Posted even when there is no palette, as the return below concerns only the toolbar.
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgPickingWindowActivation, 0, 0);
  kernel::TToolbox* tools = kernel::DrawingWindows().ToolPalette;
  if (tools == nullptr) return;
  // The toolbar is loaded first, because the states set afterwards apply to its tools.
  tools->LoadToolbar(platform::ResourceName(palette));
  tools->EnableTool(kCmSave, model::TaskState().TaskSaved == 0);
  for (const auto& [command, down] : toggles) tools->SetToolState(command, down);
  tools->update();
}

GeometryMenuItems::~GeometryMenuItems() { Remove(); }

void GeometryMenuItems::Add(QWidget* window, std::initializer_list<std::pair<int, std::uint16_t>> items) {
  // A second Add before Remove does nothing, so repeated activation does not double the items.
  if (!actions_.empty()) return;
  QWidget* main = kernel::ApplicationMainForm();
  QMenu* menu = main != nullptr ? main->findChild<QMenu*>(QStringLiteral("ParametersMenu")) : nullptr;
  if (menu == nullptr) return;
  menu_ = menu;
  actions_.push_back(menu->addSeparator());
  // The result windows' options command stands apart from the switches.
  constexpr int kCmResultOptions = 630;
  for (const auto& [command, text] : items) {
    // Entry 0 is the leading separator, so a size above 1 means that some item already precedes
    // this one.
    if (command == kCmResultOptions && actions_.size() > 1) actions_.push_back(menu->addSeparator());
    QAction* a = menu->addAction(QString::fromStdString(kernel::LoadResText(text)));
    a->setData(command);
    const int id = command;
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed.
    QObject::connect(a, &QAction::triggered, window, [window, id] {
      platform::SendWindowMessage(window, platform::CommandMessage(id));
    });
    actions_.push_back(a);
  }
}

void GeometryMenuItems::Remove() {
  for (QAction* a : actions_) {
    if (menu_) menu_->removeAction(a);
    // Taking an action off a menu does not destroy it, so it is deleted here.
    delete a;
  }
  actions_.clear();
}

TStatusGeo::TStatusGeo(QWidget* owner, const char* templ, std::vector<int> frames, std::function<void()> onClick,
                       std::function<void(TStatusGeo&)> update)
    : TStatusL(owner, platform::ResourceName(templ), GeometryStatusBar()),
      frames_(std::move(frames)),
      onClick_(std::move(onClick)),
      update_(std::move(update)) {
  setObjectName(QString::fromLatin1(templ));
}

void TStatusGeo::UpdateStatus(std::int16_t what) {
  // The callback fills the panel before the base class updates it.
  if (update_) update_(*this);
  TStatusL::UpdateStatus(what);
}

void TStatusGeo::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  // The first listed frame under the pointer takes the click, so overlapping frames run the action
  // once.
  for (int f : frames_) {
    QWidget* frame = FindControlByTag(f);
    if (frame != nullptr && frame->geometry().contains(p)) {
      if (onClick_) onClick_();
      return;
    }
  }
}

std::string PanelValue(double value, int width, int decimals) { return kernel::FloatToText(width, decimals, value); }

}  // namespace framecalc::geometry
