#pragma once
// What the input and results dialogs of the angle-cleat connection (kind 3)
// and of the connection to a stiffener plate (kind 4) do, without widgets:
// each presenter fills its dialog through a KindDialogView, reacts to the
// dialog's commands and reads the controls back when the dialog closes.
// The dialog hands its controls over as the view; tests hand a table.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/dc.h"

namespace framecalc::sections {
class TMaterial;
class TProfil;
}  // namespace framecalc::sections

namespace jointdes::checks {
class TPolaczNKat;
class TPolaczNZeb;
}  // namespace jointdes::checks

namespace jointdes::dialog {

// Notification codes of the controls' commands.
inline constexpr int kCodeClicked = 0;
inline constexpr int kCodeSelChange = 1;
inline constexpr int kCodeKillFocus = 0x200;

// Dialog templates.
inline constexpr int kTemplateCleatInput = 10300;
inline constexpr int kTemplateCleatResults = 10310;  // + 1 for welded cleats
inline constexpr int kTemplateStiffenerInput = 10400;
inline constexpr int kTemplateStiffenerResults = 10410;

// The controls of a kind's dialog as the presenters see them. Lists carry a
// number with each line; -1 selects nothing.
class KindDialogView {
 public:
  virtual ~KindDialogView() = default;
  virtual std::string Text(int id) const = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  virtual bool Checked(int id) const = 0;
  virtual void Check(int id, bool on) = 0;
  virtual void Enable(int id, bool on) = 0;
  virtual void Show(int id, bool on) = 0;
  virtual void ClearList(int id) = 0;
  virtual void AddToList(int id, const std::string& text, std::intptr_t data) = 0;
  virtual int Selection(int id) const = 0;
  virtual void Select(int id, int index) = 0;
  virtual std::intptr_t Data(int id, int index) const = 0;
  // Calculate and Verify the connection, the verdict in the status panel.
  virtual void Recalculate() = 0;
  // Message 1127 to framecalc: the node's connection data changed.
  virtual void PostDataChanged() = 0;
};

// Fills list `item` with the names of the catalogue of the profile's shape
// (in the options' catalogue folder) in file order, selects the profile's
// entry (the first when it has none) and fills the profile from it. A
// catalogue that cannot be read: "Brak zbioru: " + letter + ".kat" in a box,
// the list left empty, the profile unchanged, false.
bool FillCatalogueList(KindDialogView& view, int item, framecalc::sections::TProfil& profile);
// Fills the profile from the entry selected in list `item` and recomputes
// its section values. A catalogue that cannot be read: the message, the
// profile unchanged, false.
bool LoadSelectedCatalogueEntry(KindDialogView& view, int item, framecalc::sections::TProfil& profile);
// Item 105: the node's girder from its selected entry, then Recalculate.
void SupportProfileChange(KindDialogView& view, const ConnectionNode& node);

// The steels of the library in list `item`, each with its number; selects
// `current` (the first when it is not there).
void FillSteelList(KindDialogView& view, int item, const framecalc::sections::TMaterial* current);
// Bolt sizes M10 .. M30 and classes 3.6 .. 12.9 with their selections,
// categories A .. C.
void FillBoltLists(KindDialogView& view, std::uint8_t diameterIndex, std::int32_t classIndex, std::uint8_t category);

// Swaps the legs b1 and b2 of an angle (with their centroid offsets).
void SwapAngleLegs(framecalc::sections::TProfil& angle);

// A results comparison: value, " < " when value − limit < −1e-5, else " > ",
// then the limit, both with FloatToText width 8 and `decimals`.
std::string ComparisonText(double value, double limit, int decimals);
// The text colour of a results item: blue RGB(0, 0, 192) for an item above
// 400 whose text holds '<', red for the other items above 400; false (the
// default colour) for items up to 400.
bool ResultColour(int item, const std::string& text, platform::Color& colour);

// The input dialog of kind 3 (template 10300).
class TDialogNKatPresenter {
 public:
  TDialogNKatPresenter(KindDialogView& view, checks::TPolaczNKat& connection);
  void Setup();
  // A control's command; true when the presenter handled it.
  bool Command(int item, int code);
  // "ZAMKNIJ": every control read back, 1127 when the data changed.
  void Close();
  // Whether the connection or the node's girder differ from when the
  // dialog opened.
  bool Changed() const;

 private:
  std::vector<std::string> Take() const;
  void ChangeGirderShape(char letter);
  void EnableWelds();
  void CategoryChosen();

  KindDialogView& view_;
  checks::TPolaczNKat& c_;
  std::vector<std::string> opened_;
};

// The input dialog of kind 4 (template 10400).
class TDialogNZebPresenter {
 public:
  TDialogNZebPresenter(KindDialogView& view, checks::TPolaczNZeb& connection);
  void Setup();
  bool Command(int item, int code);
  void Close();
  bool Changed() const;

 private:
  std::vector<std::string> Take() const;

  KindDialogView& view_;
  checks::TPolaczNZeb& c_;
  std::vector<std::string> opened_;
};

// The results dialogs: values, comparisons, rows shown by category and
// welding, labels that change with the category. `decimals` is the options'
// number of digits for results.
void FillNKatResults(KindDialogView& view, const checks::TPolaczNKat& connection, int decimals);
void FillNZebResults(KindDialogView& view, const checks::TPolaczNZeb& connection, int decimals);

}  // namespace jointdes::dialog
