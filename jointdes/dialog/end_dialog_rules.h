#pragma once
// What the input and results dialogs of the end connections decide without
// a widget: the texts they show, what each control's command stores, the
// read-back on "ZAMKNIJ" with its change test, the bolt-row grid of the
// bolted end plate, and the result lines with their colours. The dialogs
// hand their items over through KindDialogItems; tests use a table of
// items in its place.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/result_not_checked.h"
#include "jointdes/checks/welded_end.h"

namespace framecalc::sections {
class TMaterial;
}

namespace jointdes::dialog {

// Templates: the number + 1 on the bisector.
inline constexpr int kTemplateWeldedEndInput = 10100;
inline constexpr int kTemplateWeldedEndResults = 10110;
inline constexpr int kTemplateBoltedEndInput = 10200;
inline constexpr int kTemplateBoltedEndResults = 10210;
int EndTemplate(int base, const checks::TEndConnection& c);

// Items of the input dialogs.
inline constexpr int kItemPlateT = 100;
inline constexpr int kItemPlateH1 = 101;
inline constexpr int kItemPlateH2 = 102;
inline constexpr int kItemPlateH = 103;
inline constexpr int kItemPlateS1 = 104;
inline constexpr int kItemPlateS2 = 105;
inline constexpr int kItemPlateS = 106;
inline constexpr int kItemPlateSteel = 110;
inline constexpr int kItemWeldSize = 420;
inline constexpr int kItemWeldUnit = 421;
inline constexpr int kItemWeldProportional = 422;
inline constexpr int kItemSketch = 1000;
inline constexpr int kItemClose = 2;
// Bolted end plate.
inline constexpr int kItemBoltDistA = 201;
inline constexpr int kItemBoltDistA2 = 202;
inline constexpr int kItemBoltDistB = 203;
inline constexpr int kItemBoltGrid = 210;
inline constexpr int kItemInverseEta = 211;
inline constexpr int kItemBoltSize = 401;
inline constexpr int kItemBoltClass = 402;
inline constexpr int kItemCategory = 501;
inline constexpr int kItemPreloaded = 510;
inline constexpr int kItemDynamic = 511;
inline constexpr int kItemRepeated = 512;
inline constexpr int kItemFrictionLabel = 520;
inline constexpr int kItemFriction = 521;

// Notification codes the handlers act on.
inline constexpr int kNotifyClicked = 0;
inline constexpr int kNotifySelChange = 1;
inline constexpr int kNotifyKillFocus = 512;

// The dialog as the rules see it. A missing item reads as an empty text,
// unchecked and without a selection, and takes nothing.
class KindDialogItems {
 public:
  virtual ~KindDialogItems() = default;
  virtual bool HasItem(int id) const = 0;
  virtual std::string ItemText(int id) const = 0;
  virtual void SetItemText(int id, const std::string& text) = 0;
  virtual bool IsItemChecked(int id) const = 0;
  virtual void CheckItem(int id, bool checked) = 0;
  virtual void EnableItem(int id, bool enable) = 0;
  virtual void ClearItemList(int id) = 0;
  virtual void AddItem(int id, const std::string& text, std::intptr_t data) = 0;
  virtual int ItemSelection(int id) const = 0;  // -1 for none
  virtual void SetItemSelection(int id, int index) = 0;
  virtual std::intptr_t ItemData(int id, int index) const = 0;
  // Calculate and Verify, then the status panel.
  virtual void Recalculate() = 0;
  // The sketch fitted to the plate again, or only repainted.
  virtual void ZoomFit() = 0;
  virtual void Repaint() = 0;
  // The bolt-row grid and item 211 again (bolted end plate).
  virtual void FillBoltGrid() {}
  // The keyboard focus to the bolt-row grid.
  virtual void FocusGrid() {}
  // Message 1127 to framecalc's window: the node's data changed.
  virtual void PostChanged() = 0;
};

// How many characters of an item's text a number is read from: the short
// edit fields and the long ones.
inline constexpr std::size_t kShortRead = 19;
inline constexpr std::size_t kLongRead = 49;

// The item's text cut to `count` characters, as a number, made positive.
double ReadAbsolute(const KindDialogItems& items, int id, std::size_t count);

// The library's materials of one kind in the list `id`, each with its
// number as data; `current` selected, else the first.
void FillMaterialList(KindDialogItems& items, int id, std::uint8_t kind, const framecalc::sections::TMaterial* current);
// The chosen entry's material, or the field as it was when none is chosen.
void StoreChosenMaterial(const KindDialogItems& items, int id, std::uint8_t kind,
                         framecalc::sections::TMaterial*& field);

// What a dialog may change of an end connection and what its record keeps;
// two equal snapshots mean nothing to tell framecalc. The weld list and the
// results of the calculation are not part of it.
struct EndInputSnapshot {
  std::uint8_t Kind = 0;
  std::int32_t BarIndex = 0, SupportingBar = 0;
  std::uint8_t DynamicLoad = 0, PositionSet = 0, ForcesGiven = 0;
  double Offset = 0, DrawnEnd = 0, M1 = 0, V1 = 0, N1 = 0, ForceFactor = 0;
  std::array<double, 2> KindValues{};
  std::uint8_t Bisector = 0;
  checks::Real48Value PlateThickness, PlateH1, PlateH2, PlateS1, PlateS2;
  const framecalc::sections::TMaterial* PlateMaterial = nullptr;
  checks::Real48Triple Stiff1Flange, Stiff2Flange, Stiff1, Stiff2;
  double SupportWallT1 = 0, SupportWallLength = 0, RibWeld = 0, WeldSize = 0, WeldRatio = 0;
  std::uint8_t WeldInMm = 0;
  // The bolted end plate's own.
  double FrictionFactor = 0;
  std::string BoltDistA, BoltDistA2, BoltDistB;
  std::uint8_t BoltDiameterIndex = 0, Category = 0, Preloaded = 0, RepeatedLoad = 0;
  std::int32_t BoltClassIndex = 0;
  checks::BoltRowArray BoltRows{};

  friend bool operator==(const EndInputSnapshot&, const EndInputSnapshot&) = default;
};
EndInputSnapshot TakeEndSnapshot(const checks::TEndConnection& c);

// Overall plate height and width shown beside the projections.
double OverallPlateHeight(const checks::TEndConnection& c);
double OverallPlateWidth(const checks::TEndConnection& c);

// The input dialogs' rules both kinds share: plate, steel, stiffening plates,
// ribs and welds. Each handler stores at once and refreshes as its kind says.
class EndInputRules {
 public:
  EndInputRules(checks::TEndConnection& connection, KindDialogItems& items);
  virtual ~EndInputRules() = default;
  EndInputRules(const EndInputRules&) = delete;
  EndInputRules& operator=(const EndInputRules&) = delete;

  // The texts, checks and lists of the opening.
  virtual void Setup();
  // A control's command; false when the rules do not act on it.
  virtual bool Command(int id, int notifyCode) = 0;
  // "ZAMKNIJ": every control read back, the weld list rebuilt, and message
  // 1127 when anything differs from the opening. True when it was posted.
  virtual bool Close() = 0;

  // Box 104 edits PlateS2 when the bar starts at the designed node.
  bool S1EditsS2() const;
  const EndInputSnapshot& Snapshot() const { return snapshot_; }

 protected:
  // A 0-decimal text of a field.
  void ShowNumber(int id, double value, int decimals = 0);
  void ShowPlateHeight();
  void ShowPlateWidth();
  void ShowWeldSize();
  void FillPlateSteels();
  void StorePlateSteel();
  // The end plate reaches 10 mm beyond a haunch plate and its flange: h1
  // (upper) or h2 (lower) raised when short; only ever raised.
  void ApplyProjectionRule(bool upper);
  // Plate projections 100..105 read into their fields.
  void ReadPlate();
  // The stiffening plates and their flanges; a plate with a zero size is
  // cleared whole.
  void ReadStiffeners(std::size_t count);
  void RebuildWeldLayout();
  bool PostWhenChanged();

  checks::TEndConnection& c_;
  KindDialogItems& items_;
  EndInputSnapshot snapshot_;
};

// Stores x into a six-byte field; false (the field kept) for a value none holds.
bool StoreReal48(checks::Real48Value& field, double x);

class WeldedEndInputRules final : public EndInputRules {
 public:
  WeldedEndInputRules(checks::TPolaczDSpaw& connection, KindDialogItems& items);
  bool Command(int id, int notifyCode) override;
  bool Close() override;
};

// The bolt-row grid: header row, label column, one row per bolt row of the
// a and a' sides (at most three each).
enum class CellColour { WindowText, Red, Blue };
struct BoltGridLayout {
  int RowsA = 0;   // nA
  int RowsA2 = 0;  // nA'
  int Rows() const { return RowsA + RowsA2; }
  // The record 1..6 of grid row k (1-based below the header).
  int RecordOfRow(int k) const;
  std::string RowLabel(int k) const;
};
BoltGridLayout GridLayoutOf(const checks::TPolaczDSrub& c);
inline constexpr int kGridColumns = 6;
inline constexpr std::array<int, kGridColumns> kGridColumnWidths{20, 30, 35, 35, 35, 35};
inline constexpr int kGridHeaderHeight = 16;
inline constexpr int kGridRowHeight = 18;
// A size of the grid in pixels: s × ppi × font points / 864.
int GridPixels(int s, int pixelsPerInch, int fontPoints);
// Header texts: "", "m:", "wt:", "wr:", "wt:", "wr:".
std::string GridHeader(int column);
// The text of a cell of a body row (k >= 1).
std::string GridCellText(const checks::TPolaczDSrub& c, int k, int column);
CellColour GridCellColour(const checks::TPolaczDSrub& c, int k, int column);

class BoltedEndInputRules final : public EndInputRules {
 public:
  // The bolt-row edits recalculate the plate in `context`.
  BoltedEndInputRules(checks::TPolaczDSrub& connection, KindContext& context, KindDialogItems& items);
  void Setup() override;
  bool Command(int id, int notifyCode) override;
  bool Close() override;

  // The grid's events: the edited cell's text changed; another cell
  // selected or Enter pressed.
  void CellEdited(int k, int column, const std::string& text);
  void CellLeft();
  // Item 211's text: 1/η with two decimals.
  std::string InverseEtaText() const;

 private:
  checks::TPolaczDSrub& b_;
  KindContext& context_;
  // The command's parts: the plate's edit boxes (nothing for another item)
  // and the bolts' items.
  std::optional<bool> PlateCommand(int id, bool edit, double x);
  bool BoltCommand(int id, int notifyCode);
  void ShowFriction();
  // The class forced by "Sprężane": 8.8 at least with it, 6.8 at most without.
  void ForceClass();
  void SetCoefficients(bool bending, double value);
};

// ---- results ----

// value, " < " or " > ", limit. Less when FloatSign(value - limit) < 0. A
// value that differs from its limit takes more digits, both sides alike,
// until the two numbers read differently.
std::string ComparisonText(double value, int valueDecimals, double limit, int limitDecimals);
// Items above 400 are blue RGB(0,0,192) when they hold "<", else red.
enum class ResultColour { Default, Blue, Red };
ResultColour ResultTextColour(int tag, std::string_view text);
// Static texts 401..499 are bold.
inline bool BoldResultItem(int tag) { return tag >= 401 && tag <= 499; }

struct ResultTexts {
  std::vector<std::pair<int, std::string>> Texts;  // in writing order
  std::vector<int> Hidden;
  std::optional<std::string> Text(int id) const;
  bool IsHidden(int id) const;
};
// fd of a steel that may be missing (0 then).
double SteelFdOrZero(const framecalc::sections::TMaterial* steel, double t);
ResultTexts WeldedEndResultTexts(const checks::TPolaczDSpaw& c, const framecalc::sections::TMaterial* supportMaterial,
                                 int decimals);
ResultTexts BoltedEndResultTexts(const checks::TPolaczDSrub& c, const framecalc::sections::TMaterial* supportMaterial,
                                 int decimals);

}  // namespace jointdes::dialog
