/*
 * Runs the option dialogs, which load their fields from the shared ParametryOpcji() record and
 * write back to it. Each class handles its own fields and then passes on to its base, so a dialog
 * closes only after the whole chain has accepted the input. The caller fills the record beforehand
 * and copies it out after OK.
 */
#include "framecalc/results/ui/result_options.h"

#include <memory>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/result_texts.h"

namespace framecalc::results {

TParamPrzem::TParamPrzem(QWidget* owner, int resource) : TParamReak(owner, resource) {
  if (auto* edit = ItemAs<kernel::TEditV>(113)) {
    // The filter only limits which characters can be typed; whether the text names existing bars
    // is tested in OkCommand.
    edit->SetValidator(std::make_unique<kernel::TFilterValidator>("(),-0123456789N[]n{}"));
  }
}

void TParamPrzem::SetupWindow() {
  TParamReak::SetupWindow();
  SetItemText(113, ParametryOpcji().BarGroup);
}

void TParamPrzem::OkCommand() {
  std::string group = CutToCharacters(ItemText(113), kShortTextLength);
  if (!model::CheckGroupText(model::Model().BarCount, group)) {
    kernel::ShowMessageBox("Pręty", "Zła specyfikacja prętów.", kernel::kMbOk | kernel::kMbIconError);
    FocusItem(113);
    // Returning without the base call leaves the dialog open for a correction.
    return;
  }
  ParametryOpcji().BarGroup = group;
  TParamReak::OkCommand();
}

TParamSil::TParamSil(QWidget* owner, int resource) : TParamPrzem(owner, resource) {}

void TParamSil::SetupWindow() {
  TParamPrzem::SetupWindow();
  ShowKind();
  CheckItem(130, ParametryOpcji().GlobalSides ? 1 : 0);
  CheckItem(131, ParametryOpcji().GlobalSides ? 0 : 1);
}

void TParamSil::ShowKind() {
  const int kind = ParametryOpcji().ForceKind;
  for (int i = 0; i < 3; ++i) CheckItem(120 + i, i == kind ? 1 : 0);
  // Moments are always drawn on the tension side: no side rule.
  EnableItem(130, kind != 0);
  EnableItem(131, kind != 0);
}

void TParamSil::ItemCommand(int id, int notifyCode) {
  if (notifyCode == kernel::kBnClicked && id >= 120 && id <= 122) {
    // Buttons 120 to 122 give kinds 0 to 2, so 121 stores 1. The click writes to the record at
    // once, and Cancel does not take it back; callers therefore copy the record only after OK.
    ParametryOpcji().ForceKind = id - 120;
    ShowKind();
    return;
  }
  if (notifyCode == kernel::kBnClicked && (id == 130 || id == 131)) {
    ParametryOpcji().GlobalSides = id == 130;
    CheckItem(130, id == 130 ? 1 : 0);
    CheckItem(131, id == 131 ? 1 : 0);
    return;
  }
  TParamPrzem::ItemCommand(id, notifyCode);
}

TParamNap::TParamNap(QWidget* owner, int resource) : TParamPrzem(owner, resource) {
  if (auto* edit = ItemAs<kernel::TEditV>(117)) {
    edit->SetValidator(std::make_unique<kernel::TRangeRealValidator>(0.001, 999));
  }
}

void TParamNap::SetupWindow() {
  TParamPrzem::SetupWindow();
  SetItemText(117, kernel::FormatFloatWidth(7, 3, false, ParametryOpcji().StressLevel));
}

void TParamNap::OkCommand() {
  // The text is parsed only after CloseQuery has accepted the input.
  if (!CloseQuery()) return;
  ParametryOpcji().StressLevel = kernel::ParseFloatText(ItemText(117));
  TParamPrzem::OkCommand();
}

}  // namespace framecalc::results
