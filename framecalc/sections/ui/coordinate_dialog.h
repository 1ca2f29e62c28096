#pragma once
// The coordinate dialog "Profil" (template 2004) of the section definition
// window: the current profile's anchor relative to the origin, its angle
// and the snapping step, exchanged through DialogXYValues().
#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::sections {

struct DialogXYValuesRec {
  double X = 0, Y = 0, Fi = 0, Step = 0;
};
DialogXYValuesRec& DialogXYValues();

inline constexpr int kItemXYX = 101;
inline constexpr int kItemXYY = 102;
inline constexpr int kItemXYFi = 104;
inline constexpr int kItemXYStep = 105;

class TDialogXY : public kernel::TResDialog {
  Q_OBJECT

 public:
  // `owner` is the definition window, named as the sender of message 1127.
  TDialogXY(QWidget* owner, double maxWorld, double originY, double originX, int focusItem);

  int ItemToFocus;

 protected:
  void SetupWindow() override;
  // Only an OK that closes the dialog stores the values and tells the
  // main window which of the position and angle changed.
  void OkCommand() override;

 private:
  double maxWorld_, originX_, originY_;
};

}  // namespace framecalc::sections
