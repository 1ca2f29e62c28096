#pragma once
// The catalogue picker of a profile, the catalogue browser and the dialog
// of one catalogue entry; EditProfile opens the right dialog for a profile.
#include <QPixmap>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/kernel/ui/res_dialog.h"
#include "framecalc/sections/ui/catalogue_browser.h"

namespace framecalc::sections {

class TProfil;

class TProfKatal : public kernel::TResDialog {
  Q_OBJECT

 public:
  TProfKatal(QWidget* owner, TProfil* profile, std::string caption, bool coldFormed);

  TProfil* Profile;
  std::string Caption;
  bool ColdFormed;
  std::uint8_t Filter = 0;
  std::int32_t RememberedIndex = 0;
  std::vector<int> TabStops;

  std::filesystem::path CataloguePath() const;
  void FillMaterials();
  // Reads the selected record into the profile; false after the message
  // when it cannot be read.
  bool ReadSelected();

 protected:
  void SetupWindow() override;
  void OkCommand() override;

 private:
  void Dimensions();
};

// The catalogue browser; its owner keeps it (it does not free itself).
class TKatalogiPrf : public kernel::TResDialog {
  Q_OBJECT

 public:
  explicit TKatalogiPrf(QWidget* owner);

  char Letter = 'I';
  std::string SubVariant;
  std::uint8_t Variant = kVariantRolled;
  int CurrentButton = kFirstShapeButton;

  std::filesystem::path CataloguePath() const;
  void ChooseVariant(std::uint8_t variant);
  void ChooseShape(int buttonId);
  bool SelectShape(int buttonId);
  void RefreshButtons();
  void FillList();
  // The catalogue entry commands.
  void NewEntry();
  void ChangeEntry();
  void DeleteEntry();

  // The pictures of a shape button: normal, current, disabled.
  std::array<QPixmap, kShapeButtonCount> Normal, Current, Disabled;
  std::vector<KatRecordBytes> Records;

 protected:
  void SetupWindow() override;

 private:
  bool EditEntry(KatRecord& record);
};

// One catalogue entry in its "KAT_*" template.
class TKatalogWpis : public kernel::TResDialog {
  Q_OBJECT

 public:
  TKatalogWpis(QWidget* owner, const CatalogueEntryTemplate& entry, char letter, KatRecord record);

  CatalogueEntryTemplate Entry;
  char Letter;
  KatRecord Record;

  void Compute();

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void ReadItems(KatRecord& record) const;
  void ShowItems(const KatRecord& record, bool sectionValuesOnly);
  // Each value item's text as shown, with the value it stands for.
  std::map<int, std::pair<std::string, double>> Shown;
};

// A section value (the centimetre row of a catalogue entry) with four
// significant digits, trailing zeros dropped: 7.643406 → "7,643".
std::string SectionValueText(double x);

// Opens the dimensions dialog of a user-defined profile (and of "B" and
// "D") or the catalogue picker of any other; true after OK.
bool EditProfile(QWidget* owner, TProfil& profile, bool coldFormed);

}  // namespace framecalc::sections
