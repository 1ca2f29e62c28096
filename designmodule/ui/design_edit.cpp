#include "designmodule/ui/design_edit.h"

#include "designmodule/front/edit_value.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/numeric_edit_logic.h"

namespace designmodule {

namespace fk = framecalc::kernel;

TDesignFloatEdit::TDesignFloatEdit(QWidget* parent) : TFloatEdit(parent) {}

void TDesignFloatEdit::SetValue(double v) {
  value_ = v;
  SetLiczba(v);
}

void TDesignFloatEdit::CheckText() {
  // A box shows fewer decimals than it may hold: a text that still shows
  // the kept value leaves it whole, so leaving the box changes nothing.
  if (platform::ToUtf8(text()) == fk::FloatEditText(value_, LPrecision(), LDigits())) return;
  const TEditCheck c = CheckEditText(platform::ToUtf8(text()), MinValue(), MaxValue(), value_);
  if (!c.Ok) fk::AppMessageBox(c.Message, fk::kMbOk | (c.BadFormat ? fk::kMbIconError : fk::kMbIconWarning));
  SetValue(c.Value);
}

TDesignIntEdit::TDesignIntEdit(QWidget* parent) : TIntEdit(parent) {}

void TDesignIntEdit::SetValue(int v) {
  value_ = v;
  SetLiczba(v);
}

void TDesignIntEdit::CheckText() {
  const TEditCheck c = CheckIntEditText(platform::ToUtf8(text()), MinValue(), MaxValue(), value_);
  if (!c.Ok) fk::AppMessageBox(c.Message, fk::kMbOk | (c.BadFormat ? fk::kMbIconError : fk::kMbIconWarning));
  SetValue(static_cast<int>(c.Value));
}

}  // namespace designmodule
