#pragma once
// The sketch windows of the end connections' input dialogs: the end face of
// the joint in the cut plane, fitted to the end plate, with zoom, panning
// and the picture on the clipboard of the world windows. Inside a dialog a
// click takes the focus, Tab hands it on to the dialog's next control
// (unless a zoom window is being picked) and a frame shows the focus. They
// paint from the connection they are given.
#include <cstdint>

#include "jointdes/drawing/ui/kind_sketch_window.h"

namespace jointdes::checks {
class TEndConnection;
class TPolaczDSpaw;
class TPolaczDSrub;
}  // namespace jointdes::checks

namespace jointdes::drawing {

// What both sketches share; TRysDSpaw and TRysDSrub add their connection's kind.
class TEndSketchWindow : public TKindSketchWindow {
  Q_OBJECT

 public:
  TEndSketchWindow(QWidget* parent, checks::TEndConnection& connection);

  // Zoom 1 and the end plate with a fifth of its larger span round it; a
  // window the limits refuse leaves the view as it was and repaints nothing.
  void ZoomFit() override;
  void PaintWindow(platform::Dc& dc) override;

  checks::TEndConnection& Connection() const { return connection_; }

 protected:
  // The connection in the cut plane, before the welds.
  virtual void DrawConnection(platform::Dc& dc);

 private:
  checks::TEndConnection& connection_;
};

class TRysDSpaw : public TEndSketchWindow {
  Q_OBJECT

 public:
  TRysDSpaw(QWidget* parent, checks::TPolaczDSpaw& connection);
};

class TRysDSrub : public TEndSketchWindow {
  Q_OBJECT

 public:
  TRysDSrub(QWidget* parent, checks::TPolaczDSrub& connection);

 protected:
  // The welded end's drawing and the bolt holes.
  void DrawConnection(platform::Dc& dc) override;
};

}  // namespace jointdes::drawing
