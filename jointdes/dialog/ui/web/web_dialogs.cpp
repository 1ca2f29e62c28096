/*
 * Joins the rules for angle-cleat and stiffener connections to real dialog controls. An input
 * dialog wraps itself in a ResDialogView and gives it to a presenter; commands go to the presenter
 * first and to the base dialog if it declines them. Results dialogs fill their controls once,
 * through a temporary view, and are coloured afterwards from the finished texts. The registration
 * at the end enters both kinds in the main dialog's table, which has to be done before that table
 * is used to open them.
 */
#include "jointdes/dialog/ui/web/web_dialogs.h"

#include <QFont>
#include <QPalette>
#include <QWidget>
#include <string>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/end_connection.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/dialog/ui/kind_dialog_runner.h"
#include "jointdes/dialog/ui/main_dialog.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;

namespace {

// Both input dialogs handle this id themselves, before the presenter or the base class sees it.
constexpr int kItemClose = 2;

// The colour is packed with red in the lowest byte, then green, then blue: 0xC00000 gives
// QColor(0, 0, 192), a blue.
QColor ToQColor(platform::Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

// --- the view over a dialog's controls ---

std::string ResDialogView::Text(int id) const { return dialog_.ItemText(id); }
void ResDialogView::SetText(int id, const std::string& text) { dialog_.SetItemText(id, text); }
// Only the value 1 counts as checked; any other state reads as off.
bool ResDialogView::Checked(int id) const { return dialog_.IsItemChecked(id) == 1; }
void ResDialogView::Check(int id, bool on) { dialog_.CheckItem(id, on ? 1 : 0); }
void ResDialogView::Enable(int id, bool on) { dialog_.EnableItem(id, on); }
void ResDialogView::Show(int id, bool on) {
  dialog_.ShowItem(id, on);
  // Static texts are found by their tag.
  if (dialog_.Item(id) == nullptr) {
    if (QWidget* w = dialog_.FindControlByTag(id)) w->setVisible(on);
  }
}
void ResDialogView::ClearList(int id) { dialog_.ClearItemList(id); }
void ResDialogView::AddToList(int id, const std::string& text, std::intptr_t data) {
  const int index = dialog_.AddItemString(id, text);
  // The data goes to the index the control returned, not to a counted position. A negative index
  // means nothing was added, and the data is dropped.
  if (index >= 0) dialog_.SetItemData(id, index, data);
}
int ResDialogView::Selection(int id) const { return dialog_.ItemSelection(id); }
void ResDialogView::Select(int id, int index) { dialog_.SetItemSelection(id, index); }
std::intptr_t ResDialogView::Data(int id, int index) const { return dialog_.ItemData(id, index); }
// Results dialogs pass no input dialog, so on their view this does nothing.
void ResDialogView::Recalculate() {
  if (input_ != nullptr) input_->Recalculate();
}
void ResDialogView::PostDataChanged() {
  // The main dialog tells framecalc (message 1127).
  if (auto* owner = dynamic_cast<ConnectionDialog*>(dialog_.parentWidget())) owner->PostDataChanged();
}

// Must run after the texts are filled in, since the colour is judged from the text. The search
// takes in nested children too, and widgets that aren't kit controls are passed over. Bold depends
// on the tag alone; the palette changes only when ResultColour reports a colour.
void ColourResults(fk::TResDialog& dialog) {
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    auto* kit = dynamic_cast<fk::KitControl*>(w);
    if (kit == nullptr) continue;
    const int tag = kit->Tag();
    if (tag > 400 && tag < 500) {
      QFont font = w->font();
      font.setBold(true);
      w->setFont(font);
    }
    platform::Color colour = 0;
    if (dialog::ResultColour(tag, kit->Text(), colour)) {
      QPalette palette = w->palette();
      palette.setColor(QPalette::WindowText, ToQColor(colour));
      w->setPalette(palette);
    }
  }
}

// --- the input dialogs ---

TDialogNKat::TDialogNKat(QWidget* owner, checks::TPolaczNKat& connection, KindContext& context)
    : TDialogDane(owner, dialog::kTemplateCleatInput, connection, context),
      view_(*this, this),
      presenter_(view_, connection) {}

// Members are destroyed in reverse order, so the presenter goes before the view it was built on.
TDialogNKat::~TDialogNKat() = default;

void TDialogNKat::SetupWindow() {
  // The base sets up the window first, so the presenter finds the controls and the status panel in
  // place.
  TDialogDane::SetupWindow();
  presenter_.Setup();
}

void TDialogNKat::ItemCommand(int id, int notifyCode) {
  if (id == kItemClose) {
    // The presenter closes first, while the controls can still be read and the connection can take
    // its final values; then the dialog is cancelled. The return keeps the base class from
    // handling the same command again.
    presenter_.Close();
    CancelCommand();
    return;
  }
  if (!presenter_.Command(id, notifyCode)) TDialogDane::ItemCommand(id, notifyCode);
}

TDialogNZeb::TDialogNZeb(QWidget* owner, checks::TPolaczNZeb& connection, KindContext& context)
    : TDialogDane(owner, dialog::kTemplateStiffenerInput, connection, context),
      view_(*this, this),
      presenter_(view_, connection) {}

TDialogNZeb::~TDialogNZeb() = default;

void TDialogNZeb::SetupWindow() {
  TDialogDane::SetupWindow();
  presenter_.Setup();
}

// Same order as in the cleat dialog: the presenter's Close before CancelCommand, and the base
// class for what the presenter doesn't take.
void TDialogNZeb::ItemCommand(int id, int notifyCode) {
  if (id == kItemClose) {
    presenter_.Close();
    CancelCommand();
    return;
  }
  if (!presenter_.Command(id, notifyCode)) TDialogDane::ItemCommand(id, notifyCode);
}

// --- the results dialogs ---

TDialogNKatWyn::TDialogNKatWyn(QWidget* owner, const checks::TPolaczNKat& connection)
    : fk::TResDialog(owner, dialog::kTemplateCleatResults + connection.CleatsWelded), connection_(connection) {}

// The constructor has already picked the template by adding CleatsWelded to the bolted one's
// number: 0 gives 10310 and 1 gives 10311. The field must therefore be 0 or 1.
void TDialogNKatWyn::SetupWindow() {
  fk::TResDialog::SetupWindow();
  ResDialogView view(*this, nullptr);
  dialog::FillNKatResults(view, connection_, fk::Parametry2D().IloscCyfr);
  ColourResults(*this);
}

TDialogNZebWyn::TDialogNZebWyn(QWidget* owner, const checks::TPolaczNZeb& connection)
    : fk::TResDialog(owner, dialog::kTemplateStiffenerResults), connection_(connection) {}

void TDialogNZebWyn::SetupWindow() {
  fk::TResDialog::SetupWindow();
  ResDialogView view(*this, nullptr);
  dialog::FillNZebResults(view, connection_, fk::Parametry2D().IloscCyfr);
  ColourResults(*this);
}

// For each kind, Items receives the pair of functions that prepare and run its items in the main
// dialog, and RegisterKindDialogs the input and results dialogs. The connection type must be the
// same in both calls for a kind.
void RegisterWebConnectionDialogs(KindDialogTable& table) {
  table.Items[checks::kKindAngleCleat] = KindItemsOf<checks::TPolaczNKat>(PrepareAngleCleatItems, AngleCleatItemCommand);
  table.Items[checks::kKindStiffener] = KindItemsOf<checks::TPolaczNZeb>(PrepareStiffenerItems, RunKindDialogItems);
  RegisterKindDialogs(table, checks::kKindAngleCleat,
                      KindDialogPair<checks::TPolaczNKat, TDialogNKat, TDialogNKatWyn>());
  RegisterKindDialogs(table, checks::kKindStiffener,
                      KindDialogPair<checks::TPolaczNZeb, TDialogNZeb, TDialogNZebWyn>());
}

}  // namespace jointdes::dialog
