#pragma once
// A label showing a check's relation text ("12,3 < 20,0"): dark blue when
// the relation holds "<", red otherwise. The host sets its background (the
// governing check's light blue or light red) and its hint.
#include <QLabel>
#include <QString>

#include "framecalc/kernel/parametry2d.h"

namespace designmodule {

class TLabelRelacji : public QLabel {
  Q_OBJECT

 public:
  explicit TLabelRelacji(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& text);
  // The caption colour in force.
  framecalc::kernel::TColor FontColour() const { return fontColour_; }
  // The background; none leaves the parent's showing.
  void SetColor(framecalc::kernel::TColor colour);
  void ClearColor();

 private:
  framecalc::kernel::TColor fontColour_ = 0;
};

}  // namespace designmodule
