/*
 * Shows a relation text in a colour derived from that same text, so caption and colour are set
 * together and cannot drift apart. The background is separate state, switched on with a colour and
 * off without touching the caption.
 */
#include "designmodule/kernel/ui/label_relacji.h"

#include <QPalette>

#include "designmodule/kernel/bar_view.h"
#include "platform/qt/qt_text.h"

namespace designmodule {
namespace {

QColor LabelColour(framecalc::kernel::TColor colour) {
  const platform::Color c = framecalc::kernel::ColorRGB(colour);
  return QColor(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
}

}  // namespace

TLabelRelacji::TLabelRelacji(QWidget* parent) : QLabel(parent) {}

void TLabelRelacji::SetCaption(const QString& text) {
  // The colour is kept in the kernel's form as well, so the host can read it back without
  // converting from the palette.
  fontColour_ = RelationColour(platform::ToUtf8(text));
  QPalette p = palette();
  p.setColor(QPalette::WindowText, LabelColour(fontColour_));
  setPalette(p);
  setText(text);
}

void TLabelRelacji::SetColor(framecalc::kernel::TColor colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, LabelColour(colour));
  setPalette(p);
  setAutoFillBackground(true);
}

void TLabelRelacji::ClearColor() { setAutoFillBackground(false); }

}  // namespace designmodule
