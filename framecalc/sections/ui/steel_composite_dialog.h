#pragma once
// The steel built-up section editor (template 2020): edits section N of the
// section table in place and puts a copy back on Cancel.
#include <filesystem>
#include <memory>
#include <vector>

#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/sections/ui/section_windows.h"
#include "framecalc/sections/ui/steel_composite.h"

namespace framecalc::sections {

inline constexpr int kDialogSteelComposite = 2020;
inline constexpr int kItemSteelTypeFirst = 750;
inline constexpr int kItemSteelProfile = 510;
inline constexpr int kItemSteelMaterial = 305;
inline constexpr int kItemSteelSpacingA = 101;
inline constexpr int kItemSteelSpacingB = 103;
inline constexpr int kItemSteelDescription = 113;
inline constexpr int kItemSteelOrientation = 201;
inline constexpr int kItemSteelTurn = 202;
inline constexpr int kItemSteelCharacteristics = 210;
inline constexpr int kBitmapSteelTypeFirst = 1850;

// The picture: the section with its spacing dimensions.
class TRysPrzekStal : public TOknoPrzek {
  Q_OBJECT

 public:
  TRysPrzekStal(QWidget* owner, int sectionNo, const SteelCompositeLayout& layout);
  void PaintWindow(platform::Dc& dc) override;

 private:
  const SteelCompositeLayout& layout_;
};

class TDialogWielo : public kernel::TResDialog {
  Q_OBJECT

 public:
  // Section N must exist in the section table (a new one without profiles
  // is built at once). The catalogues are read from `catalogueFolder`;
  // empty takes the options' profile folder.
  TDialogWielo(QWidget* owner, int sectionNo, std::filesystem::path catalogueFolder = {});
  ~TDialogWielo() override;
  // The window's close button cancels as the Cancel button does, so the
  // section is put back.
  void reject() override;

  SteelCompositeLayout Layout;
  int SectionNo;
  TRysPrzekStal* Picture = nullptr;

  void SelectKind(std::uint8_t index);
  void BuildSection();
  void FillProfileList();
  void Turn();
  void SwitchOrientation();
  // The section's values with its axes shown in the picture.
  void ShowCharacteristics();

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  void CancelCommand() override;

 private:
  TPrzekroj& Section() const;
  bool ReadCatalogue();
  void ApplyEnabling();
  void RefreshDescription();
  void RefreshTypeButtons();
  void WriteSpacings();
  void Rebuilt();
  void MaterialChanged();

  std::filesystem::path folder_;
  std::vector<KatRecordBytes> records_;
  std::unique_ptr<TPrzekroj> backup_;
};

}  // namespace framecalc::sections
