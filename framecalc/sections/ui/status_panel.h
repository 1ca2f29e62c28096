#pragma once
// The status panels of the picking windows: a dialog template built into
// the main window's status bar, with a small picture of section 1 on item
// 1010 when the template has that item. A picking window creates its panel
// when it is activated, shows it, sends it message 1125, calls UpdateStatus
// with 0, calls it again whenever its current element changes, and frees it
// when it is deactivated.
#include <cstdint>

#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::sections {

class TOknoPrzek;

inline constexpr int kItemSectionPicture = 1010;

class TStatusL : public kernel::TResDialog {
  Q_OBJECT

 public:
  TStatusL(QWidget* owner, const platform::ResourceName& templateName, QWidget* statusBar);

  TOknoPrzek* SectionPicture = nullptr;

  // Refreshes the texts after the current element or the results changed;
  // the base repaints the section picture.
  virtual void UpdateStatus(std::int16_t what);
  // Message 1125: nothing here.
  virtual void RefreshStatus() {}

  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 protected:
  void SetupWindow() override;
};

}  // namespace framecalc::sections
