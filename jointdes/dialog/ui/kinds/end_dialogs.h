#pragma once
// The input and results dialogs of the welded end connection (templates
// 10100/10101, 10110/10111) and of the bolted end plate (10200/10201,
// 10210/10211, with the bolt-row grid over item 210). The input dialogs
// edit the live connection and close only with "ZAMKNIJ"; their rules are
// the kinds' EndInputRules. RegisterEndConnectionDialogs plugs them into
// the main dialog by kind.
#include <QColor>
#include <functional>
#include <memory>

#include "framecalc/kernel/ui/res_dialog.h"
#include "jointdes/dialog/end_dialog_rules.h"
#include "jointdes/dialog/ui/status_panel.h"

class QTableWidget;

namespace jointdes::drawing {
class TEndSketchWindow;
}  // namespace jointdes::drawing

namespace jointdes {
struct KindDialogTable;
}  // namespace jointdes

namespace jointdes::dialog {

// The main dialog opens these for kinds 1 and 2 (items 310 and 320).
void RegisterEndConnectionDialogs(KindDialogTable& table);

// What an end connection's input dialog shares: the sketch on item 1000, the
// rules, and "ZAMKNIJ" reading every control back before it closes.
class TEndInputDialog : public TDialogDane {
  Q_OBJECT

 public:
  // `changed` is message 1127 to framecalc's window (the main dialog's PostChanged).
  TEndInputDialog(QWidget* owner, int resource, checks::TEndConnection& connection, KindContext& context,
                  std::function<void()> changed);
  ~TEndInputDialog() override;

  drawing::TEndSketchWindow* Sketch() const { return sketch_; }
  dialog::EndInputRules& Rules() const { return *rules_; }
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  // The kind's own controls after the common ones.
  virtual void SetupKind() {}

  drawing::TEndSketchWindow* sketch_ = nullptr;
  std::unique_ptr<dialog::KindDialogItems> items_;
  std::unique_ptr<dialog::EndInputRules> rules_;
  std::function<void()> changed_;
  checks::TEndConnection& end_;
};

class TDialogDSpaw final : public TEndInputDialog {
  Q_OBJECT

 public:
  TDialogDSpaw(QWidget* owner, checks::TPolaczDSpaw& connection, KindContext& context,
               std::function<void()> changed = {});

 protected:
  void SetupKind() override;
};

class TDialogDSrub final : public TEndInputDialog {
  Q_OBJECT

 public:
  TDialogDSrub(QWidget* owner, checks::TPolaczDSrub& connection, KindContext& context,
               std::function<void()> changed = {});

  QTableWidget* Grid() const { return grid_; }
  // The grid's rows, columns, texts and colours and item 211 again.
  void FillBoltGrid();
  // The window-text colour of the grid's cells.
  QColor WindowTextColour() const;

 protected:
  void SetupKind() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  checks::TPolaczDSrub& bolted_;
  QTableWidget* grid_ = nullptr;
  bool filling_ = false;
};

// The results dialogs: the connection's result fields as texts, the
// comparisons blue or red, bold values 401..499.
class TEndResultsDialog : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TEndResultsDialog(QWidget* owner, int resource, dialog::ResultTexts texts);

 protected:
  void SetupWindow() override;

 private:
  dialog::ResultTexts texts_;
};

class TDialogDSpawWyn final : public TEndResultsDialog {
  Q_OBJECT

 public:
  TDialogDSpawWyn(QWidget* owner, const checks::TPolaczDSpaw& connection, const KindContext& context);
};

class TDialogDSrubWyn final : public TEndResultsDialog {
  Q_OBJECT

 public:
  TDialogDSrubWyn(QWidget* owner, const checks::TPolaczDSrub& connection, const KindContext& context);
};

// The colours of the result lines.
inline const QColor kResultBlue{0, 0, 192};
inline const QColor kResultRed{255, 0, 0};
inline const QColor kCellBlue{0, 0, 255};
inline const QColor kCellRed{255, 0, 0};

}  // namespace jointdes::dialog
