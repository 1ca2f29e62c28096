#pragma once
// The support dialog of one node (template 3301): the kind by four picture
// buttons, the orientation typed or turned by clicks on the sketch, the
// forced displacements and the flexibilities.
#include <QAbstractButton>
#include <QPixmap>
#include <array>
#include <cstdint>

#include "framecalc/geometry/support_editing.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::geometry {

inline constexpr int kTemplateSupport = 3301;
inline constexpr int kItemSupportKind0 = 650;
inline constexpr int kItemSupportAngle = 104;
inline constexpr std::array<int, kSupportFieldCount> kSupportFieldItems{411, 412, 413, 414, 421, 422, 423, 424};

class TDialogPodp;

// The sketch: the node's joint and the support of the working kind and angle.
class TRysPod : public TOknoSch {
  Q_OBJECT

 public:
  TRysPod(TDialogPodp* owner, int node);

  std::int32_t Node;

  void ZoomFit() override;
  void PaintWindow(platform::Dc& dc) override;
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;

 private:
  TDialogPodp* dialog_;
};

// A kind button: its bitmap, a black frame and a bevel that shows it pressed
// while its kind is the dialog's.
class TSupportKindButton : public QAbstractButton {
  Q_OBJECT

 public:
  TSupportKindButton(QWidget* parent, QPixmap face, std::function<bool()> pressed);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap face_;
  std::function<bool()> pressed_;
};

class TDialogPodp : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogPodp(QWidget* owner, int node, int templ = kTemplateSupport);

  std::int32_t Node;
  model::TPodporaRec Work;
  TRysPod* Sketch = nullptr;
  std::array<TSupportKindButton*, 4> KindButtons{};

  void SelectKind(int kind);
  // A click on the sketch: +90 with the left button, +15 with the right.
  void TurnAngle(bool leftButton);

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void WriteAngle();
  QWidget* owner_;
  bool writingAngle_ = false;
};

}  // namespace framecalc::geometry
