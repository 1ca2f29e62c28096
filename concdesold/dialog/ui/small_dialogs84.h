#pragma once
// The four small dialogs of the 1984-code design dialog: the design options
// (8200), the drawing options (8400), concrete and steel (8600) and the
// load groups in the frame's plane (8550). Their rules are in the core.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "concdesold/checks/design_context.h"
#include "concdesold/dialog/material_edit84.h"
#include "concdesold/dialog/options84.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

inline constexpr int kTemplateOptions = 8200;
inline constexpr int kTemplateDrawingOptions = 8400;
inline constexpr int kTemplateLoadGroups = 8550;
inline constexpr int kTemplateMaterials = 8600;

// "Parametry wymiarowania": OK writes the controls into the options.
class TDialogOpt : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogOpt(QWidget* owner, DesignOptions& options, bool& symmetricBendUp);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  DesignOptions& options_;
  bool& symmetricBendUp_;
};

// "Opcje rysunków": OK writes the checks into the switches.
class TDlgRysOpt : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDlgRysOpt(QWidget* owner, DrawingOptions84& options);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  DrawingOptions84& options_;
};

// "Beton-Stal": the record is edited field by field; OK with a change calls
// `Changed` (framecalc is told, the design recomputed), OK without one
// closes as Cancel, and Cancel gives the record back its factors and
// materials.
class TDialogMater : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogMater(QWidget* owner, rcdesign::ZelbetRecord& record, const DesignContext& context);

  std::function<void()> Changed;
  void ItemCommand(int id, int notifyCode) override;
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  void CancelCommand() override;

 private:
  void ShowStrengths();
  void FieldLeft(int item);

  rcdesign::ZelbetRecord& record_;
  MaterialEdit84 edit_;
};

// The combinations of the cursor's station: the groups of Mmax, Mmin,
// Qmax, Qmin, Nmax, Nmin and Umax.
using ExtremeGroups = std::array<rcdesign::LoadSetPair, 7>;

// "Obciążenia w płaszczyźnie ustroju": the group buttons switch the groups
// in `groups` (the caller restores them on Cancel), an extreme button takes
// its combination's groups; OK writes Ma, Mb, q and the factor into the
// record and calls `ValueChanged` for each that changed.
class TDialogGrupObc : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogGrupObc(QWidget* owner, rcdesign::LoadSetPair& groups, std::uint32_t defined, double x,
                 std::optional<ExtremeGroups> extremes, rcdesign::ZelbetRecord& record, int decimals);

  std::function<void()> ValueChanged;
  // Modifier keys read at a click (the keyboard's, unless a test sets them).
  std::function<Qt::KeyboardModifiers()> Modifiers;
  void ItemCommand(int id, int notifyCode) override;

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void ShowGroups();
  char LetterOfButton(int id) const;

  rcdesign::LoadSetPair& groups_;
  std::uint32_t defined_;
  double x_;
  std::optional<ExtremeGroups> extremes_;
  rcdesign::ZelbetRecord& record_;
  int decimals_;
};

}  // namespace concdesold
