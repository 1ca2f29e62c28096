/*
 * Shows the finished check of a column base as a window of texts, with a button leading on to the
 * split dialog. A derived constructor turns the connection's results into a texts object and hands
 * it to the base with a template number. On setup the base writes the texts to the controls and
 * then styles the labels by tag. The split button arrives in ItemCommand and ends in the derived
 * SplitCommand, since the connection's type is known only there.
 */
#include "jointdes/dialog/ui/kinds/base_results_dialogs.h"

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/dialog/end_dialog_rules.h"
#include "jointdes/dialog/ui/kinds/base_split_dialog.h"
#include "jointdes/dialog/ui/kinds/end_dialogs.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;

TBaseResultsDialog::TBaseResultsDialog(QWidget* owner, int resource, dialog::BaseResultTexts texts, bool smallSideLabels)
    : fk::TResDialog(owner, resource), texts_(std::move(texts)), smallSideLabels_(smallSideLabels) {}

void TBaseResultsDialog::SetupWindow() {
  fk::TResDialog::SetupWindow();
  for (const auto& [id, text] : texts_.Texts()) {
    if (Item(id) != nullptr) SetItemText(id, text);
  }
  QFont small = font();
  small.setPixelSize(8);
  for (QObject* child : children()) {
    auto* kit = dynamic_cast<fk::KitControl*>(child);
    if (kit == nullptr) continue;
    const int tag = kit->Tag();
    // Visibility goes by tag over the direct children, so controls sharing a number are switched
    // together; without a value from Visible the control stays as it is.
    if (const std::optional<bool> visible = texts_.Visible(tag)) kit->Widget()->setVisible(*visible);
    auto* label = dynamic_cast<fk::TStaticTextWS*>(child);
    if (label == nullptr) continue;
    if (dialog::BoldResultItem(tag)) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
    if (smallSideLabels_ && dialog::SmallFontResultItem(tag)) label->setFont(small);
    // The colour is judged from the label's own text, so the texts have to be written before this
    // loop runs.
    const dialog::ResultColour colour = dialog::ResultTextColour(tag, label->Text());
    if (colour == dialog::ResultColour::Default) continue;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour == dialog::ResultColour::Blue ? kResultBlue : kResultRed);
    label->setPalette(p);
  }
}

void TBaseResultsDialog::ItemCommand(int id, int notifyCode) {
  if (id == dialog::kItemSplitButton) {
    SplitCommand();
    return;
  }
  fk::TResDialog::ItemCommand(id, notifyCode);
}

TDialogPSWyn::TDialogPSWyn(QWidget* owner, checks::TPolaczPS& connection)
    : TBaseResultsDialog(owner, dialog::kTemplateColumnBaseResults,
                         dialog::ColumnBaseResultTexts(connection, fk::Parametry2D().IloscCyfr), true),
      connection_(connection) {}

void TDialogPSWyn::SplitCommand() {
  TDialogPPS split(this, connection_);
  split.exec();
}

TDialogPSUWyn::TDialogPSUWyn(QWidget* owner, checks::TPolaczPSo& connection)
    : TBaseResultsDialog(owner, dialog::kTemplateColumnBase1985Results,
                         dialog::ColumnBase1985ResultTexts(connection, fk::Parametry2D().IloscCyfr), false),
      connection_(connection) {}

void TDialogPSUWyn::SplitCommand() {
  TDialogPPS split(this, connection_);
  split.exec();
}

}  // namespace jointdes::dialog
