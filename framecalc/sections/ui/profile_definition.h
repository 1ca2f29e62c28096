#pragma once
// What the dimensions dialog of a user-defined profile does, without its
// widgets: which edits each template shows, the mm/cm switch, the standard
// corrugated-web girders and the storing of the typed dimensions.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace framecalc::sections {

class TProfil;

// The dimension edits and the profile fields they carry.
inline constexpr std::array<int, 8> kProfDefEdits = {521, 522, 523, 524, 532, 534, 525, 526};
double& ProfDefField(TProfil& profile, int editId);
// Whether template 2011 .. 2015 shows the edit (the others only carry their value).
bool ProfDefEditVisible(int resourceId, int editId);
// The template of the shape's dimensions dialog.
int ProfDefResource(char shape);

// Texts of the edits in the unit: mm with 1 decimal, cm (×0.1) with 2.
std::string ProfDefText(double mm, bool milimetry);
// A typed text read back in mm.
double ProfDefMillimetres(const std::string& text, bool milimetry);
// The edits' greatest value in the unit.
double ProfDefMaximum(bool milimetry);
// One edit's text after the unit switch (towards mm when `toMilimetry`).
std::string SwitchUnitText(const std::string& text, bool toMilimetry);

// The corrugated-web girder lists: combo 602, 603 and 605 entries after
// their empty first entry.
const std::vector<std::string>& CorrugatedWebClasses();   // "A", "B", "C"
const std::vector<std::string>& CorrugatedWebHeights();   // "500" ... "1500"
const std::vector<std::string>& CorrugatedWebFlanges();   // "200x10" ... "430x30"

// The dimensions of an S profile in mm.
struct CorrugatedDims {
  double H = 0, S = 0, g = 0, t = 0, S2 = 0, t2 = 0;
};
// The selections of the combos 602, 603, 605 (0 = the empty entry).
struct CorrugatedChoice {
  int Class = 0, Web = 0, Flange = 0;
};
CorrugatedChoice MatchCorrugatedWeb(const CorrugatedDims& d);
// A choice in a combo (index with the empty entry at 0, > 0) changes the
// dimensions as the girder lists say.
void ApplyCorrugatedClass(CorrugatedDims& d, int index);
void ApplyCorrugatedWeb(CorrugatedDims& d, int index);
void ApplyCorrugatedFlange(CorrugatedDims& d, int index);

// The girder combos of the profile dialogs and the edits they fill.
inline constexpr int kComboCorrugatedClass = 602, kComboCorrugatedWeb = 603, kComboCorrugatedFlange = 605;
// The dimensions of the edits 521 .. 534 (`itemText` reads an edit) in mm.
CorrugatedDims CorrugatedDimsOfEdits(const std::function<std::string(int)>& itemText, bool milimetry);
// A choice `index` (> 0) in one of the girder combos: the edits it rewrites
// with their new texts (the edits show mm while a girder is chosen).
std::vector<std::pair<int, std::string>> CorrugatedChoiceEdits(int combo, int index, CorrugatedDims d);

// OK of the dialog: the typed dimensions (mm, in kProfDefEdits order) and
// the hole box go into the profile only when the profile's dimension check
// passes on them; the check runs on a copy, so a refused OK leaves the
// profile as it was.
struct ProfDefOutcome {
  bool Accepted = false;  // false: the geometry was refused, nothing stored
  bool Zmieniony = false;
};
ProfDefOutcome StoreProfileDefinition(TProfil& profile, const std::array<double, 8>& mm, bool hole);

// Items that the profile dialogs share: the hole box, the material list and
// its kind filter buttons (210 + kind).
inline constexpr int kItemProfileHole = 410;
inline constexpr int kItemMaterialKindList = 200;
inline constexpr int kItemMaterialFilterFirst = 210;
inline constexpr int kItemMaterialFilterLast = 220;
inline constexpr int kMaterialFilterKinds[] = {0, 1, 2, 4, 5, 7};

// String-table entries.
inline constexpr std::uint16_t kTextPrzekroje = 138;          // "Przekroje"
inline constexpr std::uint16_t kTextBadGeometry = 148;        // "Zła geometria przekroju."
inline constexpr std::uint16_t kTextCorrugatedHeights = 2100;  // 2100 .. 2105
inline constexpr std::uint16_t kTextCorrugatedFlanges = 2110;  // 2110 .. 2131

}  // namespace framecalc::sections
