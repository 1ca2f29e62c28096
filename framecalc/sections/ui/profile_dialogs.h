#pragma once
// The dimensions dialog of a user-defined profile with its live sketch, and
// the characteristics dialog of a section.
#include <cstdint>
#include <vector>

#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/kernel/ui/window_world.h"

namespace framecalc::sections {

class TProfil;
class TProfDef;

class TRysProfDef : public kernel::TWindowWorld {
  Q_OBJECT

 public:
  TRysProfDef(QWidget* dialog, TProfil* profile);
  void PaintWindow(platform::Dc& dc) override;

  TProfil* Profile;
};

class TProfDef : public kernel::TResDialog {
  Q_OBJECT

 public:
  TProfDef(QWidget* owner, bool tylkoWymiary, TProfil* profile, int resourceId);

  TProfil* Profile;
  bool TylkoWymiary;
  TRysProfDef* Rys = nullptr;
  std::uint8_t FiltrRodzaju = 0;
  std::vector<int> TabStops;
  bool Zmieniony = false;

  void FillMaterials();
  void MatchCorrugatedWeb();
  void SwitchUnit();
  bool Milimetry() const;
  void ChooseFilter(std::uint8_t kind);

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  void ShowUnit();
  void SetMaxima();
  void CorrugatedChosen(int comboId);
};

// Opens the dimensions dialog of a user-defined profile (the template of
// its shape); true after OK.
bool EditProfileDimensions(QWidget* owner, TProfil& profile, bool tylkoWymiary);

// The tab stops 16 and 68 of the material lists, scaled for the screen.
std::vector<int> MaterialTabStops(int pixelsPerInch);

class TCharakterystyka : public kernel::TResDialog {
  Q_OBJECT

 public:
  inline static constexpr int kSwitchView = 120;

  TCharakterystyka(QWidget* owner, double x0, double y0, std::uint8_t view, int sectionNumber);

  int SectionNumber;
  std::uint8_t View;
  double X0, Y0;

 protected:
  void SetupWindow() override;
};

}  // namespace framecalc::sections
