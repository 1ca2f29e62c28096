#pragma once
// The timber built-up section editor (template 2030): edits section N of
// the section table in place, boards are selected in the picture (Shift adds
// or removes one) and take the material chosen in the list.
#include <memory>

#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/sections/ui/section_windows.h"
#include "framecalc/sections/ui/timber_composite.h"

namespace framecalc::sections {

inline constexpr int kDialogTimberComposite = 2030;
inline constexpr int kItemTimberLayoutFirst = 900;
inline constexpr int kItemTimberBoxFirst = 102;  // 102, 104, 106, 108; labels one below
inline constexpr int kItemTimberMaterialName = 109;
inline constexpr int kItemTimberSectionName = 110;
inline constexpr int kItemTimberMaterial = 305;
inline constexpr int kItemTimberTurn = 202;
inline constexpr int kItemTimberCharacteristics = 210;
inline constexpr int kBitmapTimberLayoutFirst = 1900;

class TDialogDrewWielo;

// The picture: a click selects the board under it, Shift+click adds or
// removes one; Tab leaves forward, Shift+Tab backward.
class TRysPrzekDrew : public TOknoPrzek {
  Q_OBJECT

 public:
  TRysPrzekDrew(TDialogDrewWielo* dialog, int sectionNo);
  void PaintWindow(platform::Dc& dc) override;
  // World point of a client point.
  kernel::PointF ClientToWorld(QPoint pos) const;

  // Set while the picture has the keyboard focus; a frame along the
  // client edges shows it.
  bool Focused = false;

 protected:
  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TDialogDrewWielo* dialog_;
};

class TDialogDrewWielo : public kernel::TResDialog {
  Q_OBJECT

 public:
  TDialogDrewWielo(QWidget* owner, int sectionNo);
  ~TDialogDrewWielo() override;
  // The window's close button cancels as the Cancel button does, so the
  // section is put back.
  void reject() override;

  TimberCompositeLayout Layout;
  int SectionNo;
  TRysPrzekDrew* Picture = nullptr;

  void SelectLayout(std::uint8_t layout);
  void BuildSection();
  void FillEdits();
  void ShowSelectionMaterial();
  // A board hit in the picture (-1 none), as the picture reports it.
  void BoardClicked(int board, bool shift);
  // The section's values with its axes shown, in both views of a section
  // of several materials as the user switches them.
  void ShowCharacteristics();

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  void CancelCommand() override;

 private:
  friend class TRysPrzekDrew;
  TPrzekroj& Section() const;
  void Rebuilt();
  void MaterialChosen();
  void SetSectionName();
  void RefreshLayoutButtons();
  void ApplyEnabling();

  std::unique_ptr<TPrzekroj> backup_;
};

}  // namespace framecalc::sections
