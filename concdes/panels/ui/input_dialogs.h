#pragma once
// The design dialog's input dialogs: design parameters (8200) and concrete
// and steel (8600). Their rules are in the core folder.
#include <functional>

#include "concdes/panels/input_rules.h"
#include "concdes/rcmodel/design_context.h"
#include "concdes/shell/zelbet_options.h"
#include "framecalc/kernel/ui/res_dialog.h"

namespace concdes {

inline constexpr int kTemplateOptions = 8200;
inline constexpr int kTemplateMaterials = 8600;

// The section window's dimension lines (kept for the program's run).
bool& SectionDimensionLines();

// "Parametry wymiarowania": edits copies; the caller keeps them on OK.
class TDialogOpt : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogOpt(QWidget* owner, ZelbetOptions& options, DesignOptionsRec& design);

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  ZelbetOptions& options_;
  DesignOptionsRec& design_;
};

// "Beton-Stal": edits the record live; Cancel puts the choice back.
class TDialogMater : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogMater(QWidget* owner, ZelbetRecord& record, const DesignContext& context);
  // Whether OK changed what the results depend on.
  bool Changed() const { return changed_; }
  // Shows the strengths of the choice as it stands (message 1124).
  void RefreshValues();
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  void CancelCommand() override;

 private:
  ZelbetRecord& record_;
  const DesignContext& context_;
  MaterialChoice before_;
  bool changed_ = false;
};

}  // namespace concdes
