/*
 * Implements the dialog kit's controls on top of Qt widgets: edit boxes, buttons, lists, combo
 * boxes, statics, panels, group boxes, bevels and images. User actions come in as Qt signals or
 * events and leave through KitControl::Notify as WM_COMMAND messages to the parent window. An edit
 * box wraps an inner line or memo that reports keys and focus changes back to it, and there the
 * validator accepts, rewrites or refuses the text. Captions with symbol characters are split into
 * runs, and one layout routine both measures and draws them.
 */
#include "framecalc/kernel/ui/kit_controls.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <cmath>
#include <utility>

#include "framecalc/kernel/float_text.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/window_messages.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

// A press of the left or right button goes to the parent as well, at the
// point in the parent's coordinates.
void PassPressToParent(QWidget* self, QMouseEvent* event) {
  QWidget* parent = self->parentWidget();
  if (!parent || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
  const QPointF point = self->mapToParent(event->position());
  // The event is rebuilt because its local position has to be in the parent's coordinates; the
  // scene and global positions stay as they are. The copy may live on the stack, since sendEvent
  // returns after delivery.
  QMouseEvent copy(event->type(), point, event->scenePosition(), event->globalPosition(), event->button(),
                   event->buttons(), event->modifiers());
  QCoreApplication::sendEvent(parent, &copy);
}

// The fonts of the symbol characters, from the static's font.
struct SymbolFonts {
  QFont plain;
  QFont greek;
  QFont small;

  explicit SymbolFonts(const QFont& font) : plain(font), greek(platform::QtFontFamily("Symbol")), small(font) {
    // Sizes follow the pixel height of the font really in use: for a height of 16 the Greek font
    // gets 18 and the small one 12. The lower bound of 1 is there because Qt refuses a pixel size
    // of zero.
    const int height = QFontInfo(font).pixelSize();
    greek.setPixelSize(height + 2);
    greek.setBold(font.bold());
    small.setPixelSize(std::max(1, MulDiv(height, 3, 4)));
  }

  const QFont& Of(SymbolSet set) const {
    switch (set) {
      case SymbolSet::None: return plain;
      case SymbolSet::Greek: return greek;
      // Index and exponent share the small font; LayOutSymbolRuns tells them apart by lowering the
      // index, while the exponent stays at the top of the line.
      case SymbolSet::Index:
      case SymbolSet::Exponent: return small;
    }
    return plain;
  }
};

QString RunText(const SymbolTextRun& run) {
  // A plain run carries its whole text, a symbol run just one character, given by its code.
  if (run.Set == SymbolSet::None) return platform::ToQString(run.Text);
  const char32_t glyph = SymbolGlyph(run.Code);
  return QString::fromUcs4(&glyph, 1);
}

// Draws (with a painter) or only measures the runs from x; returns the end.
int LayOutSymbolRuns(QPainter* painter, const std::vector<SymbolTextRun>& runs, const SymbolFonts& fonts, int x,
                     int top, int lineHeight) {
  // Measuring and drawing go through the same steps, so a width measured without a painter is the
  // width the drawing takes. Every change of x must therefore stay outside the painter conditions.
  const QFontMetrics plain(fonts.plain);
  for (const SymbolTextRun& run : runs) {
    const QFont& font = fonts.Of(run.Set);
    const QFontMetrics fm(font);
    const QString text = RunText(run);
    int y = top;
    if (run.Set == SymbolSet::Greek) y -= 2;
    if (run.Set == SymbolSet::Index) {
      x += 1;
      // Lowers the index so that its bottom meets the bottom of the line: with a line of 16 and a
      // small font 12 high it moves down by 4.
      y += lineHeight - fm.height();
    }
    const int width = fm.horizontalAdvance(text);
    if (painter) {
      painter->setFont(font);
      painter->drawText(QPoint(x, y + fm.ascent()), text);
      if (run.Code == 188) painter->drawLine(x, top + 1, x + width, top + 1);
    }
    x += width;
    if (run.Code == 160) {
      if (painter) {
        painter->setFont(fonts.plain);
        painter->drawText(QPoint(x, top + plain.ascent()), QStringLiteral("f"));
      }
      // The added letter counts towards the width when only measuring too, or right-aligned and
      // centred texts would be misplaced.
      x += plain.horizontalAdvance(QStringLiteral("f"));
    }
  }
  return x;
}

Qt::Alignment QtAlignment(KitAlignment alignment) {
  switch (alignment) {
    case KitAlignment::Left: return Qt::AlignLeft;
    case KitAlignment::Center: return Qt::AlignHCenter;
    case KitAlignment::Right: return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

// The inner line of a TEditV.
class EditLine final : public QLineEdit {
 public:
  // The box can lose the focus while its TEditV is being destroyed; the
  // TEditV detaches it first so that nothing reports to a half-gone owner.
  void Detach() { owner_ = nullptr; }
  explicit EditLine(TEditV* owner) : QLineEdit(owner), owner_(owner) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!owner_) return QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape) {
      // An ignored key event goes on to the parent widget, which is how Escape gets out of the
      // box.
      event->ignore();
      return;
    }
    // Backspace carries a control character as its text and so counts as a character here. Delete
    // carries one as well and is left out by name, so deleting with it is not checked until the
    // focus leaves.
    const bool character = !event->text().isEmpty() && event->key() != Qt::Key_Delete;
    // The state has to be read before the base class applies the key, since AfterCharacter
    // restores it when the new text is refused.
    const TEditV::KeyState before = owner_->CurrentKeyState();
    QLineEdit::keyPressEvent(event);
    if (character) owner_->AfterCharacter(before);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (owner_) owner_->FocusEntered(event->reason());
  }
  void focusOutEvent(QFocusEvent* event) override {
    // On false the check has already asked for the focus back, so the base class is not told of
    // the loss.
    if (!owner_ || owner_->FocusLeaving(event->reason())) QLineEdit::focusOutEvent(event);
  }

 private:
  TEditV* owner_;
};

// The inner box of a multi-line TEditV. Enter goes to the dialog unless the
// edit wants it.
class EditMemo final : public QPlainTextEdit {
 public:
  // The box can lose the focus while its TEditV is being destroyed; the
  // TEditV detaches it first so that nothing reports to a half-gone owner.
  void Detach() { owner_ = nullptr; }
  explicit EditMemo(TEditV* owner) : QPlainTextEdit(owner), owner_(owner) {
    // Tab moves to the next control instead of being typed into the text.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!owner_) return QPlainTextEdit::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Both keys are passed up by ignoring them, before the box can change its text.
    if (event->key() == Qt::Key_Escape || (enter && !owner_->WantsReturn())) {
      event->ignore();
      return;
    }
    const bool character = !event->text().isEmpty() && event->key() != Qt::Key_Delete;
    const TEditV::KeyState before = owner_->CurrentKeyState();
    QPlainTextEdit::keyPressEvent(event);
    if (character) owner_->AfterCharacter(before);
  }
  void focusInEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusInEvent(event);
    if (owner_) owner_->FocusEntered(event->reason());
  }
  void focusOutEvent(QFocusEvent* event) override {
    if (!owner_ || owner_->FocusLeaving(event->reason())) QPlainTextEdit::focusOutEvent(event);
  }

 private:
  TEditV* owner_;
};

// Lines with tabs in columns at the list's tab stops.
class TabStopDelegate final : public QStyledItemDelegate {
 public:
  explicit TabStopDelegate(TListBoxWS* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Without the tab-stop style, or without a tab in the line, the standard painting is enough.
    if (!(list_->ExtraStyle() & kLbsUseTabStops) || !opt.text.contains('\t')) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const QStringList parts = opt.text.split('\t');
    // With the text emptied, the style paints just the item's background and selection; the
    // columns are drawn over them below.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : list_->style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    // More stops are asked for than there are parts, because a wide part can run past several of
    // them.
    const std::vector<int> stops = list_->TabStopPixels(static_cast<int>(parts.size()) * 2 + 8);
    const QFontMetrics fm(opt.font);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                      opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    int x = 0;
    std::size_t stop = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      painter->drawText(QRect(textRect.left() + x, textRect.top(), textRect.width() - x, textRect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
      // Moves to the first stop beyond the end of the part. With stops at 40 and 80, a part ending
      // at 50 puts the next one at 80, and so does a part ending exactly at 40. Once the stops run
      // out, one space separates the parts.
      x += fm.horizontalAdvance(parts[i]);
      while (stop < stops.size() && stops[stop] <= x) ++stop;
      x = stop < stops.size() ? stops[stop] : x + fm.horizontalAdvance(' ');
    }
    painter->restore();
  }

 private:
  TListBoxWS* list_;
};

}  // namespace

// ---- KitControl ----

QWidget* KitControl::Widget() { return dynamic_cast<QWidget*>(this); }
// KitControl and QWidget are unrelated bases of the same object, so the cast has to be dynamic; it
// gives null for an object that is no widget.
const QWidget* KitControl::Widget() const { return dynamic_cast<const QWidget*>(this); }

void KitControl::Notify(int code) {
  QWidget* self = Widget();
  // The tag starts at 0, so a control stays silent until it is given a positive id. For id 113 and
  // kEnChange the WParam is 0x03000071.
  if (tag_ <= 0 || !self) return;
  platform::SendWindowMessage(self->parentWidget(), kWmCommand, CommandWParam(tag_, code), 0);
}

KitControl* KitControlOf(QObject* object) {
  if (auto* kit = dynamic_cast<KitControl*>(object)) return kit;
  // The inner widgets of an edit box.
  if (object && (dynamic_cast<EditLine*>(object) || dynamic_cast<EditMemo*>(object))) {
    // The inner boxes are created as children of their TEditV, so the parent is the kit control. A
    // null object passes both casts as null and gives nullptr.
    return dynamic_cast<KitControl*>(object->parent());
  }
  return nullptr;
}

// ---- Symbol text ----

QSize SymbolTextSize(std::string_view text, const QFont& font) {
  const SymbolFonts fonts(font);
  const int lineHeight = QFontMetrics(font).height();
  return {LayOutSymbolRuns(nullptr, SplitSymbolText(text), fonts, 0, 0, lineHeight), lineHeight};
}

void PaintSymbolText(QPainter& painter, const QRect& client, std::string_view text, const QFont& font,
                     KitAlignment alignment, const QColor& color) {
  const SymbolFonts fonts(font);
  const std::vector<SymbolTextRun> runs = SplitSymbolText(text);
  const int lineHeight = QFontMetrics(font).height();
  // The width must be known before the start can be placed, so the runs are laid out twice, first
  // without a painter.
  const int width = LayOutSymbolRuns(nullptr, runs, fonts, 0, 0, lineHeight);
  int x = client.left();
  // QRect::right() is the last pixel inside, hence the 1. In a client from 0 to 99 a text 30 wide
  // starts at 70 when right-aligned and at 35 when centred. A text wider than the client starts
  // left of it.
  if (alignment == KitAlignment::Right) x = client.right() + 1 - width;
  if (alignment == KitAlignment::Center) x = (client.left() + client.right() + 1 - width) / 2;
  painter.save();
  painter.setPen(color);
  painter.setBackgroundMode(Qt::TransparentMode);
  LayOutSymbolRuns(&painter, runs, fonts, x, client.top(), lineHeight);
  painter.restore();
}

// ---- TEditV ----

TEditV::TEditV(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The outer widget takes no focus of its own; Install makes the inner box its focus proxy.
  setFocusPolicy(Qt::NoFocus);
  Install(new EditLine(this), {});
}

TEditV::~TEditV() {
  // The inner box is a child and is deleted by QWidget's destructor, which runs after this body,
  // so this is the last point where the tie can be cut.
  if (auto* line = dynamic_cast<EditLine*>(line_)) line->Detach();
  if (auto* memo = dynamic_cast<EditMemo*>(memo_)) memo->Detach();
}

QWidget* TEditV::Input() const {
  if (memo_) return memo_;
  return line_;
}

void TEditV::Install(QWidget* input, const QString& text) {
  QWidget* old = Input();
  // One of the two casts fails, so exactly one of line_ and memo_ is set afterwards; the other
  // methods rely on this when they test just one of them.
  line_ = dynamic_cast<QLineEdit*>(input);
  memo_ = dynamic_cast<QPlainTextEdit*>(input);
  input->setFocusPolicy(Qt::StrongFocus);
  layout()->addWidget(input);
  setFocusProxy(input);
  // The text goes in before the signals are connected, so carrying it over raises no kEnChange.
  SetQText(text);
  if (line_) connect(line_, &QLineEdit::textChanged, this, [this] { Notify(kEnChange); });
  if (memo_) connect(memo_, &QPlainTextEdit::textChanged, this, [this] { Notify(kEnChange); });
  if (old) {
    // The new box is put right behind the old one in the tab order and so inherits its place when
    // the old one is deleted.
    QWidget::setTabOrder(old, input);
    delete old;
  }
}

void TEditV::SetMultiLine(bool multiLine) {
  if (multiLine == IsMultiLine()) return;
  const QString text = QText();
  // Text and focus are read first because Install deletes the old box. The cursor and selection
  // are not carried over.
  const bool hadFocus = Input()->hasFocus();
  if (multiLine) {
    Install(new EditMemo(this), text);
  } else {
    Install(new EditLine(this), text);
  }
  if (hadFocus) Input()->setFocus();
}

QString TEditV::QText() const { return line_ ? line_->text() : memo_->toPlainText(); }

void TEditV::SetQText(const QString& text) {
  if (line_) {
    line_->setText(text);
    // A box the user is not in shows the beginning of a long text.
    if (!line_->hasFocus()) line_->setCursorPosition(0);
  } else if (memo_->toPlainText() != text) {
    // Written only when different, since setPlainText resets the cursor and the undo history and
    // reports a change even for an equal text.
    memo_->setPlainText(text);
  }
}

std::string TEditV::Text() const { return platform::ToUtf8(QText()); }
void TEditV::SetText(std::string_view text) {
  // What the program writes is the value a refused text gives way to.
  kept_ = platform::ToQString(text);
  SetQText(kept_);
}

// Takes ownership and replaces the former validator. With null, only the number test of CheckText
// is left.
void TEditV::SetValidator(std::unique_ptr<TValidator> validator) {
  validator_ = std::move(validator);
  if (validator_) validator_->SetEdit(this);
}

void TEditV::SetSelection(int start, int length) {
  // Out-of-range values are clamped and a negative length means up to the end. For "12345", (1, 2)
  // selects "23", (3, 9) selects "45", (0, -1) selects everything, and (9, 1) leaves the cursor at
  // the end. A length of 0 just places the cursor.
  const int size = static_cast<int>(QText().size());
  start = std::clamp(start, 0, size);
  const int end = length < 0 ? size : std::clamp(start + length, start, size);
  if (line_) {
    line_->setSelection(start, end - start);
  } else {
    QTextCursor cursor = memo_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    memo_->setTextCursor(cursor);
  }
}

void TEditV::SetFocus() { Input()->setFocus(Qt::OtherFocusReason); }

TEditV::KeyState TEditV::CurrentKeyState() const {
  KeyState state{QText(), 0, 0};
  if (line_) {
    if (line_->hasSelectedText()) {
      state.selectionStart = line_->selectionStart();
      state.selectionLength = static_cast<int>(line_->selectedText().size());
    } else {
      // QLineEdit gives -1 as the selection start when nothing is selected, so the cursor position
      // stands in. QTextCursor needs no such case, as its selection start is then the position
      // itself.
      state.selectionStart = line_->cursorPosition();
    }
  } else {
    const QTextCursor cursor = memo_->textCursor();
    state.selectionStart = cursor.selectionStart();
    state.selectionLength = cursor.selectionEnd() - cursor.selectionStart();
  }
  return state;
}

// Checks the text after a typed character is already in the box. The validator can accept it,
// accept it in a changed form, or refuse it, in which case the state saved before the key comes
// back.
void TEditV::AfterCharacter(const KeyState& before) {
  if (!validator_) return;
  std::string text = Text();
  if (validator_->ValidInput(text, false)) {
    const QString accepted = platform::ToQString(text);
    const QString typed = QText();
    if (accepted != typed) {
      const int cursor = line_ ? line_->cursorPosition() : memo_->textCursor().position();
      SetQText(accepted);
      // Shifts the cursor by the change in length, so it keeps its distance from the end: if "12"
      // with the cursor at 2 becomes "12.0", the cursor goes to 4.
      SetSelection(cursor + static_cast<int>(accepted.size() - typed.size()), 0);
    }
    return;
  }
  ValidatorBeep();
  // The refused character has already raised kEnChange if it altered the text; putting the old
  // text back raises it again, so the parent ends up with the restored value.
  SetQText(before.text);
  SetSelection(before.selectionStart, before.selectionLength);
}

bool TEditV::FocusLeaving(Qt::FocusReason reason) {
  // Another window taking over, or this one closing, is no leaving of the box.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !window()->isVisible()) return true;
  // Focus moves made by a running check pass without a second check. Otherwise a refused text
  // stops here, and the parent hears no kEnKillFocus.
  if (!checking_ && !CheckText()) return false;
  Notify(kEnKillFocus);
  return true;
}

bool TEditV::CheckText() {
  // A disabled box is never refused, as the user could not correct it.
  if (checking_ || !isEnabled()) return true;
  const std::string text = Text();
  if (validator_) {
    // A validator decides alone; the number test applies to boxes without one. There an empty text
    // passes.
    if (validator_->ValidText(text)) return true;
  } else if (!holdsNumber_ || text.empty() || IsFloatText(text)) {
    return true;
  }
  // Setting the focus and showing the message cause focus events that come back into this class.
  // The flag keeps them from starting another check and from storing the refused text in kept_.
  checking_ = true;
  // The refused text gives way to the value the box had, with the focus
  // back in the box, so that the dialog hears of it as of the user's own
  // change; then the message says why.
  Input()->setFocus(Qt::OtherFocusReason);
  if (QText() != kept_) {
    // A copy is written because the change notice reaches the parent, and a SetText made in answer
    // assigns kept_ itself.
    const QString old = kept_;
    SetQText(old);
  }
  // Selects the whole text, so that the next typing replaces it.
  SetSelection(0, -1);
  if (validator_) {
    validator_->ShowError();
  } else {
    // A number box says what a number validator says of a wrong character.
    TFilterValidator numbers(std::string_view("+,-.0123456789Ee"));
    numbers.SetEdit(this);
    numbers.ShowError();
  }
  // The message may have taken the focus, so it is asked for once more, still under the flag.
  Input()->setFocus(Qt::OtherFocusReason);
  checking_ = false;
  return false;
}

void TEditV::FocusEntered(Qt::FocusReason reason) {
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || checking_) return;
  // Stored before the notice, so that a SetText made in answer to it sets the newer value to fall
  // back on. Returning from another window or a popup stores nothing, in step with FocusLeaving.
  kept_ = QText();
  Notify(kEnSetFocus);
}

// ---- Buttons ----

TButtonWS::TButtonWS(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Notify(kBnClicked); });
}
std::string TButtonWS::Text() const { return platform::ToUtf8(text()); }
void TButtonWS::SetDefault(bool isDefault) {
  default_ = isDefault;
  setDefault(isDefault);
}
void TButtonWS::SetText(std::string_view text) { setText(platform::ToQString(text)); }

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Notify(kBnClicked); });
}
std::string TBitBtn::Text() const { return platform::ToUtf8(text()); }
void TBitBtn::SetText(std::string_view text) { setText(platform::ToQString(text)); }
void TBitBtn::SetPicture(const QPixmap& picture) {
  setIcon(QIcon(picture));
  // A null picture leaves the icon size as it was, since its own size would be empty.
  if (!picture.isNull()) setIconSize(picture.size());
}

TCheckBoxWS::TCheckBoxWS(QWidget* parent) : QCheckBox(parent) {
  connect(this, &QCheckBox::clicked, this, [this] { Notify(kBnClicked); });
}
std::string TCheckBoxWS::Text() const { return platform::ToUtf8(text()); }
void TCheckBoxWS::SetText(std::string_view text) { setText(platform::ToQString(text)); }

int TCheckBoxWS::State() const {
  switch (checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
  }
  return 0;
}

void TCheckBoxWS::SetState(int state) {
  if (state == 2) {
    setCheckState(Qt::PartiallyChecked);
  } else {
    setCheckState(state ? Qt::Checked : Qt::Unchecked);
    setTristate(false);
  }
}

void TCheckBoxWS::nextCheckState() {
  // Unchecked and grayed both lead to checked, and only checked leads to unchecked. Qt calls this
  // before it emits clicked, so the parent sees the new state when the command arrives.
  const bool check = checkState() != Qt::Checked;
  setCheckState(check ? Qt::Checked : Qt::Unchecked);
  setTristate(false);
}

TRadioButtonWS::TRadioButtonWS(QWidget* parent) : QRadioButton(parent) {
  // Qt would otherwise group all radio buttons of one parent and refuse to uncheck the checked
  // one, which SetChecked has to do with its neighbours.
  setAutoExclusive(false);
  connect(this, &QRadioButton::clicked, this, [this] { Notify(kBnClicked); });
}
std::string TRadioButtonWS::Text() const { return platform::ToUtf8(text()); }
void TRadioButtonWS::SetText(std::string_view text) { setText(platform::ToQString(text)); }

void TRadioButtonWS::SetChecked(bool checked) {
  setChecked(checked);
  if (!checked || !parentWidget()) return;
  std::vector<QWidget*> siblings;
  std::vector<KitControlKind> kinds;
  std::size_t self = 0;
  for (QObject* child : parentWidget()->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget) continue;
    if (widget == this) self = siblings.size();
    siblings.push_back(widget);
    const KitControl* kit = dynamic_cast<const KitControl*>(widget);
    kinds.push_back(kit ? kit->Kind() : KitControlKind::None);
  }
  // The neighbours come back as indexes into kinds, which match those of siblings. They are
  // unchecked with Qt's own setChecked, which does not go on to further neighbours.
  for (std::size_t i : RadioNeighbours(kinds, self)) {
    if (auto* radio = dynamic_cast<TRadioButtonWS*>(siblings[i])) radio->setChecked(false);
  }
}

void TRadioButtonWS::nextCheckState() { SetChecked(true); }

// ---- TListBoxWS ----

TListBoxWS::TListBoxWS(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new TabStopDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Qt raises this signal for changes made by the program as well, which is why the methods that
  // change the list raise quiet_ around their work.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] { NotifyList(kLbnSelChange); });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { NotifyList(kLbnDblClk); });
}

void TListBoxWS::NotifyList(int code) {
  // quiet_ is a counter, so silenced calls can be nested; notices resume when it is back at 0.
  if (quiet_ == 0 && (ExtraStyle() & kLbsNotify)) Notify(code);
}

void TListBoxWS::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    NotifyList(kLbnSetFocus);
  }
}

void TListBoxWS::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    NotifyList(kLbnKillFocus);
  }
}

bool TListBoxWS::IsMultiSelect() const { return selectionMode() == QAbstractItemView::MultiSelection; }

void TListBoxWS::SetMultiSelect(bool multi) {
  setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

void TListBoxWS::SetTabStops(std::vector<int> dialogUnits) {
  tabStops_ = std::move(dialogUnits);
  // The delegate asks for the stops while painting, so a repaint is all that new stops need.
  viewport()->update();
}

std::vector<int> TListBoxWS::TabStopPixels(int count) const {
  const QFontMetrics fm(font());
  const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The mean letter width, rounded: 364 pixels for the 52 letters give 14 for a pair and 7 for
  // one. A horizontal dialog unit is a quarter of it.
  const int meanWidth = (letters / 26 + 1) / 2;
  std::vector<int> units = tabStops_;
  if (units.empty()) units = {32};
  std::vector<int> pixels;
  if (units.size() == 1) {
    // A single stop is repeated at even distances: 32 units at a mean width of 7 give 56, 112, 168
    // and so on. Multiplying before the conversion keeps rounding errors from adding up.
    for (int i = 1; i <= count; ++i) pixels.push_back(MulDiv(units[0] * i, meanWidth, 4));
    return pixels;
  }
  for (int u : units) pixels.push_back(MulDiv(u, meanWidth, 4));
  // Past the last given stop the last distance is repeated: 20 and 60 units at a mean width of 7
  // give 35 and 105, then 175. The step is at least 1, so the stops keep growing even when the
  // last two are equal.
  const int step = std::max(1, MulDiv(units.back() - units[units.size() - 2], meanWidth, 4));
  while (static_cast<int>(pixels.size()) < count) pixels.push_back(pixels.back() + step);
  return pixels;
}

int TListBoxWS::AddString(std::string_view text) {
  ++quiet_;
  addItem(platform::ToQString(text));
  --quiet_;
  return count() - 1;
}

std::vector<std::string> TListBoxWS::Strings() const {
  std::vector<std::string> out;
  for (int i = 0; i < count(); ++i) out.push_back(platform::ToUtf8(item(i)->text()));
  return out;
}

int TListBoxWS::Selection() const {
  // With multiple selection this is the current row, whether selected or not; Selections gives the
  // selected ones.
  if (IsMultiSelect()) return currentRow();
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void TListBoxWS::SetSelection(int index) {
  ++quiet_;
  if (index < 0 || index >= count()) {
    clearSelection();
    // The current row is dropped too, so that Selection gives -1 in either mode.
    setCurrentRow(-1);
  } else {
    // With multiple selection only the current row moves and the selected rows stay as they are;
    // otherwise the row becomes the one selected.
    setCurrentRow(index, IsMultiSelect() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
  }
  --quiet_;
}

std::vector<int> TListBoxWS::Selections() const {
  std::vector<int> out;
  for (int i = 0; i < count(); ++i) {
    if (item(i)->isSelected()) out.push_back(i);
  }
  return out;
}

void TListBoxWS::SetSelected(int index, bool selected) {
  ++quiet_;
  // A negative index means every row; an index past the end changes nothing.
  if (index < 0) {
    for (int i = 0; i < count(); ++i) item(i)->setSelected(selected);
  } else if (index < count()) {
    item(index)->setSelected(selected);
  }
  --quiet_;
}

std::intptr_t TListBoxWS::Data(int index) const {
  // An index out of range gives -1, while a row whose data was never set gives 0.
  if (index < 0 || index >= count()) return -1;
  return static_cast<std::intptr_t>(item(index)->data(Qt::UserRole).toLongLong());
}

void TListBoxWS::SetData(int index, std::intptr_t data) {
  if (index >= 0 && index < count()) item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
}

void TListBoxWS::ClearStrings() {
  ++quiet_;
  clear();
  --quiet_;
}

// ---- TComboBoxWS ----

TComboBoxWS::TComboBoxWS(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // Qt emits activated for the user's choice, even of the same item again, but not for
  // setCurrentIndex, so the program's own changes need no silencing here.
  connect(this, &QComboBox::activated, this, [this] { Notify(kCbnSelChange); });
}

std::string TComboBoxWS::Text() const { return platform::ToUtf8(currentText()); }

void TComboBoxWS::SetText(std::string_view text) {
  const int index = findText(platform::ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A text that is not in the list leaves the selection unchanged.
  if (index >= 0) setCurrentIndex(index);
}

int TComboBoxWS::AddString(std::string_view text) {
  // Qt makes the first item added to an empty combo box the current one.
  addItem(platform::ToQString(text));
  return count() - 1;
}

std::vector<std::string> TComboBoxWS::Strings() const {
  std::vector<std::string> out;
  for (int i = 0; i < count(); ++i) out.push_back(platform::ToUtf8(itemText(i)));
  return out;
}

std::intptr_t TComboBoxWS::Data(int index) const {
  if (index < 0 || index >= count()) return -1;
  return static_cast<std::intptr_t>(itemData(index).toLongLong());
}

void TComboBoxWS::SetData(int index, std::intptr_t data) {
  if (index >= 0 && index < count()) setItemData(index, QVariant::fromValue<qlonglong>(data));
}

void TComboBoxWS::showPopup() {
  // Sent before the list opens, so the parent can still change the items in answer; the closing
  // notice comes after the list is hidden.
  Notify(kCbnDropDown);
  QComboBox::showPopup();
}

void TComboBoxWS::hidePopup() {
  QComboBox::hidePopup();
  Notify(kCbnCloseUp);
}

void TComboBoxWS::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  // The combo box's own list takes the focus as a popup; without this test, opening it would look
  // like leaving the control and coming back.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    Notify(kCbnSetFocus);
  }
}

void TComboBoxWS::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    Notify(kCbnKillFocus);
  }
}

// ---- TStaticTextWS ----

TStaticTextWS::TStaticTextWS(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void TStaticTextWS::SetText(std::string_view text) {
  text_ = std::string(text);
  update();
}

void TStaticTextWS::SetAlignment(KitAlignment alignment) {
  alignment_ = alignment;
  update();
}

void TStaticTextWS::SetBorder(bool border) {
  setFrameStyle(border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  setLineWidth(1);
}

void TStaticTextWS::FitToText() {
  // Measures by the same choice of drawing that paintEvent makes, so the text fits the size found
  // here.
  const QSize text = SystemDrawn()
                         ? QFontMetrics(font()).size(Qt::TextShowMnemonic, platform::ToQString(text_))
                         : SymbolTextSize(text_, font());
  const int frame = 2 * frameWidth();
  resize(text.width() + frame, text.height() + frame);
}

void TStaticTextWS::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (text_.empty()) return;
  QPainter painter(this);
  const QRect client = contentsRect();
  // A plain text (no symbol runs) that is wider than the control wraps as
  // the standard static does, rather than running out of its control.
  const bool plainTooWide = text_.find('$') == std::string::npos &&
                            QFontMetrics(font()).horizontalAdvance(platform::ToQString(text_)) > client.width();
  if (SystemDrawn() || plainTooWide) {
    painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
    // Line breaks read from files come as CR LF; the break is the LF.
    painter.drawText(client, QtAlignment(alignment_) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     platform::ToQString(text_).remove(QChar('\r')));
    return;
  }
  // In symbol drawing the dark shade marks a disabled control; the system drawing above uses the
  // palette's disabled text colour.
  const QColor color = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Dark);
  PaintSymbolText(painter, client, text_, font(), alignment_, color);
}

void TStaticTextWS::mousePressEvent(QMouseEvent* event) {
  PassPressToParent(this, event);
  // Accepting the event stops Qt from passing it to the parent by itself, which would then get the
  // press twice.
  event->accept();
}

// ---- TPanelWS ----

TPanelWS::TPanelWS(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void TPanelWS::SetText(std::string_view text) {
  text_ = std::string(text);
  update();
}

void TPanelWS::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (text_.empty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextShowMnemonic, platform::ToQString(text_));
}

void TPanelWS::mousePressEvent(QMouseEvent* event) {
  PassPressToParent(this, event);
  event->accept();
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) { setFocusPolicy(Qt::NoFocus); }

void TGroupBox::SetText(std::string_view text) {
  // The original text is kept because the Qt title may hold mere blanks in its place.
  text_ = std::string(text);
  PlaceSymbolTitle();
}

namespace {

// Where a group box draws its title: on the frame's top line, 8 pixels in.
QRect GroupTitleRect(const QGroupBox& box) {
  const QFontMetrics fm(box.font());
  // A zero width makes the rectangle empty, which paintEvent takes as no gap in the frame and no
  // title to draw. The height stays, so the frame's top line does not move.
  const int width = box.title().isEmpty() ? 0 : fm.size(Qt::TextShowMnemonic, box.title()).width();
  return {8, 0, width, fm.height()};
}

}  // namespace

void TGroupBox::PlaceSymbolTitle() {
  if (!HoldsSymbolChar(text_)) {
    if (symbolTitle_) symbolTitle_->hide();
    setTitle(platform::ToQString(text_));
    return;
  }
  if (!symbolTitle_) {
    symbolTitle_ = new TStaticTextWS(this);
    symbolTitle_->SetExtraStyle(kStaticKitDrawn);
  }
  symbolTitle_->setFont(font());
  symbolTitle_->SetText(text_);
  // The title keeps a gap as wide as the symbol text; the static draws there.
  const QSize size = SymbolTextSize(text_, font());
  const int space = std::max(1, QFontMetrics(font()).horizontalAdvance(' '));
  // Rounded up, so the gap is never narrower than the text: 50 pixels at 4 per space take 13
  // blanks, or 52 pixels.
  setTitle(QString((size.width() + space - 1) / space, ' '));
  const QRect title = GroupTitleRect(*this);
  symbolTitle_->setGeometry(title.left(), title.top(), size.width() + 1, title.height());
  symbolTitle_->show();
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect title = GroupTitleRect(*this);
  const int top = title.height() / 2;
  QRegion clip(rect());
  // The title's area, widened by 2 pixels on either side, is cut out of the clip so that the frame
  // line breaks around it.
  if (!title.isEmpty()) clip -= title.adjusted(-2, 0, 2, 0);
  painter.setClipRegion(clip);
  // The 2 pixels leave room for the light copy shifted by 1: in a box 100 wide the dark frame
  // covers 0 to 98 and the light one 1 to 99.
  const QRect frame(0, top, width() - 2, height() - top - 2);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.translated(1, 1));
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame);
  painter.setClipping(false);
  // With a visible symbol title the child static draws the text, and the title here is just
  // blanks.
  if (title.isEmpty() || (symbolTitle_ && symbolTitle_->isVisible())) return;
  painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(title, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, this->title());
}

void TGroupBox::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  if (symbolTitle_ && symbolTitle_->isVisible()) PlaceSymbolTitle();
}

void TGroupBox::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  // The number of blanks depends on the font. A plain title is measured anew at each painting and
  // needs nothing here.
  if (event->type() == QEvent::FontChange && HoldsSymbolChar(text_)) PlaceSymbolTitle();
}

// ---- TBevel ----

TBevel::TBevel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // Mouse events pass through to what lies beneath, so a bevel laid over other controls does not
  // block them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetFrame(bool frame) {
  frame_ = frame;
  update();
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  const int w = width();
  const int h = height();
  if (!frame_) {
    // Without a frame the bevel is a groove two pixels high along the top edge, whatever the
    // control's height.
    painter.setPen(shadow);
    painter.drawLine(0, 0, w - 1, 0);
    painter.setPen(light);
    painter.drawLine(0, 1, w - 1, 1);
    return;
  }
  // An etched frame: a shadow line with a light one inside and outside it.
  painter.setPen(light);
  painter.drawRect(1, 1, w - 2, h - 2);
  painter.setPen(shadow);
  painter.drawRect(0, 0, w - 2, h - 2);
}

// ---- TImage ----

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  // A picture without transparency of its own takes the colour of its bottom-left pixel as the
  // ground, and every pixel of that colour is masked out, also inside the drawing.
  if (!picture_.isNull() && !picture_.hasAlphaChannel()) {
    const QImage image = picture_.toImage();
    const QColor ground = image.pixelColor(0, image.height() - 1);
    picture_.setMask(QBitmap::fromImage(image.createMaskFromColor(ground.rgb(), Qt::MaskInColor)));
  }
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  // Drawn at its own size from the top left corner; a picture larger than the control is cut off.
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace framecalc::kernel
