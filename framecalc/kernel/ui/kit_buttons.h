#pragma once
// The dialog kit's buttons: push buttons, picture buttons, check boxes and
// radio buttons.
#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <string_view>

#include "framecalc/kernel/res_dialog_logic.h"
#include "framecalc/kernel/ui/kit_control.h"

namespace framecalc::kernel {

// Notifies kBnClicked (as do the bit-map button, check box and radio button).
class TButtonWS : public QPushButton, public KitControl {
  Q_OBJECT

 public:
  explicit TButtonWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::Button; }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  // The template's default button, whichever button has the focus now.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  // The button answers Escape (item 2).
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

 private:
  bool default_ = false;
  bool cancel_ = false;
};

// A push button with a picture.
class TBitBtn : public QPushButton, public KitControl {
  Q_OBJECT

 public:
  explicit TBitBtn(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::BitButton; }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  void SetPicture(const QPixmap& picture);
};

class TCheckBoxWS : public QCheckBox, public KitControl {
  Q_OBJECT

 public:
  explicit TCheckBoxWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::CheckBox; }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  // 0 unchecked, 1 checked, 2 grayed (set only by the program).
  int State() const;
  void SetState(int state);
  // As a click does, without the click's notification.
  void Toggle() { nextCheckState(); }

 protected:
  // A click never grays: grayed and unchecked go to checked.
  void nextCheckState() override;
};

class TRadioButtonWS : public QRadioButton, public KitControl {
  Q_OBJECT

 public:
  explicit TRadioButtonWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::RadioButton; }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  // Checking unchecks the kit radio buttons directly before and after this
  // one among the parent's children; raises no click.
  void SetChecked(bool checked);

 protected:
  void nextCheckState() override;
};

}  // namespace framecalc::kernel
