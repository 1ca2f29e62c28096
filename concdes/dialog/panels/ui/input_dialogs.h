#pragma once
// The design dialog's input dialogs: design parameters (8200) and concrete
// and steel (8600). Their rules are in the core folder.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "concdes/dialog/panels/input_rules.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "rcdesign/dialog/ui/section_window.h"
#include "rcdesign/link/zelbet_options.h"
#include "rcdesign/model/design_context.h"

namespace concdes {

inline constexpr int kTemplateOptions = 8200;
inline constexpr int kTemplateMaterials = 8600;

// "Parametry wymiarowania": edits copies; the caller keeps them on OK.
class TDialogOpt : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogOpt(QWidget* owner, rcdesign::ZelbetOptions& options, rcdesign::DesignOptionsRec& design);

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  rcdesign::ZelbetOptions& options_;
  rcdesign::DesignOptionsRec& design_;
};

// "Beton-Stal": edits the record live; Cancel puts the choice back.
class TDialogMater : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogMater(QWidget* owner, rcdesign::ZelbetRecord& record, const rcdesign::DesignContext& context);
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
  rcdesign::ZelbetRecord& record_;
  const rcdesign::DesignContext& context_;
  MaterialChoice before_;
  bool changed_ = false;
};

}  // namespace concdes

namespace concdes {

inline constexpr int kTemplateLoadGroups = 8550;

// What the load groups dialog shows besides the sets it edits.
struct LoadGroupsDialogData {
  std::uint32_t Available = 0;  // the groups of the host's model
  double X = 0;                 // the member view's cursor, m
  int Digits = 2;
  // Texts 401 to 407 (Mmax, Mmin, Vmax, Vmin, Nmax, Nmin, Umax); none
  // without combination results.
  std::optional<std::array<std::string, 7>> Combinations;
  // Told once for each perpendicular load OK changes.
  std::function<void()> LoadChanged;
};

// "Obciążenia w płaszczyźnie ustroju": the sets change in place (the
// caller restores them on Cancel); the perpendicular loads only on OK.
class TDialogGrupObc : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogGrupObc(QWidget* owner, rcdesign::LoadSetPair& groups, rcdesign::ZelbetRecord& record,
                 LoadGroupsDialogData data);
  void ItemCommand(int id, int notifyCode) override;
  // The keys a click reads (the keyboard's, unless a test sets them).
  std::function<Qt::KeyboardModifiers()> Modifiers;
  void ShowGroupSets();

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  rcdesign::LoadSetPair& groups_;
  rcdesign::ZelbetRecord& record_;
  LoadGroupsDialogData data_;
  int availableCount_ = 0;
};

}  // namespace concdes
