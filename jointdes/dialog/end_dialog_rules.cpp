/*
 * Moves the inputs of a welded or bolted end connection between the connection object and numbered
 * dialog items, and turns check results into item texts. Setup writes the fields out, Command
 * takes one edit or click back and asks for a recalculation, and Close reads the items again,
 * rebuilds the weld layout and posts a change when the inputs differ from the snapshot taken at
 * construction. The bolted rules also serve the bolt-row grid, whose displayed rows map onto six
 * fixed records. The result functions only read the connection and collect texts and hidden items.
 */
#include "jointdes/dialog/end_dialog_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/model/weld_layout.h"
#include "platform/core/real48.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using fk::FloatSign;
using fk::FloatToText;

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;

// Items of the stiffening plates: t, c, l of plate 1 and 2, the flange tf, bf
// of plate 1 and 2, the ribs g1, g2, a.
constexpr int kItemStiff1 = 301;
// Must stay a multiple of 10 away from plate 1: the commands take (id - 301) % 10 to tell t, c and
// l apart, so 312 gives 1, which is c.
constexpr int kItemStiff2 = 311;
// The first two items index KindValues directly by id - 321; the third is RibWeld.
constexpr int kItemRibs = 321;
constexpr int kItemFlange1 = 331;
// The same spacing rule holds here: (id - 331) % 10 is 0 for the thickness and 1 for the width of
// either flange.
constexpr int kItemFlange2 = 341;

std::string Cut(const std::string& text, std::size_t count) {
  return std::string(fk::Utf8Prefix(text, count));
}

}  // namespace

// A connection with a bisector uses the template numbered one above the base.
int EndTemplate(int base, const checks::TEndConnection& c) { return base + (c.Bisector != 0 ? 1 : 0); }

// Drops the sign, so "-12" is read as 12 and a size taken through here is never negative. `count`
// limits how much of the text is looked at.
double ReadAbsolute(const KindDialogItems& items, int id, std::size_t count) {
  return std::fabs(fk::TextToFloat(Cut(items.ItemText(id), count)));
}

// Each row carries the material's own number as its data, so StoreChosenMaterial can find the
// material again without relying on the row order.
void FillMaterialList(KindDialogItems& items, int id, std::uint8_t kind, const fs::TMaterial* current) {
  items.ClearItemList(id);
  int selected = -1;
  int index = 0;
  for (const auto& m : fs::MaterialList().Items()) {
    if (m->FRodzaj != kind) continue;
    items.AddItem(id, m->FNazwa, m->FNumer);
    // `index` counts the rows added, not the materials passed over. With the wanted kind at list
    // positions 0, 2 and 5 and the current one at 5, row 2 is selected.
    if (m.get() == current && selected < 0) selected = index;
    ++index;
  }
  // A current material that is null or of another kind selects row 0; the connection's own field
  // is not touched until the choice is stored.
  items.SetItemSelection(id, std::max(selected, 0));
}

// The field changes only when a row is selected and its number is found under the same kind;
// otherwise the former material stays. The pointer is borrowed from the material list, which keeps
// ownership.
void StoreChosenMaterial(const KindDialogItems& items, int id, std::uint8_t kind, fs::TMaterial*& field) {
  const int row = items.ItemSelection(id);
  if (row < 0) return;
  const auto number = static_cast<std::int32_t>(items.ItemData(id, row));
  if (fs::TMaterial* m = fs::MaterialList().FindMaterial(number, "", kind, false)) field = m;
}

// Turns the overflow of the 48-bit format into a false result, so a number too large to hold does
// not leave a dialog handler as an exception. Callers that show or recalculate only after a real
// change test the result.
bool StoreReal48(checks::Real48Value& field, double x) {
  try {
    field = x;
    return true;
  } catch (const platform::Real48Overflow&) {
    return false;
  }
}

// Copies inputs only, not results. PostWhenChanged sees nothing else, so a new input field must be
// added here and to the snapshot's comparison, or editing it alone would close the dialog without
// a change being posted.
EndInputSnapshot TakeEndSnapshot(const checks::TEndConnection& c) {
  EndInputSnapshot s;
  s.Kind = c.Kind;
  s.BarIndex = c.BarIndex;
  s.SupportingBar = c.SupportingBar;
  s.DynamicLoad = c.DynamicLoad;
  s.PositionSet = c.PositionSet;
  s.ForcesGiven = c.ForcesGiven;
  s.Offset = c.Offset;
  s.DrawnEnd = c.DrawnEnd;
  s.M1 = c.M1;
  s.V1 = c.V1;
  s.N1 = c.N1;
  s.ForceFactor = c.ForceFactor;
  s.KindValues = c.KindValues;
  s.Bisector = c.Bisector;
  s.PlateThickness = c.PlateThickness;
  s.PlateH1 = c.PlateH1;
  s.PlateH2 = c.PlateH2;
  s.PlateS1 = c.PlateS1;
  s.PlateS2 = c.PlateS2;
  s.PlateMaterial = c.PlateMaterial;
  s.Stiff1Flange = c.Stiff1Flange;
  s.Stiff2Flange = c.Stiff2Flange;
  s.Stiff1 = c.Stiff1;
  s.Stiff2 = c.Stiff2;
  s.SupportWallT1 = c.SupportWallT1;
  s.SupportWallLength = c.SupportWallLength;
  s.RibWeld = c.RibWeld;
  s.WeldSize = c.WeldSize;
  s.WeldRatio = c.WeldRatio;
  s.WeldInMm = c.WeldInMm;
  // For a welded end the cast gives null and the bolt fields keep their initial values in both
  // snapshots, so they never count as a difference.
  if (const auto* b = dynamic_cast<const checks::TPolaczDSrub*>(&c)) {
    s.FrictionFactor = b->FrictionFactor;
    s.BoltDistA = b->BoltDistA;
    s.BoltDistA2 = b->BoltDistA2;
    s.BoltDistB = b->BoltDistB;
    s.BoltDiameterIndex = b->BoltDiameterIndex;
    s.BoltClassIndex = b->BoltClassIndex;
    s.Category = b->Category;
    s.Preloaded = b->Preloaded;
    s.RepeatedLoad = b->RepeatedLoad;
    s.BoltRows = b->BoltRows;
  }
  return s;
}

// The projections above and below are added to the profile's height as the cut stretches it. With
// 20, 30, a height of 200 and a cut of 60 degrees the result is 20 + 30 + 200 / 0.5 = 450.
// CutAngle is in degrees and must not reach 90, where the cosine is zero.
double OverallPlateHeight(const checks::TEndConnection& c) {
  return c.PlateH1 + c.PlateH2 + (c.YMax - c.YMin) / std::cos(c.CutAngle * kDegToRad);
}

// The cut does not stretch the width, so no cosine enters here.
double OverallPlateWidth(const checks::TEndConnection& c) { return c.PlateS1 + c.PlateS2 + (c.XMax - c.XMin); }

// ---- the rules both kinds share ----

EndInputRules::EndInputRules(checks::TEndConnection& connection, KindDialogItems& items)
    : c_(connection), items_(items), snapshot_(TakeEndSnapshot(connection)) {}

// True when the S1 box stands for PlateS2 and the S2 box for PlateS1. Showing, reading and the
// single edits must all ask this, or a value would land on the opposite side of the plate. When
// the orientation cannot be determined the boxes are taken straight.
bool EndInputRules::S1EditsS2() const {
  try {
    return c_.OrientationSign() > 0;
  } catch (const std::out_of_range&) {
    return false;
  }
}

void EndInputRules::ShowNumber(int id, double value, int decimals) {
  items_.SetItemText(id, FloatToText(8, decimals, value));
}

void EndInputRules::ShowPlateHeight() { ShowNumber(kItemPlateH, OverallPlateHeight(c_)); }
void EndInputRules::ShowPlateWidth() { ShowNumber(kItemPlateS, OverallPlateWidth(c_)); }

// WeldInMm picks one of two separate fields, and with it the unit and the decimals. The other
// field keeps its value, so switching the unit back brings the earlier number up again.
void EndInputRules::ShowWeldSize() {
  if (c_.WeldInMm != 0) {
    ShowNumber(kItemWeldSize, c_.WeldSize, 0);
    items_.SetItemText(kItemWeldUnit, "mm");
  } else {
    ShowNumber(kItemWeldSize, c_.WeldRatio, 2);
    items_.SetItemText(kItemWeldUnit, "t");
  }
}

void EndInputRules::FillPlateSteels() { FillMaterialList(items_, kItemPlateSteel, fs::kRodzajStal, c_.PlateMaterial); }

void EndInputRules::StorePlateSteel() { StoreChosenMaterial(items_, kItemPlateSteel, fs::kRodzajStal, c_.PlateMaterial); }

// Fills the items both kinds have in common. The bolted end runs this first and then adds its own.
void EndInputRules::Setup() {
  const bool s1s2 = S1EditsS2();
  ShowNumber(kItemPlateT, c_.PlateThickness);
  ShowNumber(kItemPlateH1, c_.PlateH1);
  ShowNumber(kItemPlateH2, c_.PlateH2);
  ShowPlateHeight();
  ShowNumber(kItemPlateS1, s1s2 ? c_.PlateS2 : c_.PlateS1);
  ShowNumber(kItemPlateS2, s1s2 ? c_.PlateS1 : c_.PlateS2);
  ShowPlateWidth();
  // The array size must match the rows written below it: a spare slot would be zero-filled and
  // send a number to item 0.
  const std::array<std::pair<int, double>, 13> fields{{{kItemStiff1, c_.Stiff1T()},
                                                       {kItemStiff1 + 1, c_.Stiff1C()},
                                                       {kItemStiff1 + 2, c_.Stiff1L()},
                                                       {kItemStiff2, c_.Stiff2T()},
                                                       {kItemStiff2 + 1, c_.Stiff2C()},
                                                       {kItemStiff2 + 2, c_.Stiff2L()},
                                                       {kItemRibs, c_.RibT1()},
                                                       {kItemRibs + 1, c_.RibT2()},
                                                       {kItemRibs + 2, c_.RibWeld},
                                                       {kItemFlange1, c_.Stiff1Tf()},
                                                       {kItemFlange1 + 1, c_.Stiff1Bf()},
                                                       {kItemFlange2, c_.Stiff2Tf()},
                                                       {kItemFlange2 + 1, c_.Stiff2Bf()}}};
  for (const auto& [id, value] : fields) ShowNumber(id, value);
  ShowWeldSize();
  // The box means the opposite of the field: checked is a weld in proportion to the thickness,
  // which is WeldInMm == 0.
  items_.CheckItem(kItemWeldProportional, c_.WeldInMm == 0);
  FillPlateSteels();
}

// Keeps the plate projecting at least 10 beyond the stiffener's c plus its flange thickness. It
// only ever raises the height: with c = 80 and tf = 12 the least is 102, so 90 becomes 102 and 120
// stays.
void EndInputRules::ApplyProjectionRule(bool upper) {
  checks::Real48Value& h = upper ? c_.PlateH1 : c_.PlateH2;
  const double need = upper ? c_.Stiff1C() + c_.Stiff1Tf() + 10 : c_.Stiff2C() + c_.Stiff2Tf() + 10;
  if (h >= need) return;
  if (!StoreReal48(h, need)) return;
  // Shows `h` rather than `need`, so the box has the number as the field holds it. The overall
  // height follows, since it contains this projection.
  ShowNumber(upper ? kItemPlateH1 : kItemPlateH2, h);
  ShowPlateHeight();
}

// Takes the whole plate at once for Close, without looking for differences; the snapshot
// comparison finds those later.
void EndInputRules::ReadPlate() {
  const bool s1s2 = S1EditsS2();
  StoreReal48(c_.PlateThickness, ReadAbsolute(items_, kItemPlateT, kShortRead));
  StoreReal48(c_.PlateH1, ReadAbsolute(items_, kItemPlateH1, kShortRead));
  StoreReal48(c_.PlateH2, ReadAbsolute(items_, kItemPlateH2, kShortRead));
  StoreReal48(s1s2 ? c_.PlateS2 : c_.PlateS1, ReadAbsolute(items_, kItemPlateS1, kShortRead));
  StoreReal48(s1s2 ? c_.PlateS1 : c_.PlateS2, ReadAbsolute(items_, kItemPlateS2, kShortRead));
}

// Reads both stiffeners and both flanges straight into the connection. `count` is the text limit,
// which differs between the callers.
void EndInputRules::ReadStiffeners(std::size_t count) {
  for (auto [block, first] : {std::pair{&c_.Stiff1, kItemStiff1}, std::pair{&c_.Stiff2, kItemStiff2}}) {
    StoreReal48(block->A, ReadAbsolute(items_, first, count));
    StoreReal48(block->B, ReadAbsolute(items_, first + 1, count));
    StoreReal48(block->C, ReadAbsolute(items_, first + 2, count));
    // A stiffener exists with all three sizes or not at all: t = 10, c = 0, l = 150 is stored as
    // three zeros. Later code can therefore test any one of them.
    if (FloatSign(block->A * block->B * block->C) == 0) {
      block->A = 0;
      block->B = 0;
      block->C = 0;
    }
  }
  // Flanges follow the same rule with their two sizes. Their C has no item here and is left alone.
  for (auto [flange, first] :
       {std::pair{&c_.Stiff1Flange, kItemFlange1}, std::pair{&c_.Stiff2Flange, kItemFlange2}}) {
    StoreReal48(flange->A, ReadAbsolute(items_, first, count));
    StoreReal48(flange->B, ReadAbsolute(items_, first + 1, count));
    if (FloatSign(flange->A * flange->B) == 0) {
      flange->A = 0;
      flange->B = 0;
    }
  }
}

// Builds the layout in a local list and stores the welds derived from it in the connection. It
// uses the stiffener and flange sizes, so it has to run after they have been read.
void EndInputRules::RebuildWeldLayout() {
  TSpoinaList layout;
  EndPlates plates;
  plates.UpperStiffener = {c_.Stiff1T(), c_.Stiff1C(), c_.Stiff1L()};
  plates.LowerStiffener = {c_.Stiff2T(), c_.Stiff2C(), c_.Stiff2L()};
  plates.UpperFlange = {c_.Stiff1Tf(), c_.Stiff1Bf(), c_.Stiff1Flange.C};
  plates.LowerFlange = {c_.Stiff2Tf(), c_.Stiff2Bf(), c_.Stiff2Flange.C};
  // Without a section there is no outline to weld along; the connection then keeps the welds it
  // had.
  if (fs::SectionTable().Get(c_.SectionIndex) == nullptr) return;
  BuildWeldLayout(layout, c_.SectionIndex, c_.CutAngle, plates);
  c_.Welds = checks::EndWeldsOf(layout);
}

// Compares with the state at construction, so a value changed and set back posts nothing. It has
// to come last in Close, after each field is stored. The snapshot is not renewed, so another call
// with the same difference would post again.
bool EndInputRules::PostWhenChanged() {
  if (TakeEndSnapshot(c_) == snapshot_) return false;
  items_.PostChanged();
  return true;
}

// ---- the welded end ----

WeldedEndInputRules::WeldedEndInputRules(checks::TPolaczDSpaw& connection, KindDialogItems& items)
    : EndInputRules(connection, items) {}

// Returns true when the item and its notification were handled, even if the value turned out
// unchanged, and false for an unknown item or another notification. Edit boxes act when they lose
// the focus, not on each keystroke.
bool WeldedEndInputRules::Command(int id, int notifyCode) {
  const bool edit = notifyCode == kNotifyKillFocus;
  // True only when the number differs and could be stored. Leaving a box untouched thus costs no
  // recalculation.
  auto changed = [&](checks::Real48Value& field) {
    const double x = ReadAbsolute(items_, id, kShortRead);
    if (static_cast<double>(field) == x) return false;
    return StoreReal48(field, x);
  };
  // The view is fitted after the recalculation, so that it fits the new geometry.
  auto recalcFit = [&] {
    items_.Recalculate();
    items_.ZoomFit();
  };
  const bool s1s2 = S1EditsS2();
  switch (id) {
    case kItemPlateT:
      if (!edit) return false;
      StoreReal48(c_.PlateThickness, ReadAbsolute(items_, id, kShortRead));
      recalcFit();
      return true;
    case kItemPlateH1:
    case kItemPlateH2:
      if (!edit) return false;
      StoreReal48(id == kItemPlateH1 ? c_.PlateH1 : c_.PlateH2, ReadAbsolute(items_, id, kShortRead));
      ShowPlateHeight();
      recalcFit();
      return true;
    case kItemPlateS1:
    case kItemPlateS2: {
      if (!edit) return false;
      // The two tests cancel out: the S1 box means PlateS1 when the sides are straight and PlateS2
      // when they are exchanged, and the S2 box the reverse.
      const bool first = (id == kItemPlateS1) != s1s2;
      StoreReal48(first ? c_.PlateS1 : c_.PlateS2, ReadAbsolute(items_, id, kShortRead));
      ShowPlateWidth();
      recalcFit();
      return true;
    }
    case kItemPlateSteel:
      if (notifyCode != kNotifySelChange) return false;
      StorePlateSteel();
      items_.Recalculate();
      return true;
    case kItemStiff1:
    case kItemStiff1 + 1:
    case kItemStiff1 + 2:
    case kItemStiff2:
    case kItemStiff2 + 1:
    case kItemStiff2 + 2: {
      if (!edit) return false;
      checks::Real48Triple& block = id < kItemStiff2 ? c_.Stiff1 : c_.Stiff2;
      // Gives 0, 1 or 2 for t, c or l of either plate: 302 gives 1 and 313 gives 12 % 10 = 2.
      const int which = (id - kItemStiff1) % 10;
      if (!changed(which == 0 ? block.A : which == 1 ? block.B : block.C)) return true;
      // Only c can demand a higher plate here; t and l do not enter the projection rule. It runs
      // before the recalculation so that the raised height is already counted.
      if (which == 1) ApplyProjectionRule(id < kItemStiff2);
      recalcFit();
      return true;
    }
    case kItemFlange1:
    case kItemFlange1 + 1:
    case kItemFlange2:
    case kItemFlange2 + 1: {
      if (!edit) return false;
      checks::Real48Triple& flange = id < kItemFlange2 ? c_.Stiff1Flange : c_.Stiff2Flange;
      const bool thickness = (id - kItemFlange1) % 10 == 0;
      if (!changed(thickness ? flange.A : flange.B)) return true;
      // The flange thickness adds to the needed projection, the flange width does not.
      if (thickness) ApplyProjectionRule(id < kItemFlange2);
      recalcFit();
      return true;
    }
    case kItemRibs:
    case kItemRibs + 1:
    case kItemRibs + 2: {
      if (!edit) return false;
      // These fields are plain doubles, so they are assigned directly instead of going through
      // StoreReal48.
      double& field = id == kItemRibs + 2 ? c_.RibWeld : c_.KindValues[static_cast<std::size_t>(id - kItemRibs)];
      const double x = ReadAbsolute(items_, id, kShortRead);
      if (field == x) return true;
      field = x;
      items_.Recalculate();
      return true;
    }
    case kItemWeldSize:
      if (!edit) return false;
      (c_.WeldInMm != 0 ? c_.WeldSize : c_.WeldRatio) = ReadAbsolute(items_, id, kShortRead);
      recalcFit();
      return true;
    case kItemWeldProportional:
      if (notifyCode != kNotifyClicked) return false;
      // The flag has to be set first, because ShowWeldSize picks the number and the unit by it.
      c_.WeldInMm = items_.IsItemChecked(id) ? 0 : 1;
      ShowWeldSize();
      recalcFit();
      return true;
    default:
      return false;
  }
}

// Reads the items once more, so a box that still has the focus and sent no notification is not
// lost. Returns whether a change was posted.
bool WeldedEndInputRules::Close() {
  // The end plate belongs to the bisector form; without it the plate fields keep what they had.
  if (c_.Bisector != 0) ReadPlate();
  ReadStiffeners(kLongRead);
  c_.KindValues[0] = ReadAbsolute(items_, kItemRibs, kLongRead);
  c_.KindValues[1] = ReadAbsolute(items_, kItemRibs + 1, kLongRead);
  c_.RibWeld = ReadAbsolute(items_, kItemRibs + 2, kLongRead);
  // Must be known before the weld size is read, since it decides whether the number goes to
  // WeldSize or WeldRatio.
  c_.WeldInMm = items_.IsItemChecked(kItemWeldProportional) ? 0 : 1;
  (c_.WeldInMm != 0 ? c_.WeldSize : c_.WeldRatio) = ReadAbsolute(items_, kItemWeldSize, kShortRead);
  // The steel list need not be present in the dialog, so its selection is asked for only when it
  // is.
  if (items_.HasItem(kItemPlateSteel)) StorePlateSteel();
  RebuildWeldLayout();
  return PostWhenChanged();
}

// ---- the bolt-row grid ----

int BoltGridLayout::RecordOfRow(int k) const { return k <= RowsA ? k : 6 - (RowsA + RowsA2 - k); }

// Rows of the second group are counted backwards and marked with a prime. With two rows in each
// group the labels run 1, 2, 2', 1'.
std::string BoltGridLayout::RowLabel(int k) const {
  if (k <= RowsA) return std::to_string(k);
  return std::to_string(RowsA + RowsA2 - k + 1) + "'";
}

// Each group is cut to three rows, because the six records hold three for each: the first group
// fills them from record 1 upwards, the second ends at record 6. With two rows in each group,
// displayed rows 1 to 4 use records 1, 2, 5 and 6.
BoltGridLayout GridLayoutOf(const checks::TPolaczDSrub& c) {
  return {static_cast<int>(std::min<std::size_t>(c.BoltPosA.size(), 3)),
          static_cast<int>(std::min<std::size_t>(c.BoltPosA2.size(), 3))};
}

// Scales a grid measure by screen resolution and font size. At 96 pixels per inch and 9 points the
// factor is 1; at 8 points a measure of 60 gives 53.33, rounded to 53. The product is formed in
// double, so it cannot overflow an int.
int GridPixels(int s, int pixelsPerInch, int fontPoints) {
  return static_cast<int>(std::lround(static_cast<double>(s) * pixelsPerInch * fontPoints / 864.0));
}

std::string GridHeader(int column) {
  switch (column) {
    case 1: return "m:";
    case 2:
    case 4: return "wt:";
    case 3:
    case 5: return "wr:";
    default: return {};
  }
}

namespace {

// Points into the row passed in, so the result lives no longer than that row. Columns other than 2
// to 5 give null, which a caller must test for or exclude beforehand.
const checks::Real48Value* Coefficient(const checks::BoltRowData& row, int column) {
  switch (column) {
    case 2: return &row.WtBending;
    case 3: return &row.WrBending;
    case 4: return &row.WtTension;
    case 5: return &row.WrTension;
    default: return nullptr;
  }
}

}  // namespace

// An unknown row or column gives an empty text. Column 0 is the label, column 1 the number of
// bolts and columns 2 to 5 the coefficients.
std::string GridCellText(const checks::TPolaczDSrub& c, int k, int column) {
  const BoltGridLayout layout = GridLayoutOf(c);
  if (k < 1 || k > layout.Rows()) return {};
  if (column == 0) return layout.RowLabel(k);
  const checks::BoltRowData& row = c.BoltRows[static_cast<std::size_t>(layout.RecordOfRow(k) - 1)];
  // Each position across stands for two bolts: three positions with one omitted give 2 * (3 - 1) =
  // 4. CellEdited turns this round.
  if (column == 1) return std::to_string(2 * (static_cast<int>(c.BoltPosB.size()) - row.Omitted));
  // The sign is left out of the text; GridCellColour is what shows it.
  if (const checks::Real48Value* v = Coefficient(row, column)) return FloatToText(8, 2, std::fabs(*v));
  return {};
}

// Zero is red, a positive coefficient blue and a negative one has the ordinary text colour.
CellColour GridCellColour(const checks::TPolaczDSrub& c, int k, int column) {
  const BoltGridLayout layout = GridLayoutOf(c);
  if (k < 1 || k > layout.Rows() || column < 2 || column > 5) return CellColour::WindowText;
  // The pointer is dereferenced without a test because the columns were limited to 2 to 5 just
  // above.
  const double v = *Coefficient(c.BoltRows[static_cast<std::size_t>(layout.RecordOfRow(k) - 1)], column);
  if (FloatSign(v) == 0) return CellColour::Red;
  return v < 0 ? CellColour::WindowText : CellColour::Blue;
}

// ---- the bolted end plate ----

namespace {

// The position in this list is stored as BoltDiameterIndex, so inserting or reordering entries
// would change the bolt of existing connections.
constexpr std::array<const char*, 6> kBoltSizes{"M10", "M12", "M16", "M20*", "M24*", "M30"};
// The position plus one is stored as BoltClassIndex; the order matters for the same reason.
constexpr std::array<const char*, 10> kBoltClasses{"3.6", "4.6", "4.8", "5.6", "5.8",
                                                    "6.6", "6.8", "8.8", "10.9", "12.9"};
constexpr std::array<const char*, 3> kCategories{"D", "E", "F"};

}  // namespace

BoltedEndInputRules::BoltedEndInputRules(checks::TPolaczDSrub& connection, KindContext& context, KindDialogItems& items)
    : EndInputRules(connection, items), b_(connection), context_(context) {}

// An Eta of zero has no inverse and gives an empty text. An Eta of 1.25 shows 0.80.
std::string BoltedEndInputRules::InverseEtaText() const {
  if (FloatSign(b_.Eta) == 0) return {};
  return FloatToText(8, 2, 1 / b_.Eta);
}

// The friction factor can be edited for category F alone; its label is greyed along with it.
void BoltedEndInputRules::ShowFriction() {
  const bool f = b_.Category == checks::kCategoryF;
  items_.EnableItem(kItemFrictionLabel, f);
  items_.EnableItem(kItemFriction, f);
}

void BoltedEndInputRules::Setup() {
  EndInputRules::Setup();
  items_.SetItemText(kItemBoltDistA, b_.BoltDistA);
  items_.SetItemText(kItemBoltDistA2, b_.BoltDistA2);
  items_.SetItemText(kItemBoltDistB, b_.BoltDistB);
  items_.CheckItem(kItemPreloaded, b_.Preloaded != 0);
  // Categories E and F are preloaded joints: the box stays locked from the
  // opening on, as a change of category locks it, so a reopened dialog
  // cannot take the preload off a category that needs it.
  items_.EnableItem(kItemPreloaded, b_.Category == checks::kCategoryD);
  items_.CheckItem(kItemDynamic, b_.DynamicLoad != 0);
  items_.CheckItem(kItemRepeated, b_.RepeatedLoad != 0);
  ShowNumber(kItemFriction, b_.FrictionFactor, 2);
  ShowFriction();
  items_.FillBoltGrid();
  // The lists are filled before anything is selected in them, since a selection needs its row to
  // exist. Each row's data is its own index.
  const std::array<std::pair<int, std::vector<const char*>>, 3> lists{
      {{kItemBoltSize, {kBoltSizes.begin(), kBoltSizes.end()}},
       {kItemBoltClass, {kBoltClasses.begin(), kBoltClasses.end()}},
       {kItemCategory, {kCategories.begin(), kCategories.end()}}}};
  for (const auto& [id, texts] : lists) {
    items_.ClearItemList(id);
    for (std::size_t i = 0; i < texts.size(); ++i) items_.AddItem(id, texts[i], static_cast<std::intptr_t>(i));
  }
  items_.SetItemSelection(kItemBoltSize, b_.BoltDiameterIndex);
  // Classes count from 1 and categories from kCategoryD, while list rows count from 0.
  items_.SetItemSelection(kItemBoltClass, b_.BoltClassIndex - 1);
  items_.SetItemSelection(kItemCategory, b_.Category - checks::kCategoryD);
}

// Keeps class and preload in agreement: a preloaded bolt is raised to 8.8 at least, one without
// preload is lowered to 6.8 at most. The class is read from the list, and list and field are then
// set together. With nothing selected the index is 0, so a preloaded bolt gets 8.8.
void BoltedEndInputRules::ForceClass() {
  const int classIndex = items_.ItemSelection(kItemBoltClass) + 1;
  if (b_.Preloaded != 0 && classIndex < checks::kBoltClass88) {
    items_.SetItemSelection(kItemBoltClass, checks::kBoltClass88 - 1);
    b_.BoltClassIndex = checks::kBoltClass88;
  } else if (b_.Preloaded == 0 && classIndex > checks::kBoltClass68) {
    items_.SetItemSelection(kItemBoltClass, checks::kBoltClass68 - 1);
    b_.BoltClassIndex = checks::kBoltClass68;
  }
}

// Writes the same value to both the wt and the wr of every record, including those the grid does
// not display at the moment. The grid is filled after Calculate so that it shows the rows as the
// calculation leaves them.
void BoltedEndInputRules::SetCoefficients(bool bending, double value) {
  for (checks::BoltRowData& row : b_.BoltRows) {
    StoreReal48(bending ? row.WtBending : row.WtTension, value);
    StoreReal48(bending ? row.WrBending : row.WrTension, value);
  }
  b_.Calculate(context_);
  items_.FillBoltGrid();
  items_.FocusGrid();
}

bool BoltedEndInputRules::Command(int id, int notifyCode) {
  const bool edit = notifyCode == kNotifyKillFocus;
  // A number is read only on a lost focus; buttons and lists come through here too and do not use
  // it.
  const double x = edit ? ReadAbsolute(items_, id, kShortRead) : 0;
  // An empty result means the item is not one of the plate's, and the bolt commands get it. A
  // false result is final: the item was known but its notification was not wanted.
  if (const std::optional<bool> done = PlateCommand(id, edit, x)) return *done;
  return BoltCommand(id, notifyCode);
}

// The plate, its stiffeners, ribs and welds, and the friction factor: the
// edit boxes, x the value typed.
std::optional<bool> BoltedEndInputRules::PlateCommand(int id, bool edit, double x) {
  const bool s1s2 = S1EditsS2();
  // For changes to the outline: recalculate, fit the view to the new geometry, then fill the grid
  // from the new results.
  auto all = [&] {
    items_.Recalculate();
    items_.ZoomFit();
    items_.FillBoltGrid();
  };
  auto recalcFill = [&] {
    items_.Recalculate();
    items_.FillBoltGrid();
  };
  // The comparison comes first, so an equal value is neither stored nor counted as a change.
  auto changedTo = [&](checks::Real48Value& field) { return static_cast<double>(field) != x && StoreReal48(field, x); };
  switch (id) {
    case kItemPlateT:
      if (!edit) return false;
      StoreReal48(c_.PlateThickness, x);
      recalcFill();
      return true;
    case kItemPlateH1:
    case kItemPlateH2:
      if (!edit) return false;
      StoreReal48(id == kItemPlateH1 ? c_.PlateH1 : c_.PlateH2, x);
      ShowPlateHeight();
      all();
      return true;
    case kItemPlateS1:
    case kItemPlateS2:
      if (!edit) return false;
      // The same exchange of sides as at the welded end.
      StoreReal48((id == kItemPlateS1) != s1s2 ? c_.PlateS1 : c_.PlateS2, x);
      ShowPlateWidth();
      all();
      return true;
    case kItemStiff1:
    case kItemStiff1 + 1:
    case kItemStiff1 + 2:
    case kItemStiff2:
    case kItemStiff2 + 1:
    case kItemStiff2 + 2: {
      if (!edit) return false;
      checks::Real48Triple& block = id < kItemStiff2 ? c_.Stiff1 : c_.Stiff2;
      const int which = (id - kItemStiff1) % 10;
      if (!changedTo(which == 0 ? block.A : which == 1 ? block.B : block.C)) return true;
      if (which == 1) ApplyProjectionRule(id < kItemStiff2);
      all();
      return true;
    }
    case kItemFlange1:
    case kItemFlange1 + 1:
    case kItemFlange2:
    case kItemFlange2 + 1: {
      if (!edit) return false;
      checks::Real48Triple& flange = id < kItemFlange2 ? c_.Stiff1Flange : c_.Stiff2Flange;
      const bool thickness = (id - kItemFlange1) % 10 == 0;
      if (!changedTo(thickness ? flange.A : flange.B)) return true;
      if (thickness) ApplyProjectionRule(id < kItemFlange2);
      all();
      return true;
    }
    case kItemRibs:
    case kItemRibs + 1:
    case kItemRibs + 2:
    case kItemFriction: {
      if (!edit) return false;
      // The friction item has to be tested first, because its number minus that of the ribs is no
      // index into KindValues.
      double& field = id == kItemFriction    ? b_.FrictionFactor
                      : id == kItemRibs + 2 ? c_.RibWeld
                                            : c_.KindValues[static_cast<std::size_t>(id - kItemRibs)];
      if (field == x) return true;
      field = x;
      items_.Recalculate();
      return true;
    }
    case kItemWeldSize:
      if (!edit) return false;
      (c_.WeldInMm != 0 ? c_.WeldSize : c_.WeldRatio) = x;
      items_.Recalculate();
      items_.ZoomFit();
      return true;
    default:
      // Not a plate item; Command then tries the bolt items.
      return std::nullopt;
  }
}

// The bolts, their rows, steels and loads, and the coefficient buttons.
bool BoltedEndInputRules::BoltCommand(int id, int notifyCode) {
  const bool click = notifyCode == kNotifyClicked;
  const bool selection = notifyCode == kNotifySelChange;
  const bool edit = notifyCode == kNotifyKillFocus;
  auto recalcFill = [&] {
    items_.Recalculate();
    items_.FillBoltGrid();
  };
  switch (id) {
    case kItemBoltDistA:
    case kItemBoltDistA2:
    case kItemBoltDistB: {
      if (!edit) return false;
      std::string& text = id == kItemBoltDistA ? b_.BoltDistA : id == kItemBoltDistA2 ? b_.BoltDistA2 : b_.BoltDistB;
      // The text and the positions parsed from it are a pair: the text is what the user sees
      // again, the positions are what the grid counts.
      std::vector<double>& positions = id == kItemBoltDistA    ? b_.BoltPosA
                                       : id == kItemBoltDistA2 ? b_.BoltPosA2
                                                               : b_.BoltPosB;
      text = Cut(items_.ItemText(id), kLongRead);
      checks::ParseBoltDistances(text, positions);
      // The box gets the stored text back, so that what it shows is what was kept, even when the
      // typed text was cut.
      items_.SetItemText(id, text);
      if (id == kItemBoltDistB) {
        // A row may not omit all its positions. When three positions shrink to two, a row that
        // omitted 2 would have no bolts left, so it goes back to omitting none.
        for (checks::BoltRowData& row : b_.BoltRows) {
          if (row.Omitted >= static_cast<std::int16_t>(b_.BoltPosB.size())) row.Omitted = 0;
        }
      }
      items_.Recalculate();
      items_.Repaint();
      items_.FillBoltGrid();
      return true;
    }
    case kItemPlateSteel:
      if (!selection) return false;
      StorePlateSteel();
      recalcFill();
      return true;
    case kItemBoltSize: {
      if (!selection) return false;
      const int index = items_.ItemSelection(id);
      if (index < 0) return true;
      // Index, diameter and hole belong together, the hole being derived from the diameter. All
      // three are set before the recalculation so that it does not mix two bolt sizes.
      b_.BoltDiameterIndex = static_cast<std::uint8_t>(index);
      b_.BoltDiameter = designkernel::BoltDiameter(index);
      b_.HoleDiameter = checks::HoleDiameterFor(b_.BoltDiameter);
      items_.Recalculate();
      items_.Repaint();
      items_.FillBoltGrid();
      return true;
    }
    case kItemBoltClass:
      if (!selection) return false;
      if (items_.ItemSelection(id) >= 0) b_.BoltClassIndex = items_.ItemSelection(id) + 1;
      recalcFill();
      return true;
    case kItemCategory: {
      if (!selection) return false;
      const int index = items_.ItemSelection(id);
      if (index < 0) return true;
      b_.Category = static_cast<std::uint8_t>(index + checks::kCategoryD);
      // Only category D leaves the preload to the user. For the others the box is checked and
      // locked, and the field is set here as well instead of waiting for a click that the locked
      // box cannot give.
      if (b_.Category == checks::kCategoryD) {
        items_.EnableItem(kItemPreloaded, true);
      } else {
        items_.CheckItem(kItemPreloaded, true);
        items_.EnableItem(kItemPreloaded, false);
        b_.Preloaded = 1;
      }
      ShowFriction();
      recalcFill();
      return true;
    }
    case kItemPreloaded:
      if (!click) return false;
      // Stored before ForceClass, which reads the field to decide which classes are allowed.
      b_.Preloaded = items_.IsItemChecked(id) ? 1 : 0;
      ShowFriction();
      ForceClass();
      recalcFill();
      return true;
    case kItemDynamic:
    case kItemRepeated:
      if (!click) return false;
      (id == kItemDynamic ? b_.DynamicLoad : b_.RepeatedLoad) = items_.IsItemChecked(id) ? 1 : 0;
      recalcFill();
      return true;
    case kItemWeldProportional:
      if (!click) return false;
      // Checked means proportional, as in Setup. The flag is set before ShowWeldSize reads it.
      c_.WeldInMm = items_.IsItemChecked(id) ? 0 : 1;
      ShowWeldSize();
      items_.Recalculate();
      items_.ZoomFit();
      return true;
    case 212:
    case 213:
    case 214:
    case 215:
    case 216:
    case 217: {
      if (!click) return false;
      // Two groups of three buttons, 212 to 214 for bending and 215 to 217 for tension, write -1,
      // 1 and 1 / Eta in that order. Item 216 gives 4 % 3 = 1 and so sets the tension coefficients
      // to 1.
      const int button = (id - 212) % 3;
      const double value = button == 0 ? -1.0 : button == 1 ? 1.0 : 1 / b_.Eta;
      SetCoefficients(id < 215, value);
      return true;
    }
    default:
      return false;
  }
}

// Takes the text of one grid cell into its record. Rows outside the grid, the label column and
// unreadable bolt counts are passed over silently. Nothing is calculated here; that is left to
// CellLeft.
void BoltedEndInputRules::CellEdited(int k, int column, const std::string& text) {
  const BoltGridLayout layout = GridLayoutOf(b_);
  if (k < 1 || k > layout.Rows()) return;
  const int record = layout.RecordOfRow(k);
  if (record < 1 || record > 6) return;
  checks::BoltRowData& row = b_.BoltRows[static_cast<std::size_t>(record - 1)];
  if (column == 1) {
    const std::string trimmed = fk::TrimStr(text);
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The entire text must be a whole number: "4x" or an empty cell is refused and the row stays
    // as it was.
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return;
    // The count typed is in bolts, two for each position, and an odd bolt is dropped. With three
    // positions 5 gives n = 2 and Omitted = 1, while 1 gives n = 0 and 8 gives n = 4, both
    // refused.
    const int n = value / 2;
    const int count = static_cast<int>(b_.BoltPosB.size());
    if (n > 0 && n <= count) row.Omitted = static_cast<std::int16_t>(count - n);
    items_.Repaint();
    return;
  }
  if (column >= 2 && column <= 5) {
    checks::Real48Value& field = column == 2   ? row.WtBending
                         : column == 3 ? row.WrBending
                         : column == 4 ? row.WtTension
                                       : row.WrTension;
    // Read with its sign, unlike the sizes, because a coefficient's sign has a meaning of its own.
    StoreReal48(field, fk::TextToFloat(text));
  }
}

// Works out the rows before filling the grid, so that the cells show the outcome of the edit, and
// then has the dialog recalculated.
void BoltedEndInputRules::CellLeft() {
  b_.Calculate(context_);
  items_.FillBoltGrid();
  items_.Recalculate();
}

// Reads the items into the connection once more and returns whether a change was posted. The plate
// is read in every case, unlike at the welded end.
bool BoltedEndInputRules::Close() {
  ReadPlate();
  for (auto [id, text, positions] : {std::tuple{kItemBoltDistA, &b_.BoltDistA, &b_.BoltPosA},
                                     std::tuple{kItemBoltDistA2, &b_.BoltDistA2, &b_.BoltPosA2},
                                     std::tuple{kItemBoltDistB, &b_.BoltDistB, &b_.BoltPosB}}) {
    *text = Cut(items_.ItemText(id), kLongRead);
    // Positions are parsed again from the text just read, so the two cannot drift apart.
    checks::ParseBoltDistances(*text, *positions);
  }
  ReadStiffeners(kShortRead);
  // A flange needs a stiffener to sit on: when the stiffener has no size its flange is cleared
  // too. ReadStiffeners must have run before, since it sets an incomplete stiffener to zero.
  if (FloatSign(c_.Stiff1T() * c_.Stiff1C() * c_.Stiff1L()) == 0) {
    c_.Stiff1Flange.A = 0;
    c_.Stiff1Flange.B = 0;
  }
  if (FloatSign(c_.Stiff2T() * c_.Stiff2C() * c_.Stiff2L()) == 0) {
    c_.Stiff2Flange.A = 0;
    c_.Stiff2Flange.B = 0;
  }
  c_.KindValues[0] = ReadAbsolute(items_, kItemRibs, kShortRead);
  c_.KindValues[1] = ReadAbsolute(items_, kItemRibs + 1, kShortRead);
  c_.RibWeld = ReadAbsolute(items_, kItemRibs + 2, kShortRead);
  b_.FrictionFactor = ReadAbsolute(items_, kItemFriction, kShortRead);
  // Decides which of the two weld fields the next number goes to.
  c_.WeldInMm = items_.IsItemChecked(kItemWeldProportional) ? 0 : 1;
  (c_.WeldInMm != 0 ? c_.WeldSize : c_.WeldRatio) = ReadAbsolute(items_, kItemWeldSize, kShortRead);
  // A list without a selection gives a negative row, and the field then keeps its value; class and
  // category below are treated alike.
  if (const int size = items_.ItemSelection(kItemBoltSize); size >= 0) {
    b_.BoltDiameterIndex = static_cast<std::uint8_t>(size);
  }
  if (const int cls = items_.ItemSelection(kItemBoltClass); cls >= 0) b_.BoltClassIndex = cls + 1;
  StorePlateSteel();
  if (const int category = items_.ItemSelection(kItemCategory); category >= 0) {
    b_.Category = static_cast<std::uint8_t>(category + checks::kCategoryD);
  }
  b_.Preloaded = items_.IsItemChecked(kItemPreloaded) ? 1 : 0;
  b_.DynamicLoad = items_.IsItemChecked(kItemDynamic) ? 1 : 0;
  b_.RepeatedLoad = items_.IsItemChecked(kItemRepeated) ? 1 : 0;
  // Only now are the stiffeners and flanges final, and the comparison that follows sees the
  // finished inputs.
  RebuildWeldLayout();
  return PostWhenChanged();
}

// ---- results ----

std::string ComparisonText(double value, int valueDecimals, double limit, int limitDecimals) {
  std::string shown = FloatToText(8, valueDecimals, value), bound = FloatToText(8, limitDecimals, limit);
  // A value that differs from its limit is never shown as the same number
  // (20,06 as "20 > 20"): digits are added until the two texts differ.
  for (int more = 1; more <= 4 && FloatSign(value - limit) != 0 && shown == bound; ++more) {
    // Both texts gain the same number of digits, at most four more than asked for. With no
    // decimals, 20.06 against 20 first gives "20" twice; one more digit gives 20.1 and 20.0, and
    // the loop ends.
    shown = FloatToText(8, valueDecimals + more, value);
    bound = FloatToText(8, limitDecimals + more, limit);
  }
  // The sign comes from the numbers, not from the texts. A value equal to its limit is written
  // with " > ".
  return shown + (FloatSign(value - limit) < 0 ? " < " : " > ") + bound;
}

// Items above 400 hold the comparisons, and their colour is taken from the text itself: a "<"
// makes it blue, anything else red. The texts for those items must therefore keep that sign.
ResultColour ResultTextColour(int tag, std::string_view text) {
  if (tag <= 400) return ResultColour::Default;
  return text.find('<') != std::string_view::npos ? ResultColour::Blue : ResultColour::Red;
}

// Returns a copy of the first text entered for the item, so a later entry with the same number
// would not be seen. An item without an entry gives no value, which differs from an empty text.
std::optional<std::string> ResultTexts::Text(int id) const {
  for (const auto& [item, text] : Texts) {
    if (item == id) return text;
  }
  return std::nullopt;
}

// An item may be listed twice, as 204 can be by two of the hiding rules; the search does not mind.
bool ResultTexts::IsHidden(int id) const { return std::find(Hidden.begin(), Hidden.end(), id) != Hidden.end(); }

// A material that is no steel gives a strength of 0 instead of an exception, so the result texts
// can still be built.
double SteelFdOrZero(const fs::TMaterial* steel, double t) {
  try {
    return designkernel::SteelFd(steel, t);
  } catch (const designkernel::InvalidMaterialType&) {
    return 0;
  }
}

namespace {

// Gives null when the section is missing from the table or has no material.
const fs::TMaterial* SectionSteel(std::int32_t sectionIndex) {
  const fs::TPrzekroj* section = fs::SectionTable().Get(sectionIndex);
  return section != nullptr ? section->Material : nullptr;
}

// The weld group's lines both kinds show (301..304, 311..313) and its two
// comparisons against fd1 and fd2.
void WeldGroupTexts(ResultTexts& r, const checks::TEndConnection& c, int D) {
  // Areas are divided by 100 and moments of inertia by 10000, as from mm to cm: an area of 2400 is
  // shown as 24.00.
  r.Texts.emplace_back(301, FloatToText(8, 2, c.WeldArea * 0.01));
  r.Texts.emplace_back(302, FloatToText(8, 2, c.ShearArea * 0.01));
  r.Texts.emplace_back(303, FloatToText(8, 1, c.WeldIx * 0.0001));
  r.Texts.emplace_back(304, FloatToText(8, 1, c.WeldIy * 0.0001));
  r.Texts.emplace_back(311, FloatToText(8, D, c.SigmaPerp));
  r.Texts.emplace_back(312, FloatToText(8, D, c.TauPar));
  r.Texts.emplace_back(313, FloatToText(8, D, c.TauPerp));
}

void RibTexts(ResultTexts& r, const checks::TEndConnection& c, const fs::TMaterial* support, int D) {
  // Without a rib of positive thickness, or without a length of supporting wall, there is nothing
  // to show and the items get no entry.
  if (!((FloatSign(c.RibT1()) > 0 || FloatSign(c.RibT2()) > 0) && FloatSign(c.SupportWallLength) != 0)) return;
  // The weaker side governs: the strength at the thicker rib or at the supporting wall, both of
  // the support's steel.
  const double fdR = std::min(SteelFdOrZero(support, std::max(c.RibT2(), c.RibT1())),
                              SteelFdOrZero(support, c.SupportWallT1));
  r.Texts.emplace_back(320, FloatToText(8, D, c.RibForce));
  r.Texts.emplace_back(321, FloatToText(8, 0, c.RibWeld));
  r.Texts.emplace_back(322, FloatToText(8, 0, std::fabs(c.SupportWallLength)));
  r.Texts.emplace_back(323, FloatToText(8, D, std::fabs(c.RibStress) / std::sqrt(2.0)));
  // The stress is shown divided by the root of 2 and compared multiplied by that root and kappa:
  // 100 with kappa 0.7 shows 70.7 above and compares 99.0 with fdR.
  r.Texts.emplace_back(430, ComparisonText(std::fabs(c.RibStress) * std::sqrt(2.0) * c.RibKappa, D, fdR, 0));
}

// fd1 and fd2 against the joint face's fd.
std::pair<double, double> WeldFds(const checks::TEndConnection& c, double fdA) {
  const fs::TMaterial* own = SectionSteel(c.SectionIndex);
  // The first strength belongs to the reduced stress in item 420, the second to the normal stress
  // in item 421. Each is the lower of the joint face's and the bar's own at the matching wall
  // thickness.
  return {std::min(fdA, SteelFdOrZero(own, c.ReducedWallT)), std::min(fdA, SteelFdOrZero(own, c.NormalWallT))};
}

// A ratio against 1 as the weld lines write it: " < " below 1 (FloatSign).
std::string RatioLine(double ratio, double fd, int D) {
  // The ratio times fd gives the stress back: 0.8 at 205 is written as 164 < 205.
  return FloatToText(8, D, ratio * fd) + (FloatSign(ratio - 1) < 0 ? " < " : " > ") + FloatToText(8, 0, fd);
}

// The two weld lines; a weld group without area was not checked, and its
// zero stresses are no pass.
void WeldLines(ResultTexts& r, const checks::TEndConnection& c, double fd1, double fd2, int D) {
  if (FloatSign(c.WeldArea) == 0) {
    r.Texts.emplace_back(420, checks::kResultNotCheckedText);
    r.Texts.emplace_back(421, checks::kResultNotCheckedText);
    return;
  }
  r.Texts.emplace_back(420, RatioLine(c.ReducedRatio, fd1, D));
  r.Texts.emplace_back(421, RatioLine(c.NormalRatio, fd2, D));
}

}  // namespace

ResultTexts WeldedEndResultTexts(const checks::TPolaczDSpaw& c, const fs::TMaterial* supportMaterial, int D) {
  ResultTexts r;
  WeldGroupTexts(r, c, D);
  RibTexts(r, c, supportMaterial, D);
  // The bar is welded to the end plate when there is a bisector, otherwise directly to the
  // supporting wall; steel and thickness are taken from whichever it is.
  const double fdA = c.Bisector != 0 ? SteelFdOrZero(c.PlateMaterial, c.PlateThickness)
                                     : SteelFdOrZero(supportMaterial, c.SupportWallT1);
  const auto [fd1, fd2] = WeldFds(c, fdA);
  WeldLines(r, c, fd1, fd2, D);
  return r;
}

ResultTexts BoltedEndResultTexts(const checks::TPolaczDSrub& c, const fs::TMaterial* supportMaterial, int D) {
  ResultTexts r;
  // Without bolts no text is given at all, which also keeps BoltCount usable as a divisor further
  // down.
  if (c.BoltCount == 0) return r;
  const bool f = c.Category == checks::kCategoryF;
  r.Texts.emplace_back(101, FloatToText(8, 0, designkernel::BoltTensileStrength(c.BoltClassIndex, c.BoltDiameterIndex)));
  r.Texts.emplace_back(102, FloatToText(8, 0, designkernel::BoltYieldPoint(c.BoltClassIndex, c.BoltDiameterIndex)));
  r.Texts.emplace_back(103, FloatToText(8, 1, designkernel::BoltStressArea(c.BoltDiameterIndex)));
  r.Texts.emplace_back(104, FloatToText(8, 1, c.ShankArea));
  r.Texts.emplace_back(121, FloatToText(8, D, c.SRt));
  r.Texts.emplace_back(122, FloatToText(8, D, c.SRr));
  r.Texts.emplace_back(123, FloatToText(8, D, c.SRv));
  r.Texts.emplace_back(124, FloatToText(8, D, c.SRs));
  r.Texts.emplace_back(125, FloatToText(8, D, c.BoltTension + c.BoltMomentForce));
  // With no bolt in the shear zone the shear per bolt has no value: the item stays empty.
  const std::int32_t shearDivisor = f ? c.ShearBoltCount : c.BoltCount;
  if (shearDivisor != 0) r.Texts.emplace_back(126, FloatToText(8, D, std::fabs(c.V1) / shearDivisor));
  r.Texts.emplace_back(127, FloatToText(8, D, c.PreloadForce));
  WeldGroupTexts(r, c, D);
  RibTexts(r, c, supportMaterial, D);
  // A bolted end has its plate in every case, so the joint face's strength comes from the plate's
  // steel.
  const double fdPlate = SteelFdOrZero(c.PlateMaterial, c.PlateThickness);
  const auto [fd1, fd2] = WeldFds(c, fdPlate);
  // The needed thickness is the value and the actual one the limit, so " < " means the plate is
  // thick enough.
  r.Texts.emplace_back(401, ComparisonText(c.TMin, 0, c.PlateThickness, 0));
  WeldLines(r, c, fd1, fd2, D);
  // Category F is compared with MRrN, the others with MRtN; the tension line below makes the same
  // choice between NRr and NRt.
  r.Texts.emplace_back(411, ComparisonText(std::fabs(c.M1), D, f ? c.MRrN : c.MRtN, D));
  if (f) r.Texts.emplace_back(221, "=MŽr");
  r.Texts.emplace_back(413, ComparisonText(c.N1, D, f ? c.NRr : c.NRt, D));
  if (f) r.Texts.emplace_back(223, "=NŽr");
  // This line and 414 are written for each category; the hiding at the end leaves them visible for
  // E alone.
  r.Texts.emplace_back(412, ComparisonText(std::fabs(c.M2), D, c.MRrN, D));
  r.Texts.emplace_back(414, ComparisonText(c.N2, D, c.NRr, D));
  if (c.ShearBoltCount != 0) {
    r.Texts.emplace_back(415, ComparisonText(std::fabs(c.V1) / c.ShearBoltCount, D, c.SRs, D));
  }
  // A resistance of zero makes its share 0 instead of dividing by it. Shares of 0.6 in tension and
  // 0.7 in shear give 0.36 + 0.49 = 0.85, written as below 1. Squaring makes the sign of V1
  // irrelevant.
  const double st = FloatSign(c.SRt) != 0 ? (c.BoltTension + c.BoltMomentForce) / c.SRt : 0;
  const double sv = FloatSign(c.SRv) != 0 ? c.V1 / c.BoltCount / c.SRv : 0;
  const double q = st * st + sv * sv;
  r.Texts.emplace_back(416, FloatToText(8, 2, q) + (FloatSign(q - 1) < 0 ? " < " : " > ") + " 1");

  // Hiding only adds numbers to a list and removes no text, so an item can have both; whoever
  // shows the results has to ask IsHidden as well.
  auto hide = [&](std::initializer_list<int> ids) { r.Hidden.insert(r.Hidden.end(), ids); };
  // F shows the shear of each bolt against SRs in 415, the other categories the combined tension
  // and shear in 416; the line that does not apply is hidden with its neighbours.
  if (f) {
    hide({705, 416});
  } else {
    hide({205, 415, 225, 114, 124, 134});
  }
  if (c.Preloaded == 0) hide({117, 127, 137});
  if (c.Category != checks::kCategoryE) hide({202, 412, 222, 204, 414, 224});
  // Without a positive N1 both tension comparisons go, the second even for category E, which kept
  // it above.
  if (FloatSign(c.N1) < 1) hide({203, 413, 223, 204, 414, 224});
  return r;
}

}  // namespace jointdes::dialog
