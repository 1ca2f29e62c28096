#pragma once
// The drawing inside the structure generator dialog: the template's bars,
// nodes, hinges, supports and section numbers, and its named dimensions
// with their dimension lines. The names of the selected dimensions blink
// every 500 ms; a click on a name selects that dimension in the dialog.
#include <QBasicTimer>
#include <cstdint>

#include "framecalc/kernel/ui/window_world.h"

namespace framecalc::model {

// What the preview reads of and tells its dialog.
class TemplatePreviewHost {
 public:
  virtual ~TemplatePreviewHost() = default;
  virtual bool ShowNodes() const = 0;           // item 121
  virtual bool ShowSectionNumbers() const = 0;  // item 120
  // Lines of the dimension list, in the order of TemplateDimensions.
  virtual bool DimensionSelected(int index) const = 0;
  virtual void SelectDimension(int index, bool selected) = 0;
  virtual void DeselectAllDimensions() = 0;
  // Message 1124: the selection changed.
  virtual void DimensionsChanged() = 0;
};

// Bars shorter than this (distance of their end nodes) are left out.
inline constexpr double kShortestTemplateBar = 0.0999;
inline constexpr int kBlinkTimerId = 500;
inline constexpr int kBlinkPeriodMs = 500;

// The node whose support the preview draws at node n: n, or an earlier node
// in the formula list lying within 0.0999 of it.
int TemplateSupportNode(int n);
// Whether node n has a bar at least 0.0999 long.
bool TemplateNodeHasBar(int n);

class TRysWzor : public kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  TRysWzor(QWidget* owner, TemplatePreviewHost* host);

  std::int32_t MarkedNode = 1;
  platform::Color BlinkColour;

  void SetupWindow() override;
  void ZoomFit() override;
  void PaintWindow(platform::Dc& dc) override;
  void DrawDimensionLabels(platform::Color colour);
  void DrawNodeMarker(platform::Dc& dc, int node, bool highlighted);
  // One blink step (the timer's work).
  void Blink();

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  platform::Font DimensionFont() const;
  // The parts of PaintWindow, in drawing order. PaintDimensions leaves the
  // dimension font selected and returns the font it replaced.
  void PaintBars(platform::Dc& dc);
  void PaintNodesAndSupports(platform::Dc& dc);
  platform::Font PaintDimensions(platform::Dc& dc);
  void PaintSectionNumbers(platform::Dc& dc);
  TemplatePreviewHost* host_;
  QBasicTimer timer_;
};

// Computes the hinge flag of every template node and adjusts its support
// as the model's rule does.
void UpdateTemplateJoints();

}  // namespace framecalc::model
