#pragma once
// Small windows that show cross-sections in millimetres of the section
// plane: TOknoPrzek one section of the section table, TOknoPrzekZM the
// section of a tapered bar (the interpolated section filled in slot 0, both
// end sections as inverted outlines).
#include <string>

#include "framecalc/kernel/ui/window_world.h"

namespace framecalc::sections {

class TPrzekroj;

class TOknoPrzek : public kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  TOknoPrzek(QWidget* owner, const std::string& caption, int sectionNo);

  int SectionNo;
  bool ShowChains = false;
  bool ShowOverallDims = false;
  bool ShowAxes = false;
  // Whether fitting the picture moves the section to its centroid first.
  bool MoveToCentroid = true;

  void PaintWindow(platform::Dc& dc) override;
  void ZoomFit() override;
  // Command 1130: room for the chains and overall dimensions that are shown.
  void CmZoomFit();

 protected:
  void CreateWnd() override;
};

class TOknoPrzekZM : public kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  TOknoPrzekZM(QWidget* owner, const std::string& caption, int startSection, int endSection);

  int StartSection;
  int EndSection;
  bool ShowChains = false;

  void PaintWindow(platform::Dc& dc) override;
  void ZoomFit() override;
  void CmZoomFit();
  void DrawVaryingSection(platform::Dc& dc);
  // The interpolated section drawn filled: slot 0, unless a view keeps its
  // own.
  virtual TPrzekroj* VaryingSection() const;
  void DrawChains(platform::Dc& dc);

 protected:
  void CreateWnd() override;
};

}  // namespace framecalc::sections
