#pragma once
// The two drawings of the timber design dialog. The section window draws
// the section at the cursor with the picked pieces (the holes on the
// weakenings page, the joint sketch on the joint pages); a click picks
// pieces by material, a double click (or Enter) opens the section editors.
// The member view draws the bar with its shear, axial and moment diagrams
// and the cursor, and on the joint pages a close-up of the joint's node in
// which a click picks the joined bar.
#include "designkernel/drawing_objects.h"
#include "designpages/ui/section_window.h"
#include "framecalc/geometry/ui/bar_drawings.h"

namespace timbdesold {

class TDialogDrew;

class TRysPrzek : public designpages::TDesignSectionWindow {
  Q_OBJECT

 public:
  TRysPrzek(TDialogDrew& dialog, int startSection, int endSection);

  void PaintWindow(platform::Dc& dc) override;
  void ZoomFit() override;
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;
  // The dialog's working section: the section at the cursor.
  framecalc::sections::TPrzekroj* VaryingSection() const override;

 protected:
  // Not on the joint pages.
  void OpenSectionEditors() override;

 private:
  bool JointPage() const;
  TDialogDrew& dialog_;
  designkernel::TRysObject* dragged_ = nullptr;  // a caption or dimension line of the joint sketch
  QPoint dragPoint_;
};

class TRysPreta : public framecalc::geometry::TRysPretaZP {
  Q_OBJECT

 public:
  TRysPreta(TDialogDrew& dialog, std::int32_t side, double x);

  void PaintWindow(platform::Dc& dc) override;
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;

 private:
  void PaintJointNode(platform::Dc& dc);
  TDialogDrew& dialog_;
};

// Moves a dragged object of the joint sketch by a world displacement: a
// caption by all of it, a dimension line (with its caption) only across
// its own direction; other objects stay.
void DragSketchObject(designkernel::TRysObject& object, double dx, double dy);

// The node's bar (1-based position in `directions`) whose direction away
// from the node is nearest the click's direction (degrees); 0 without bars.
// Equal angles keep the first.
struct BarDirection {
  double X = 0, Y = 0;
};
int NearestBarByAngle(const std::vector<BarDirection>& directions, double clickAngleDeg);

}  // namespace timbdesold
