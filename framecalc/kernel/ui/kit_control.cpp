/*
 * Links a kit control to its Qt widget by a cross-cast between the two base classes, and sends its
 * notifications to the parent as WM_COMMAND.
 */
#include "framecalc/kernel/ui/kit_control.h"

#include <QWidget>

#include "platform/qt/window_messages.h"

namespace framecalc::kernel {

QWidget* KitControl::Widget() { return dynamic_cast<QWidget*>(this); }
const QWidget* KitControl::Widget() const { return dynamic_cast<const QWidget*>(this); }

void KitControl::Notify(int code) {
  QWidget* self = Widget();
  if (tag_ <= 0 || !self) return;
  platform::SendWindowMessage(self->parentWidget(), kWmCommand, CommandWParam(tag_, code), 0);
}

}  // namespace framecalc::kernel
