/*
 * Builds a dialog and its controls from a dialog template in the program's resources and runs it
 * on window-message commands. The constructor loads the template and creates the controls, which
 * the item methods then find by tag among the dialog's direct children. Buttons, Enter, Escape and
 * Alt keys end up as command messages; these are turned into one message per control, offered to
 * the registered handlers first, and fall back to OK for id 1 and Cancel for id 2. Closing with a
 * result other than cancel or none first has the focused edit check its text.
 */
#include "framecalc/kernel/ui/res_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/ui/dialog_font_qt.h"
#include "framecalc/kernel/ui/kit_buttons.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/kernel/ui/left_alt.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

bool themesActive = true;

// Eats the key press that follows a shortcut-override the dialog took, so
// that the focused control does not type the letter.
class SwallowAltKeyPress final : public QObject {
 public:
  // Installed on the application, so it sees the key press before the focused control does. As a
  // child of the dialog it is deleted with it if no key press ever follows.
  SwallowAltKeyPress(int key, QObject* parent) : QObject(parent), key_(key) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (done_ || event->type() != QEvent::KeyPress) return false;
    // One key press uses the filter up, whether or not its key matches; a different key passes
    // through. Deletion is deferred because the object is still running its own filter.
    done_ = true;
    qApp->removeEventFilter(this);
    deleteLater();
    return static_cast<QKeyEvent*>(event)->key() == key_;
  }

 private:
  int key_;
  bool done_ = false;
};

// The character of an Alt key: the key's character, upper case for letters.
char32_t AltKeyChar(const QKeyEvent& event) {
  const int key = event.key();
  // Qt codes for printable keys lie above the space and below 0x01000000, where special keys such
  // as F1 begin. The A key is 0x41 with or without Shift, which is why letters come out in upper
  // case.
  if (key > 0x20 && key < 0x01000000) return static_cast<char32_t>(key);
  return 0;
}

bool IsAltCharacter(const QKeyEvent& event) {
  // Shift and the keypad flag are ignored, but Ctrl together with Alt does not qualify, so such
  // combinations go on to the normal key handling.
  const Qt::KeyboardModifiers mods = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  return mods == Qt::AltModifier && AltKeyChar(event) != 0;
}

}  // namespace

bool VisualThemesActive() { return themesActive; }
void SetVisualThemesActive(bool active) { themesActive = active; }

// Throws ResourceNotFoundError when the template does not exist. With freeOnClose the dialog
// deletes itself on closing, so it must then be created with new and not used after it closes.
TResDialog::TResDialog(QWidget* owner, platform::ResourceName resName, bool freeOnClose)
    : WithWindowMessages<QDialog>(owner), resName_(std::move(resName)), freeOnClose_(freeOnClose) {
  setObjectName(platform::ToQString(resName_.IsNumber() ? "D_" + resName_.ToString() : resName_.ToString()));
  setAttribute(Qt::WA_DeleteOnClose, freeOnClose_);
  const platform::DialogTemplate* dialog = platform::ResourceSet::Program().Dialog(resName_);
  if (!dialog) throw ResourceNotFoundError("Resource " + resName_.ToString() + " not found");
  Build(*dialog);
  InstallLeftAltTracker();
}

TResDialog::~TResDialog() = default;

int TResDialog::DialogUnits(int n) const { return DialogUnitsToPixels(n, pixelsPerInch_, fontSize_); }

void TResDialog::Build(const platform::DialogTemplate& dialog) {
  // Resolution and font size come first: DialogUnits and the item rectangles below are computed
  // from them.
  pixelsPerInch_ = FormPixelsPerInch(parentWidget());
  fontSize_ = DialogFontSize();
  setFont(DialogQFont());
  const std::string caption = TemplateText(dialog.Caption);
  setWindowTitle(platform::ToQString(caption));
  std::string faceName;
  if (dialog.HasFont()) {
    faceName = dialog.FontFace;
  } else if (dialog.Menu) {
    faceName = dialog.Menu->ToString();
  }
  // Creation order matters later: searches by id, the default button and the first focus all walk
  // the children in this order.
  for (const platform::DialogItem& item : dialog.Items) CreateItem(item, faceName);

  setFixedSize(DialogUnits(dialog.Cx), DialogUnits(dialog.Cy));
  // Without a caption the dialog goes to the template's own position; with one it is centred on
  // the parent's screen, or the primary screen if there is no parent. A 400-pixel-wide dialog in
  // an area 1920 wide starting at 0 gets left = (1920 - 400) / 2 = 760.
  if (caption.empty()) {
    move(DialogUnits(dialog.X), DialogUnits(dialog.Y));
  } else if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  // Looks at the first child widget and no further; if that one cannot take the focus, none is
  // chosen here. The test uses isHidden() because isVisible() is false for every child until the
  // dialog is shown.
  for (QObject* child : children()) {
    if (auto* first = qobject_cast<QWidget*>(child)) {
      const bool takesFocus = first->focusProxy() || first->focusPolicy() != Qt::NoFocus;
      if (!first->isHidden() && first->isEnabled() && takesFocus) activeControl_ = first;
      break;
    }
  }
  helpContext_ = resName_.IsNumber() ? resName_.Number() : 0;
}

// Turns one template item into a control: PlanKitItem decides the kind and properties, the switch
// creates the widget and adjusts its rectangle, and the common part below applies the rest. An
// item planned as None creates nothing.
void TResDialog::CreateItem(const platform::DialogItem& item, const std::string& faceName) {
  const KitItemPlan plan = PlanKitItem(item, faceName, VisualThemesActive());
  PixelRect rect = ItemRectPixels(item, plan, pixelsPerInch_, fontSize_);
  QWidget* widget = nullptr;
  KitControl* kit = nullptr;
  // Keeps the new control under both of its bases, for the common code after the switch: QWidget
  // for geometry and focus, KitControl for tag, hint and text.
  auto make = [&](auto* control) {
    widget = control;
    kit = control;
    return control;
  };
  switch (plan.Kind) {
    case KitControlKind::None:
      return;
    case KitControlKind::StaticText: {
      auto* s = make(new TStaticTextWS(this));
      s->SetAlignment(plan.Alignment);
      s->SetBorder(plan.Border);
      break;
    }
    case KitControlKind::Edit: {
      auto* e = make(new TEditV(this));
      e->SetMultiLine((plan.ExtraStyle & kEsMultiLine) != 0);
      break;
    }
    case KitControlKind::ComboBox: {
      auto* c = make(new TComboBoxWS(this));
      // The height a template gives a combo box includes its dropped-down list, so the closed box
      // takes its own preferred height instead.
      rect.Height = c->sizeHint().height();
      break;
    }
    case KitControlKind::ListBox:
      make(new TListBoxWS(this))->SetMultiSelect(plan.MultiSelect);
      break;
    case KitControlKind::GroupBox:
      make(new TGroupBox(this));
      break;
    case KitControlKind::Bevel: {
      // This item becomes two widgets. The frame is fully set up here and created first, so the
      // caption is stacked above it; only the caption goes through the common code below.
      auto* bevel = new TBevel(this);
      bevel->setObjectName(platform::ToQString(plan.BevelName));
      bevel->SetTag(plan.Tag);
      bevel->SetFrame(BevelIsFrame(item));
      const PixelRect b = BevelRectPixels(item, pixelsPerInch_, fontSize_);
      bevel->setGeometry(b.Left, b.Top, b.Width, b.Height);
      auto* caption = make(new TStaticTextWS(this));
      caption->setAutoFillBackground(false);
      rect = BevelCaptionOrigin(item, pixelsPerInch_, fontSize_);
      break;
    }
    case KitControlKind::Panel:
      make(new TPanelWS(this));
      break;
    case KitControlKind::RadioButton:
      make(new TRadioButtonWS(this));
      break;
    case KitControlKind::CheckBox:
      make(new TCheckBoxWS(this));
      break;
    case KitControlKind::Button: {
      auto* b = make(new TButtonWS(this));
      b->SetDefault(plan.Default);
      b->SetCancel(plan.Cancel);
      break;
    }
    case KitControlKind::BitButton: {
      auto* b = make(new TBitBtn(this));
      b->setDefault(plan.Default);
      if (plan.Bitmap) b->SetPicture(platform::LoadResourceBitmap(plan.Bitmap));
      break;
    }
    case KitControlKind::Image: {
      auto* image = make(new TImage(this));
      if (item.Id > 0) {
        // Counts up to the first name no direct child has: of two images with the same id, the
        // first gets k = 0 and the second k = 1. A name in the plan replaces this one further
        // down.
        int k = 0;
        while (findChild<QObject*>(platform::ToQString(ImageName(item.Id, k)), Qt::FindDirectChildrenOnly)) ++k;
        image->setObjectName(platform::ToQString(ImageName(item.Id, k)));
      }
      image->SetPicture(platform::LoadResourceBitmap(plan.Bitmap));
      rect = EnlargedImageRect(rect);
      break;
    }
  }
  kit->SetTag(plan.Tag);
  kit->SetExtraStyle(plan.ExtraStyle);
  kit->SetHint(plan.Hint);
  kit->SetText(plan.Text);
  if (!plan.Name.empty()) widget->setObjectName(platform::ToQString(plan.Name));
  // Edits keep the focus policy they were created with; for other kinds the plan's tab stop
  // decides between full focus and none.
  if (plan.Kind != KitControlKind::Edit) widget->setFocusPolicy(plan.TabStop ? Qt::StrongFocus : Qt::NoFocus);
  if (plan.Kind == KitControlKind::Bevel) {
    // The cast holds because the bevel case stored its TStaticTextWS caption in widget. The
    // caption sizes itself to its text, so only the rectangle's origin is used.
    static_cast<TStaticTextWS*>(widget)->FitToText();
    widget->move(rect.Left, rect.Top);
  } else {
    widget->setGeometry(rect.Left, rect.Top, rect.Width, rect.Height);
  }
  // An explicit hide() makes the control stay hidden when the dialog itself is shown.
  if (!plan.Visible) widget->hide();
}

// ---- Items ----

KitControl* TResDialog::KitItem(int id) const {
  // Ids of zero or below are never found here, so controls with such tags cannot be reached by id.
  // For a duplicate id the first control created wins, and bevels and images are passed over.
  if (id <= 0) return nullptr;
  for (QObject* child : children()) {
    auto* kit = dynamic_cast<KitControl*>(child);
    if (kit && kit->Tag() == id && kit->Kind() != KitControlKind::Bevel && kit->Kind() != KitControlKind::Image) {
      return kit;
    }
  }
  return nullptr;
}

QWidget* TResDialog::Item(int id) const {
  KitControl* kit = KitItem(id);
  return kit ? kit->Widget() : nullptr;
}

// Wider than KitItem: any tag value is accepted, and bevels and images count too.
QWidget* TResDialog::FindControlByTag(int tag) const {
  for (QObject* child : children()) {
    if (auto* kit = dynamic_cast<KitControl*>(child); kit && kit->Tag() == tag) return kit->Widget();
  }
  return nullptr;
}

std::string TResDialog::ItemText(int id) const {
  const KitControl* kit = KitItem(id);
  return kit ? kit->Text() : std::string();
}

void TResDialog::SetItemText(int id, std::string_view text) {
  KitControl* kit = KitItem(id);
  if (!kit) {
    // Fallback for what KitItem leaves out: ids of zero or below, bevels and images. The loop does
    // not stop at a match, so the last control with that tag gets the text.
    for (QObject* child : children()) {
      if (auto* k = dynamic_cast<KitControl*>(child); k && k->Tag() == id) kit = k;
    }
  }
  // A dialog shows values; "-0,00" would show a sign of nothing.
  if (kit) kit->SetText(WithoutNegativeZeros(text));
}

double TResDialog::ItemNumber(int id) const { return TextToFloat(ItemText(id)); }

void TResDialog::SetItemNumber(int id, double value, int width, int decimals) {
  // An edit that has its own validator is not marked as holding a number.
  if (auto* edit = ItemAs<TEditV>(id); edit && !edit->Validator()) edit->SetHoldsNumber(true);
  SetItemText(id, FloatToText(width, decimals, value));
}

int TResDialog::IsItemChecked(int id) const {
  if (auto* check = ItemAs<TCheckBoxWS>(id)) return check->State();
  if (auto* radio = ItemAs<TRadioButtonWS>(id)) return radio->isChecked() ? 1 : 0;
  return 0;
}

// A check box receives the state as given, while a radio button only distinguishes zero from
// non-zero.
void TResDialog::CheckItem(int id, int state) {
  if (auto* check = ItemAs<TCheckBoxWS>(id)) check->SetState(state);
  if (auto* radio = ItemAs<TRadioButtonWS>(id)) radio->SetChecked(state != 0);
}

void TResDialog::ClearItemList(int id) {
  if (auto* list = ItemAs<TListBoxWS>(id)) list->ClearStrings();
  if (auto* combo = ItemAs<TComboBoxWS>(id)) combo->clear();
}

// Gives -1 when the id belongs to neither a list box nor a combo box.
int TResDialog::AddItemString(int id, std::string_view text) {
  if (auto* list = ItemAs<TListBoxWS>(id)) return list->AddString(WithoutNegativeZeros(text));
  if (auto* combo = ItemAs<TComboBoxWS>(id)) return combo->AddString(WithoutNegativeZeros(text));
  return -1;
}

std::vector<std::string> TResDialog::ItemStrings(int id) const {
  if (auto* list = ItemAs<TListBoxWS>(id)) return list->Strings();
  if (auto* combo = ItemAs<TComboBoxWS>(id)) return combo->Strings();
  return {};
}

int TResDialog::ItemCount(int id) const {
  if (auto* list = ItemAs<TListBoxWS>(id)) return list->count();
  if (auto* combo = ItemAs<TComboBoxWS>(id)) return combo->count();
  return 0;
}

int TResDialog::ItemSelection(int id) const {
  if (auto* list = ItemAs<TListBoxWS>(id)) return list->Selection();
  if (auto* combo = ItemAs<TComboBoxWS>(id)) return combo->currentIndex();
  return -1;
}

void TResDialog::SetItemSelection(int id, int index) {
  if (auto* list = ItemAs<TListBoxWS>(id)) list->SetSelection(index);
  // An index out of range clears the combo's selection: with 3 entries, index 3 becomes -1.
  if (auto* combo = ItemAs<TComboBoxWS>(id)) combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

std::vector<int> TResDialog::ItemSelections(int id) const {
  if (auto* list = ItemAs<TListBoxWS>(id)) return list->Selections();
  if (auto* combo = ItemAs<TComboBoxWS>(id); combo && combo->currentIndex() >= 0) return {combo->currentIndex()};
  return {};
}

void TResDialog::SetItemSelected(int id, int index, bool selected) {
  if (auto* list = ItemAs<TListBoxWS>(id)) list->SetSelected(index, selected);
}

std::intptr_t TResDialog::ItemData(int id, int index) const {
  if (auto* list = ItemAs<TListBoxWS>(id)) return list->Data(index);
  if (auto* combo = ItemAs<TComboBoxWS>(id)) return combo->Data(index);
  return -1;
}

void TResDialog::SetItemData(int id, int index, std::intptr_t data) {
  if (auto* list = ItemAs<TListBoxWS>(id)) list->SetData(index, data);
  if (auto* combo = ItemAs<TComboBoxWS>(id)) combo->SetData(index, data);
}

void TResDialog::SetItemTabStops(int id, std::vector<int> dialogUnits) {
  if (auto* list = ItemAs<TListBoxWS>(id)) list->SetTabStops(std::move(dialogUnits));
}

void TResDialog::EnableItem(int id, bool enable) {
  if (QWidget* item = Item(id)) {
    item->setEnabled(enable);
    item->update();
  }
}

void TResDialog::ShowItem(int id, bool show) {
  if (QWidget* item = Item(id)) item->setVisible(show);
}

void TResDialog::FocusItem(int id) {
  if (QWidget* item = Item(id)) item->setFocus(Qt::OtherFocusReason);
}

void TResDialog::SelectItemText(int id) {
  if (auto* edit = ItemAs<TEditV>(id)) edit->SetSelection(0, -1);
}

// Uses the item as a placeholder: it is hidden and the window takes over its rectangle in dialog
// coordinates. Reparenting hides a widget, hence the show() at the end, and makes the dialog the
// window's owner, which deletes it.
void TResDialog::PlaceWindowAtItem(QWidget* window, int id) {
  QWidget* item = Item(id);
  if (!window || !item) return;
  item->hide();
  const QPoint topLeft = item->mapTo(this, QPoint(0, 0));
  if (window->parentWidget() != this) window->setParent(this);
  window->setGeometry(QRect(topLeft, item->size()));
  window->show();
  window->update();
}

// ---- Commands ----

void TResDialog::OnItem(int id, std::function<void(int notifyCode)> handler) {
  // The handler receives just the notification code, unpacked from wParam.
  MessageHandlers().On(platform::ControlMessage(id),
                       [h = std::move(handler)](std::intptr_t wParam, std::intptr_t) { h(CommandCode(wParam)); });
}

void TResDialog::ItemCommand(int id, int notifyCode) {
  HandleWindowMessage(platform::ControlMessage(id), CommandWParam(id, notifyCode), 0);
}

std::optional<std::intptr_t> TResDialog::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) {
  // A command is sent round again as the message of its control, so both routes meet in the code
  // below. It counts as handled even if nothing reacted to it.
  if (message == kWmCommand) {
    ItemCommand(CommandId(wParam), CommandCode(wParam));
    return 0;
  }
  // A result from the receiver ends the matter, so the built-in OK and Cancel run only for
  // messages it left unanswered.
  if (const auto result = WindowMessageReceiver::HandleWindowMessage(message, wParam, lParam)) return result;
  if (message == platform::ControlMessage(1)) {
    OkCommand();
    return 0;
  }
  if (message == platform::ControlMessage(2)) {
    CancelCommand();
    return 0;
  }
  return std::nullopt;
}

void TResDialog::OkCommand() {
  if (CanClose()) EndModal(kMrOk);
}

void TResDialog::CancelCommand() {
  // A dialog with no item 2, or with that item disabled, cannot be cancelled by this command.
  const QWidget* cancel = Item(2);
  if (cancel && cancel->isEnabled()) EndModal(kMrCancel);
}

bool TResDialog::CloseQuery() {
  // Enter and OK refuse a text as leaving the box does: with the message.
  auto* edit = dynamic_cast<TEditV*>(KitControlOf(focusWidget()));
  return edit == nullptr || edit->CheckText();
}

void TResDialog::done(int result) {
  // Cancel and none skip the check; any other result leaves the dialog open when CloseQuery
  // refuses.
  if (result != kMrCancel && result != kMrNone && !CloseQuery()) return;
  QDialog::done(result);
}

// QDialog also comes here when its window is closed from the title bar, so that counts as cancel
// and is not held up by an invalid text.
void TResDialog::reject() { done(kMrCancel); }

// ---- Showing and keys ----

void TResDialog::showEvent(QShowEvent* event) {
  // Runs once, on the first show requested by the program; shows caused by the window system, such
  // as restoring a minimised window, are skipped. The focus is set before SetupWindow so that
  // SetupWindow can still move it.
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    for (QObject* child : children()) {
      auto* edit = dynamic_cast<TEditV*>(child);
      if (edit && edit->Hint().find("ES_MULTILINE") != std::string::npos) edit->SetMultiLine(true);
    }
    if (activeControl_) activeControl_->setFocus(Qt::OtherFocusReason);
    SetupWindow();
  }
  QDialog::showEvent(event);
}

TButtonWS* TResDialog::FirstDefaultButton() const {
  for (QObject* child : children()) {
    if (auto* button = dynamic_cast<TButtonWS*>(child); button && button->Default()) return button;
  }
  return nullptr;
}

void TResDialog::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
    auto* edit = dynamic_cast<TEditV*>(KitControlOf(focusWidget()));
    // An edit that wants Return keeps the dialog from pressing its default button. Either way the
    // method returns here, so QDialog's own Enter handling never runs.
    if (!(edit && edit->WantsReturn())) {
      if (TButtonWS* button = FirstDefaultButton()) {
        platform::SendWindowMessage(this, kWmCommand, CommandWParam(button->Tag(), kBnClicked), 0);
      }
    }
    return;
  }
  if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
    // Escape acts as a click on item 2. If that is absent or disabled the key is dropped, and
    // QDialog does not get to reject on it.
    const QWidget* cancel = Item(2);
    if (cancel && cancel->isEnabled()) platform::PostWindowMessage(this, kWmCommand, CommandWParam(2, kBnClicked), 0);
    return;
  }
  if (IsAltCharacter(*event) && HandleAltKey(AltKeyChar(*event))) return;
  QDialog::keyPressEvent(event);
}

bool TResDialog::event(QEvent* event) {
  // Qt sends this event before the key press, and passes it up from the focused control if that
  // ignores it. Accepting it stops shortcut matching but the key press still follows, so a filter
  // is set to catch it.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsAltCharacter(*key) && HandleAltKey(AltKeyChar(*key))) {
      event->accept();
      new SwallowAltKeyPress(key->key(), this);
      return true;
    }
  }
  return WithWindowMessages<QDialog>::event(event);
}

bool TResDialog::HandleAltKey(char32_t key) {
  // Right Alt is left alone because on many keyboards it types characters. The state comes from
  // the tracker installed in the constructor.
  if (!IsLeftAltDown()) return false;
  return ActOnAltKey(key);
}

bool TResDialog::ActOnAltKey(char32_t key) {
  // The two vectors run in parallel, so the index in the chosen target also finds its widget.
  // Children that are windows of their own are left out of both, and widgets that are not kit
  // controls enter with kind None and no text.
  std::vector<QWidget*> widgets;
  std::vector<AltKeyControl> controls;
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    const KitControl* kit = dynamic_cast<const KitControl*>(widget);
    widgets.push_back(widget);
    controls.push_back({kit ? kit->Kind() : KitControlKind::None, kit ? kit->Text() : std::string(),
                        !widget->isHidden(), widget->isEnabled()});
  }
  const AltKeyTarget target = ChooseAltKeyTarget(controls, key);
  QWidget* widget = target.Handled() ? widgets[target.Index] : nullptr;
  switch (target.Action) {
    case AltKeyAction::None:
      // None means the key was not taken and goes on to normal handling; Nothing, below, means it
      // was taken without any effect.
      return false;
    case AltKeyAction::Command:
      platform::PostWindowMessage(this, kWmCommand, CommandWParam(dynamic_cast<KitControl*>(widget)->Tag(), kBnClicked),
                                  0);
      break;
    case AltKeyAction::ToggleAndCommand: {
      auto* check = dynamic_cast<TCheckBoxWS*>(widget);
      // Toggled before the command is posted, so a handler that reads the box sees its new state.
      check->Toggle();
      platform::PostWindowMessage(this, kWmCommand, CommandWParam(check->Tag(), kBnClicked), 0);
      break;
    }
    case AltKeyAction::Focus:
      widget->setFocus(Qt::ShortcutFocusReason);
      break;
    case AltKeyAction::Nothing:
      break;
  }
  return true;
}

}  // namespace framecalc::kernel
