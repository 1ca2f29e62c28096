/*
 * Gives Qt's push button, picture button, check box and radio button the behaviour of
 * dialog-template controls. Each constructor ties Qt's clicked signal to Notify, so a user's click
 * reaches the parent window as a command, while state set by the program stays silent. Captions go
 * in and out as UTF-8. Radio buttons switch off their neighbours by position among the parent's
 * children, not through Qt's exclusive groups.
 */
#include "framecalc/kernel/ui/kit_buttons.h"

#include <QIcon>

#include "platform/qt/qt_text.h"

namespace framecalc::kernel {

TButtonWS::TButtonWS(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Notify(kBnClicked); });
}
std::string TButtonWS::Text() const { return platform::ToUtf8(text()); }
void TButtonWS::SetDefault(bool isDefault) {
  // Kept apart from Qt's own default flag, which moves between auto-default buttons as the focus
  // moves.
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
    // Qt turns tristate on when the grayed state is set, so leaving that state turns it off again.
    setTristate(false);
  }
}

void TCheckBoxWS::nextCheckState() {
  const bool check = checkState() != Qt::Checked;
  setCheckState(check ? Qt::Checked : Qt::Unchecked);
  setTristate(false);
}

TRadioButtonWS::TRadioButtonWS(QWidget* parent) : QRadioButton(parent) {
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
    // The index is taken before the push. Widgets that are no kit controls are listed too, as
    // None, so that both vectors keep the same indexes.
    if (widget == this) self = siblings.size();
    siblings.push_back(widget);
    const KitControl* kit = dynamic_cast<const KitControl*>(widget);
    kinds.push_back(kit ? kit->Kind() : KitControlKind::None);
  }
  for (std::size_t i : RadioNeighbours(kinds, self)) {
    if (auto* radio = dynamic_cast<TRadioButtonWS*>(siblings[i])) radio->setChecked(false);
  }
}

void TRadioButtonWS::nextCheckState() { SetChecked(true); }

}  // namespace framecalc::kernel
