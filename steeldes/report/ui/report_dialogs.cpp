/*
 * Connects the report's dialogs to their resource templates: constructors bind handlers to item
 * numbers, SetupWindow brings stored values into the controls, and OkCommand reads them back
 * before the base class finishes. The print range travels from its file to the check boxes and
 * back to the file, while the page position is kept in a model that the edits and the header box
 * change. The progress dialog is polled by the run: its button and Enter just set a flag, which
 * the next poll turns into a question.
 */
#include "steeldes/report/ui/report_dialogs.h"

#include <QApplication>
#include <QKeyEvent>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;

// Override cursors form a stack in Qt, so all of them are popped and counted; after a depth of 2,
// two wait cursors are pushed again.
bool WithArrow(const std::function<bool()>& ask) {
  int depth = 0;
  while (QApplication::overrideCursor() != nullptr) {
    QApplication::restoreOverrideCursor();
    ++depth;
  }
  const bool answer = ask();
  for (int i = 0; i < depth; ++i) QApplication::setOverrideCursor(Qt::WaitCursor);
  return answer;
}

TWyborWydr::TWyborWydr(QWidget* owner, std::string path) : TResDialog(owner, 7750), path_(std::move(path)) {
  OnItem(501, [this](int) { CheckAll(1); });
  OnItem(502, [this](int) { CheckAll(0); });
}

void TWyborWydr::SetupWindow() {
  flags_ = ReadPrintRange(path_);
  for (int k = 0; k < kChapterCount; ++k) CheckItem(200 + k, flags_[static_cast<std::size_t>(k)] != 0 ? 1 : 0);
}

void TWyborWydr::CheckAll(std::uint8_t state) {
  for (int k = 0; k < kChapterCount; ++k) {
    CheckItem(200 + k, state);
    flags_[static_cast<std::size_t>(k)] = state;
  }
}

void TWyborWydr::OkCommand() {
  // Single boxes have no handler here, so flags_ may lag behind the screen until the boxes are
  // read.
  for (int k = 0; k < kChapterCount; ++k)
    flags_[static_cast<std::size_t>(k)] = IsItemChecked(200 + k) == 1 ? 1 : 0;
  static_cast<void>(WritePrintRange(path_, flags_));
  TResDialog::OkCommand();
}

TStanWydr::TStanWydr(QWidget* owner, std::function<bool()> confirm)
    : TResDialog(owner, platform::ResourceName("STAN_W")), confirm_(std::move(confirm)) {
  OnItem(160, [this](int) { cancelled_ = true; });
}

void TStanWydr::SetItemText(int item, const std::string& utf8) { TResDialog::SetItemText(item, utf8); }

void TStanWydr::keyPressEvent(QKeyEvent* event) {
  // Enter is taken here and does not reach the base class's own key handling.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    cancelled_ = true;
    return;
  }
  TResDialog::keyPressEvent(event);
}

bool TStanWydr::PollPrintCancel() {
  // Lets a waiting click or key reach the dialog while the run is busy.
  QApplication::processEvents();
  if (!cancelled_) return true;
  if (confirm_ && confirm_()) return false;
  // The request is cleared after a No, so the question returns with a new request and not at each
  // poll.
  cancelled_ = false;
  return true;
}

TWndPos::TWndPos(QWidget* owner, const PagePositionModel& model, double pageWidthCm, double pageHeightCm)
    : TResDialog(owner, platform::ResourceName("WINDOWPOS")), model_(model) {
  auto give = [this](int id, double hi) {
    if (auto* e = ItemAs<fk::TEditV>(id)) e->SetValidator(std::make_unique<fk::TRangeRealValidator>(0, hi));
  };
  give(101, pageWidthCm);
  give(103, pageWidthCm);
  give(102, pageHeightCm);
  give(104, pageHeightCm);
  OnItem(103, [this](int code) {
    // The focus test limits this to typing by the user; a width written by the handler of 104 must
    // not start a recalculation of the height in turn.
    if (code == fk::kEnChange && ItemAs<QWidget>(103) != nullptr && ItemAs<QWidget>(103)->hasFocus()) {
      model_.WidthTyped(ItemText(103));
      ShowNumber(104, model_.Height);
    } else if (code == fk::kEnKillFocus) {
      ShowNumber(103, model_.Width);
    }
  });
  OnItem(104, [this](int code) {
    if (code == fk::kEnChange && ItemAs<QWidget>(104) != nullptr && ItemAs<QWidget>(104)->hasFocus()) {
      model_.HeightTyped(ItemText(104));
      ShowNumber(103, model_.Width);
    } else if (code == fk::kEnKillFocus) {
      ShowNumber(104, model_.Height);
    }
  });
  OnItem(105, [this](int) {
    model_.HeaderChanged(IsItemChecked(105) == 1);
    ShowNumber(104, model_.Height);
  });
  OnItem(520, [](int) {});
}

void TWndPos::ShowNumber(int id, double v) { TResDialog::SetItemText(id, PageNumberText(v)); }

void TWndPos::SetupWindow() {
  ShowNumber(101, model_.Left);
  ShowNumber(102, model_.Top);
  ShowNumber(103, model_.Width);
  // The first height comes from width and ratio, whatever Height the model brought: 10 at ratio
  // 0.5 shows 5.
  ShowNumber(104, model_.Width * model_.Ratio());
  CheckItem(105, model_.Header ? 1 : 0);
}

void TWndPos::OkCommand() {
  model_.Left = fk::TextToFloat(ItemText(101).substr(0, 19));
  model_.Top = fk::TextToFloat(ItemText(102).substr(0, 19));
  model_.Width = fk::TextToFloat(ItemText(103).substr(0, 19));
  model_.Height = fk::TextToFloat(ItemText(104).substr(0, 19));
  model_.Header = IsItemChecked(105) == 1;
  TResDialog::OkCommand();
}

}  // namespace steeldes::report
