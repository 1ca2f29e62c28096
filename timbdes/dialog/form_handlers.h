#pragma once
// What the design form's input handlers do to the design data, without a
// window: when an edited value counts as a change, the weakening positions
// read off their box, the weakening grid with its "*" row, the side plates
// of a dowel-type joint, the switch of the buckling-length method and the
// choice of a joint kind. The form binds these to its controls and
// recomputes after each change.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "timbdes/model/drewno_record.h"

namespace timbdes {

class TPolaczTrzpien;

// An edited real differs from the stored one by more than 1e-5.
bool ValueChanged(double stored, double entered);

// The positions typed into the weakening positions box: every blank ends
// one, so two blanks in a row give a position 0; a text that is no number
// reads as 0.
std::vector<double> ParsePositions(std::string_view text);
// The box's text: each position with two decimals and a blank after it.
std::string PositionsText(const std::vector<double>& positions);

// The weakening grid as the form shows it: the header row "Nr", "h", "b",
// "y", "z", a row per weakening (its number from 1 and H, B, Y, Z with one
// decimal) and a last row holding "*".
struct TWeakeningGrid {
  std::vector<std::array<std::string, 5>> Rows;
  int RowCount() const { return static_cast<int>(Rows.size()); }
  bool IsDataRow(int row) const { return row > 0 && row < RowCount() - 1; }
};
TWeakeningGrid GridOfWeakenings(const std::vector<TOtwor>& holes);
// A cell of row `row` (1 and up), column `column` (1..4) edited to `text`:
// the "*" row becomes a new weakening with a new "*" row under it, the
// other empty cells of the data rows get 0, and the row's weakening takes
// its four values.
void GridCellEdited(TWeakeningGrid& grid, std::vector<TOtwor>& holes, int row, int column, const std::string& text);
// Delete on a data row: the row and its weakening go, the rows are
// numbered again. False (nothing done) on the header or the "*" row.
bool GridRowDeleted(TWeakeningGrid& grid, std::vector<TOtwor>& holes, int row);
// A cell left with Enter, Tab or an arrow: its value with one decimal.
std::string GridCellText(const std::string& text);

// The side plates of a dowel-type joint: ticking the steel plates or the
// plywood sets that one and turns the other, double shear and notching off.
void SetSteelPlates(TPolaczTrzpien& joint, bool ticked);
void SetPlywood(TPolaczTrzpien& joint, bool ticked);

// The buckling-length method chosen (item 0 "wg mechaniki", 1 "zadana"):
// what the factor and length boxes then show and whether they take input.
struct TBucklingBoxes {
  double Mi = 0;
  double Lwo = 0;
  bool Enabled = false;
};
TBucklingBoxes SetBucklingMethod(TDane& dane, int item, double barLength, double receivedFactor);

// The joint-kind boxes' items: 0 "<nieokreślone>", 1 nails, 2 screws,
// 3 bolts, 4 punched plates, 5 notch.
inline constexpr int kJointKindItems = 6;
extern const std::array<const char*, kJointKindItems> kJointKindTexts;
// A new joint of the item's kind at the end; nullptr for a kind that this
// build cannot design yet.
std::unique_ptr<TPolacz0> NewJointOfKind(int item, std::uint8_t endA);
// Choosing a kind for an end: the new joint, when `allowed` accepts it,
// takes the old one's place and its joined bar, and the old one is handed
// back (to be freed after the redraw). When refused, the box goes back to
// item 0 and the old joint stays.
struct TJointChoice {
  bool Accepted = false;
  int BoxItem = 0;
  std::unique_ptr<TPolacz0> Old;
};
TJointChoice ChooseJointKind(std::unique_ptr<TPolacz0>& slot, std::uint8_t endA, int item,
                             const std::function<bool(const TPolacz0&)>& allowed);

}  // namespace timbdes
