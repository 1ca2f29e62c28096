#pragma once
// The sketch windows of the column bases' input and split dialogs: the plan
// of the base fitted to its plate, with zoom, panning and the picture on the
// clipboard of the world windows, a focus frame and Tab on to the dialog.
// They show data only; the split dialog turns the strips on.
#include <cstdint>

#include "jointdes/drawing/column_base_sketch.h"
#include "jointdes/drawing/ui/kind_sketch_window.h"

namespace jointdes::checks {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::drawing {

class TBaseSketchWindow : public TKindSketchWindow {
  Q_OBJECT

 public:
  explicit TBaseSketchWindow(QWidget* parent);

  std::uint8_t ShowStrips = 0;

  // Zoom 1 and the plate with a fifth round it; a window the limits refuse
  // leaves the view as it was and repaints nothing.
  void ZoomFit() override;
  void PaintWindow(platform::Dc& dc) override;

  // The sketch on a device the world mapping has prepared.
  virtual void DrawSketch(platform::Dc& dc) = 0;
  virtual drawing::BaseSketchPlate Plate() const = 0;
};

class TRysPS : public TBaseSketchWindow {
  Q_OBJECT

 public:
  TRysPS(QWidget* parent, checks::TPolaczPS& connection);
  void DrawSketch(platform::Dc& dc) override;
  drawing::BaseSketchPlate Plate() const override;
  checks::TPolaczPS& Connection;
};

class TRysPSU : public TBaseSketchWindow {
  Q_OBJECT

 public:
  TRysPSU(QWidget* parent, checks::TPolaczPSo& connection);
  void DrawSketch(platform::Dc& dc) override;
  drawing::BaseSketchPlate Plate() const override;
  checks::TPolaczPSo& Connection;
};

}  // namespace jointdes::drawing
