#include "designmodule/ui/design_edit.h"

#include "framecalc/kernel/message_box.h"
#include "designmodule/front/edit_value.h"

namespace designmodule {

namespace fk = framecalc::kernel;

TDesignFloatEdit::TDesignFloatEdit(QWidget* parent) : TFloatEdit(parent) {}

void TDesignFloatEdit::SetValue(double v) {
  value_ = v;
  SetLiczba(v);
}

void TDesignFloatEdit::CheckText() {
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
