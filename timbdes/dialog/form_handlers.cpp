/*
 * Turns raw input from the form's controls into changes of the design data, and returns what the
 * controls should then show. The weakening grid and the vector of holes are edited side by side:
 * grid row r belongs to holes[r - 1], row 0 being the header, so the same pair has to go through
 * each edit. Numbers typed as text are read by ParseFloatText and written back by
 * FormatFloatWidth. A joint kind is built first, put to the caller's test, and only then swapped
 * into its slot.
 */
#include "timbdes/dialog/form_handlers.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/checks/joints/notch_joint.h"
#include "timbdes/checks/joints/plate_joint.h"

namespace timbdes {

namespace fk = framecalc::kernel;

bool ValueChanged(double stored, double entered) { return std::abs(entered - stored) > 1e-5; }

std::vector<double> ParsePositions(std::string_view text) {
  // Line breaks count as blanks; a final blank ends the last position
  // without starting another.
  std::vector<double> out;
  std::string current;
  bool open = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r') {
      out.push_back(fk::ParseFloatText(current));
      current.clear();
      open = false;
    } else {
      current += c;
      open = true;
    }
  }
  // Takes a last position that no blank closes: "1.5 3" and "1.5 3 " both give 1.5 and 3, because
  // in the second the blank has already stored the 3 and cleared `open`.
  if (open) out.push_back(fk::ParseFloatText(current));
  return out;
}

std::string PositionsText(const std::vector<double>& positions) {
  std::string text;
  for (const double p : positions) text += fk::FormatFloatWidth(9, 2, false, p) + " ";
  return text;
}

namespace {

std::string OneDecimal(double v) { return fk::FormatFloatWidth(9, 1, false, v); }

void Renumber(TWeakeningGrid& grid) {
  // Starts below the header and stops before the last row, so the "*" keeps its mark.
  for (int r = 1; r < grid.RowCount() - 1; ++r) grid.Rows[static_cast<std::size_t>(r)][0] = std::to_string(r);
}

}  // namespace

TWeakeningGrid GridOfWeakenings(const std::vector<TOtwor>& holes) {
  TWeakeningGrid grid;
  grid.Rows.push_back({"Nr", "h", "b", "y", "z"});
  for (std::size_t i = 0; i < holes.size(); ++i) {
    const TOtwor& o = holes[i];
    grid.Rows.push_back({std::to_string(i + 1), OneDecimal(o.H), OneDecimal(o.B), OneDecimal(o.Y), OneDecimal(o.Z)});
  }
  // Even with no holes the grid has two rows, header and "*"; GridCellEdited takes whatever row is
  // last for the "*" row.
  grid.Rows.push_back({"*", "", "", "", ""});
  return grid;
}

void GridCellEdited(TWeakeningGrid& grid, std::vector<TOtwor>& holes, int row, int column, const std::string& text) {
  if (row < 1 || row >= grid.RowCount() || column < 1 || column > 4) return;
  grid.Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
  // With two weakenings the "*" row is row 3: it gets the number 3, a new "*" row follows as row
  // 4, and the holes grow to 3.
  if (row == grid.RowCount() - 1) {
    grid.Rows[static_cast<std::size_t>(row)][0] = std::to_string(row);
    grid.Rows.push_back({"*", "", "", "", ""});
    holes.resize(static_cast<std::size_t>(row));
  }
  for (int r = 1; r < grid.RowCount() - 1; ++r) {
    for (int c = 1; c <= 4; ++c) {
      std::string& cell = grid.Rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // The edited column is left out in each row, so a cell just cleared stays blank in the grid
      // while its weakening takes 0.
      if (c != column && cell.empty()) cell = OneDecimal(0);
    }
  }
  if (static_cast<std::size_t>(row) > holes.size()) holes.resize(static_cast<std::size_t>(row));
  // This reference is taken only after the push_back above, which may move the rows in memory.
  const auto& cells = grid.Rows[static_cast<std::size_t>(row)];
  TOtwor& o = holes[static_cast<std::size_t>(row - 1)];
  o.H = fk::ParseFloatText(cells[1]);
  o.B = fk::ParseFloatText(cells[2]);
  o.Y = fk::ParseFloatText(cells[3]);
  o.Z = fk::ParseFloatText(cells[4]);
}

bool GridRowDeleted(TWeakeningGrid& grid, std::vector<TOtwor>& holes, int row) {
  if (!grid.IsDataRow(row)) return false;
  grid.Rows.erase(grid.Rows.begin() + row);
  // The grid can hold a row for which no hole exists yet; then only the row goes.
  if (static_cast<std::size_t>(row - 1) < holes.size()) holes.erase(holes.begin() + (row - 1));
  Renumber(grid);
  return true;
}

std::string GridCellText(const std::string& text) { return OneDecimal(fk::ParseFloatText(text)); }

void SetSteelPlates(TPolaczTrzpien& joint, bool ticked) {
  joint.SteelPlates = ticked ? 1 : 0;
  // Runs for unticking too, so either change of the tick also clears double shear and notching.
  joint.Plywood = joint.DoubleShear = joint.Notched = 0;
}

void SetPlywood(TPolaczTrzpien& joint, bool ticked) {
  joint.Plywood = ticked ? 1 : 0;
  joint.SteelPlates = joint.DoubleShear = joint.Notched = 0;
}

TBucklingBoxes SetBucklingMethod(TDane& dane, int item, double barLength, double receivedFactor) {
  dane.SposobNaDlug = item == 1 ? 1 : 0;
  TBucklingBoxes boxes;
  boxes.Enabled = dane.SposobNaDlug != 0;
  // Leaving the entered method overwrites the stored length with the bar's, so an entered length
  // is lost; the stored factor Mi survives, and only the box shows the received one.
  if (!boxes.Enabled) dane.Lwo = barLength;
  boxes.Mi = boxes.Enabled ? dane.Mi : receivedFactor;
  boxes.Lwo = dane.Lwo;
  return boxes;
}

const std::array<const char*, kJointKindItems> kJointKindTexts = {
    "<nieokreślone>", "Gwoździe", "Wkręty", "Śruby/Sworznie", "Płytki kolczaste", "Wrąb"};

std::unique_ptr<TPolacz0> NewJointOfKind(int item, std::uint8_t endA) {
  switch (item) {
    case kJointNails:
    case kJointScrews:
    case kJointBolts:
      // Nails, screws and bolts share one class, and the item number itself is handed over as the
      // kind.
      return std::make_unique<TPolaczTrzpien>(static_cast<std::uint8_t>(item), endA);
    case kJointNotch:
      return std::make_unique<TPolaczWrab>(endA);
    case kJointPlates:
      return std::make_unique<TPolaczPlytkiKol>(endA);
    default:
      return std::make_unique<TPolacz0>(endA);
  }
}

TJointChoice ChooseJointKind(std::unique_ptr<TPolacz0>& slot, std::uint8_t endA, int item,
                             const std::function<bool(const TPolacz0&)>& allowed) {
  TJointChoice choice;
  std::unique_ptr<TPolacz0> fresh = NewJointOfKind(item, endA);
  if (fresh) {
    // The joined bar is copied before `allowed` is asked, so the test sees the new joint with its
    // bar. Until it accepts, the slot is not touched.
    if (slot) fresh->JoinedBar = slot->JoinedBar;
    if (allowed && !allowed(*fresh)) fresh.reset();
  }
  if (!fresh) return choice;
  choice.Accepted = true;
  choice.BoxItem = item;
  // The old joint has to be moved out first; assigning to the slot while it still held the joint
  // would destroy it.
  choice.Old = std::move(slot);
  slot = std::move(fresh);
  return choice;
}

}  // namespace timbdes
