#pragma once
// The input dialogs of the column bases: kind 7 on template 10700
// (TDialogPS) and kind 6 on 10600 (TDialogPSU). They edit the live
// connection, recalculate after every change and close only with
// "ZAMKNIJ", which reads every control back before the change test. The
// rules are the kinds' ColumnBaseInputRules; the channel list comes from
// the "U" catalogue of the profile folder.
#include <functional>
#include <memory>

#include "jointdes/dialog/column_base_dialog_rules.h"
#include "jointdes/dialog/ui/status_panel.h"

namespace jointdes::drawing {
class TBaseSketchWindow;
}  // namespace jointdes::drawing

namespace jointdes {
struct KindDialogTable;
}  // namespace jointdes

namespace jointdes::dialog {

// Plugs the input (310) and results (320) dialogs of kinds 6 and 7 into the
// main dialog, and the column's buckling data fetched before each of its checks.
void RegisterColumnBaseDialogs(KindDialogTable& table);

class TBaseInputDialog : public TDialogDane {
  Q_OBJECT

 public:
  ~TBaseInputDialog() override;
  drawing::TBaseSketchWindow* Sketch() const { return sketch_; }
  void ItemCommand(int id, int notifyCode) override;

 protected:
  TBaseInputDialog(QWidget* owner, int resource, TPolacz0& connection, KindContext& context,
                   std::function<void()> changed);
  void SetupWindow() override;
  // The channel combo from the catalogue; a missing file shows "Brak
  // zbioru: U.kat" and leaves the combo empty.
  void FillChannels();
  void LoadChannel(framecalc::sections::TProfil& channel);

  drawing::TBaseSketchWindow* sketch_ = nullptr;
  std::unique_ptr<dialog::KindDialogItems> items_;
  std::function<void()> setup_;
  std::function<bool(int, int)> command_;
  std::function<bool()> close_;
  std::function<void()> refresh_;
  std::function<framecalc::sections::TProfil&()> channel_;
  std::function<void()> changed_;
};

class TDialogPS final : public TBaseInputDialog {
  Q_OBJECT

 public:
  TDialogPS(QWidget* owner, checks::TPolaczPS& connection, KindContext& context, std::function<void()> changed = {});

 private:
  std::unique_ptr<dialog::ColumnBaseInputRules<checks::TPolaczPS>> rules_;
};

class TDialogPSU final : public TBaseInputDialog {
  Q_OBJECT

 public:
  TDialogPSU(QWidget* owner, checks::TPolaczPSo& connection, KindContext& context, std::function<void()> changed = {});

 private:
  std::unique_ptr<dialog::ColumnBaseInputRules<checks::TPolaczPSo>> rules_;
};

}  // namespace jointdes::dialog
