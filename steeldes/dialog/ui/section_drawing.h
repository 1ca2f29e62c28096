#pragma once
// The working section's drawing in the steel design dialog: the design
// dialog's section window, with the walls the current page checks hatched
// and numbered.
#include "designpages/ui/section_window.h"

namespace steeldes {

class TDialogStal;

class TRysPrzek : public designpages::TDesignSectionWindow {
  Q_OBJECT

 public:
  TRysPrzek(TDialogStal& dialog, int endSection, int startSection);

  void PaintWindow(platform::Dc& dc) override;

 protected:
  void OpenSectionEditors() override;
  // A tapered member's section at the dialog's point: the run's working section.
  framecalc::sections::TPrzekroj* VaryingSection() const override;

 private:
  TDialogStal& dialog_;
};

}  // namespace steeldes
