#pragma once
// The openings overlay: a borderless, lightened copy of the wind form laid
// exactly over the building plan of the scheme, with a check box on each
// side. Clicking a side ends it with that side's number (1 top, 2 bottom,
// 3 left, 4 right); Escape ends it with -1.
#include <QDialog>
#include <QImage>
#include <QRect>

class QCheckBox;

namespace loadcat::wind {

class TfrmOtwarcie : public QDialog {
  Q_OBJECT
 public:
  // `plan` in global coordinates; `owner` is grabbed for the background.
  TfrmOtwarcie(QWidget* owner, const QRect& plan);

  // Box k is checked exactly when bit k-1 is set.
  void SetClosedSides(int bits);
  int ClosedSides() const;
  QCheckBox* Box(int side) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QImage background_;
  QCheckBox* boxes_[4] = {};
};

}  // namespace loadcat::wind
