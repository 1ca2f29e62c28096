#pragma once
// The verdict panel of the connection dialogs (TStatus) and the base of
// every connection kind's input dialog (TDialogDane), which puts a TStatus
// in place of its template's item 200 and refreshes it after each change.
#include <QColor>
#include <cstdint>

#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "jointdes/model/connection_base.h"

namespace jointdes {

inline constexpr int kItemStatusPanel = 200;
// The verdict colours: blue up to 870, red from 871.
inline const QColor kStatusBlue{0, 0, 255};
inline const QColor kStatusRed{255, 0, 0};

class TStatus : public framecalc::kernel::TPanelWS {
  Q_OBJECT

 public:
  // A bold panel with centred text, its hint shown, status 0.
  explicit TStatus(QWidget* owner);

  std::int32_t Status() const { return status_; }
  // Text of the number (empty for 0), the explanation as hint above 870,
  // blue up to 870 and red above.
  void ShowStatus(std::int32_t status);
  QColor TextColor() const;

  // Takes the placeholder's place: rectangle, text, hint and tag; the
  // placeholder is freed. Item lookups of its number then find this panel.
  void ReplacePlaceholder(QWidget* placeholder);

 private:
  std::int32_t status_ = 0;
};

// Puts a TStatus in place of the dialog's item 200 and returns it (null
// when the dialog has no such item).
TStatus* ReplaceStatusPlaceholder(framecalc::kernel::TResDialog& dialog);

// An input dialog of a connection kind: built from the kind's template with
// the connection it edits (not owned). A kind's dialog calls Recalculate
// after every change of an input.
class TDialogDane : public framecalc::kernel::TResDialog, public ConnectionDialog {
  Q_OBJECT

 public:
  // The connection is calculated in `context`, the run's, which outlives the dialog.
  TDialogDane(QWidget* owner, platform::ResourceName resName, TPolacz0& connection, KindContext& context);

  TPolacz0& Connection() { return connection_; }
  KindContext& Context() override { return context_; }
  TStatus* StatusPanel() const { return status_; }

  // Calculate and Verify, then the panel shows the connection's verdict.
  void Recalculate();

  // Rows of the owner-drawn lists and combo boxes of the kinds' dialogs
  // are 13 pixels high.
  static constexpr int kOwnerDrawnItemHeight = 13;

  void ShowItem(int id, bool show) override { framecalc::kernel::TResDialog::ShowItem(id, show); }
  void EnableItem(int id, bool enable) override { framecalc::kernel::TResDialog::EnableItem(id, enable); }

 protected:
  void SetupWindow() override;

 private:
  TPolacz0& connection_;
  KindContext& context_;
  TStatus* status_ = nullptr;
};

}  // namespace jointdes
