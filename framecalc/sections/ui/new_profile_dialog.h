#pragma once
// "Nowy Profil" (template 2003): one new profile for the section of the
// definition window, from a catalogue (rolled and welded, or cold-formed)
// or by its dimensions. The result is BiezacyProfil.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::sections {

class TMaterial;
class TProfil;
class TRysProfDef;

inline constexpr int kDialogNewProfile = 2003;
inline constexpr int kItemNewProfileKindFirst = 401;  // 401 + kind
inline constexpr int kItemNewProfileList = 130;
inline constexpr int kItemNewProfileLabel = 113;
inline constexpr int kItemNewProfileOpenings = 420;
inline constexpr int kItemNewProfileRaised = 421;
inline constexpr int kTextCatalogueRecordUnreadable = 9032;  // "Nie można odczytać profilu z katalogu: "

// The working profile handed between the definition window and the dialog:
// the dialog replaces it while the user works; after OK the caller takes
// it, after Cancel it is none.
std::unique_ptr<TProfil>& BiezacyProfil();

class TNowyProf : public kernel::TResDialog {
  Q_OBJECT

 public:
  // `sectionMaterial`: the material of the owner's section (may be null).
  TNowyProf(QWidget* owner, TMaterial* sectionMaterial);
  ~TNowyProf() override;

  std::uint8_t Kind = 0;
  int CurrentButton = 501;
  std::uint8_t Filter = 0;
  int RememberedRow = 0;
  bool Zmieniony = false;
  TRysProfDef* Rys = nullptr;
  std::vector<int> TabStops;

  void ApplyKind();
  void FillCatalogueList();
  void PressShape(int button);
  void ChooseKind(std::uint8_t kind);
  void FillMaterialList();
  void ChooseFilter(std::uint8_t filter);
  void ShowDimensions();
  void ToggleUnits();
  void SyncCorrugatedWeb();
  bool ReadCatalogueRecord();
  void done(int result) override;
  // The catalogue file of the current shape and kind.
  std::filesystem::path CataloguePath() const;

 protected:
  void SetupWindow() override;
  void OkCommand() override;
  void CancelCommand() override;

 private:
  TProfil& Profile() const;
  bool Milimetry() const;
  void RefreshShapeButtons();
  void CorrugatedChosen(int combo);
  void SetMaxima();

  TMaterial* sectionMaterial_;
};

}  // namespace framecalc::sections
