#pragma once
// The bar property dialogs: sections and EJ factor (3001), type (3002 with
// the reversal button, 3201 without), and everything at once (3010 for one
// bar, 3011 for several with a three-state cable box). They work on the
// bar-editing values DanePreta only; the caller reads them after OK.
#include <cstdint>
#include <vector>

#include "framecalc/geometry/bar_editing.h"
#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/kernel/ui/window_world.h"

namespace framecalc::sections {
class TOknoPrzek;
}

namespace framecalc::geometry {

inline constexpr int kTemplateBarSections = 3001;
inline constexpr int kTemplateBarType = 3002;
inline constexpr int kTemplateGroupBarType = 3201;
inline constexpr int kTemplateBar = 3010;
inline constexpr int kTemplateBars = 3011;
inline constexpr std::uint16_t kTextBadBarSections = 139;  // "Niewłaściwe przekroje pręta."
inline constexpr std::uint16_t kTextSingleSection = 189;   // "&Przekrój:"
inline constexpr std::uint16_t kTextSectionA = 190;        // "Przekrój &A:"
// How far the variable-section layout moves the dialog's parts, in pixels.
inline constexpr int kSectionLayoutShift = 150;

// The tab stops 16, 72 and 108 of the section lists, scaled for the pixels per inch.
std::vector<int> SectionListTabStops(int pixelsPerInch);
// A line of the section lists: the number left-aligned in 4, a tab, the name.
std::string SectionListLine(int n);

// The sketch: the bar in its direction with its ends, hinges and bottom side.
class TRysPr : public kernel::TWindowWorld {
  Q_OBJECT

 public:
  explicit TRysPr(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;

 protected:
  void CreateWnd() override;
};

// The section part shared by the section dialog and the bar dialog.
class TBarSectionsPart : public kernel::TResDialog {
  Q_OBJECT

 public:
  TBarSectionsPart(QWidget* owner, int templ);

  bool Variable = false;
  sections::TOknoPrzek* PictureA = nullptr;
  sections::TOknoPrzek* PictureB = nullptr;

  // The variable-section flag toggled by item 303, and its layout.
  void ApplySectionLayout();

 protected:
  void SetupSections(bool multiple);
  // PrzekrojA and PrzekrojB from the lists; false (and text 139) when the
  // two may not be joined in one bar.
  bool ReadSections();
};

class TDialogPrzekPr : public TBarSectionsPart {
  Q_OBJECT

 public:
  explicit TDialogPrzekPr(QWidget* owner, int templ = kTemplateBarSections);

 protected:
  void SetupWindow() override;
  bool CanClose() override;
};

class TDialogTypPr : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogTypPr(QWidget* owner, int templ);
  TRysPr* Sketch = nullptr;

 protected:
  void SetupWindow() override;
  bool CanClose() override;
};

class TDialogPr : public TBarSectionsPart {
  Q_OBJECT

 public:
  TDialogPr(QWidget* owner, int templ);
  TRysPr* Sketch = nullptr;
  // The cable box's state: 0, 1, or 2 for "no change".
  int CableState = 0;

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void CableClicked();
};

}  // namespace framecalc::geometry
