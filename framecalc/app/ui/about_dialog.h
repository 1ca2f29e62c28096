#pragma once
// "O programie" (command 706): the program's icon, name and version.
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::app {

// "Wersja 10.9": the version every program of the suite carries.
std::string AboutVersionText();

class TAboutBox : public kernel::TResDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* owner);

 protected:
  void SetupWindow() override;
};

// Command 706: shows the box modally over `owner`.
void CmAbout(QWidget* owner);

}  // namespace framecalc::app
