#pragma once
// The input and results dialogs of the angle-cleat connection (kind 3) and
// of the connection to a stiffener plate (kind 4). The presenters of
// web_dialog_rules.h decide; these dialogs hand them their controls.
#include <memory>

#include "framecalc/kernel/ui/res_dialog.h"
#include "jointdes/dialog/ui/status_panel.h"
#include "jointdes/dialog/web_dialog_rules.h"

namespace jointdes::checks {
class TPolaczNKat;
class TPolaczNZeb;
}  // namespace jointdes::checks

namespace jointdes {
struct KindDialogTable;
}  // namespace jointdes

namespace jointdes::dialog {

// A dialog's controls as a presenter's view. Recalculate and the message
// to framecalc go where the dialog says.
class ResDialogView : public dialog::KindDialogView {
 public:
  ResDialogView(framecalc::kernel::TResDialog& dialog, TDialogDane* input) : dialog_(dialog), input_(input) {}

  std::string Text(int id) const override;
  void SetText(int id, const std::string& text) override;
  bool Checked(int id) const override;
  void Check(int id, bool on) override;
  void Enable(int id, bool on) override;
  void Show(int id, bool on) override;
  void ClearList(int id) override;
  void AddToList(int id, const std::string& text, std::intptr_t data) override;
  int Selection(int id) const override;
  void Select(int id, int index) override;
  std::intptr_t Data(int id, int index) const override;
  void Recalculate() override;
  void PostDataChanged() override;

 private:
  framecalc::kernel::TResDialog& dialog_;
  TDialogDane* input_;
};

// "Połączenie na kątowniki" (template 10300); closes only with "ZAMKNIJ".
class TDialogNKat : public TDialogDane {
  Q_OBJECT

 public:
  TDialogNKat(QWidget* owner, checks::TPolaczNKat& connection, KindContext& context);
  ~TDialogNKat() override;
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;

 private:
  ResDialogView view_;
  dialog::TDialogNKatPresenter presenter_;
};

// "Połączenie na śruby do żebra" (template 10400).
class TDialogNZeb : public TDialogDane {
  Q_OBJECT

 public:
  TDialogNZeb(QWidget* owner, checks::TPolaczNZeb& connection, KindContext& context);
  ~TDialogNZeb() override;
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;

 private:
  ResDialogView view_;
  dialog::TDialogNZebPresenter presenter_;
};

// The results: template 10310 (bolted cleats) or 10311 (welded cleats).
class TDialogNKatWyn : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogNKatWyn(QWidget* owner, const checks::TPolaczNKat& connection);

 protected:
  void SetupWindow() override;

 private:
  const checks::TPolaczNKat& connection_;
};

// The results of the stiffener connection (template 10410).
class TDialogNZebWyn : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogNZebWyn(QWidget* owner, const checks::TPolaczNZeb& connection);

 protected:
  void SetupWindow() override;

 private:
  const checks::TPolaczNZeb& connection_;
};

// Items above 400 blue or red by their comparison, 401 to 499 bold.
void ColourResults(framecalc::kernel::TResDialog& dialog);

// Plugs the dialogs of kinds 3 and 4 into the main dialog.
void RegisterWebConnectionDialogs(KindDialogTable& table);

}  // namespace jointdes::dialog
