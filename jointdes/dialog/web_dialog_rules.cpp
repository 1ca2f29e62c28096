/*
 * Fills the input and results dialogs of the angle-cleat and stiffener connections and carries the
 * user's changes back into the connection objects. A presenter snapshots its connection when
 * constructed, Setup writes the fields to the view, Command takes over one changed control and
 * usually ends in Recalculate, and Close reads controls back and posts a message if the snapshot
 * no longer matches. The girder belongs to the node, so both presenters work on the same object,
 * and a change made through one reaches the other's connection. The results functions only read a
 * calculated connection and write texts, whose comparison sign later decides the colour.
 */
#include "jointdes/dialog/web_dialog_rules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/result_not_checked.h"
#include "jointdes/checks/stiffener.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

using designkernel::FloatSign;
using designkernel::RoundHalfEven;

namespace {

constexpr int kTextNoCatalogue = 2;  // "Brak zbioru: "
constexpr platform::Color kResultBlue = platform::RGB(0, 0, 192);
constexpr platform::Color kResultRed = platform::RGB(255, 0, 0);

// The numbers before and after the point of the bolt classes 1..10.
constexpr int kClassDigits[10][2] = {{3, 6}, {4, 6}, {4, 8}, {5, 6}, {5, 8}, {6, 6}, {6, 8}, {8, 8}, {10, 9}, {12, 9}};

std::string Num(double v, int decimals) { return fk::FloatToText(8, decimals, v); }

// The sign is dropped here, so a typed "-5" is taken as 5 and no edit read through Value or Count
// can put a negative size or number into a connection.
double Value(const KindDialogView& view, int id) { return std::fabs(fk::TextToFloat(view.Text(id))); }

std::int32_t Count(const KindDialogView& view, int id) { return static_cast<std::int32_t>(RoundHalfEven(Value(view, id))); }

// The folder is asked for on each call, so a changed catalogue folder applies from the next read
// on.
std::filesystem::path CatalogueOf(char letter) {
  return fs::CatalogueFilePath(std::filesystem::path(fk::Parametry2D().FolderProfili), letter, "");
}

// The records of the shape's catalogue; the message and false when it
// cannot be read.
bool ReadCatalogue(char letter, std::vector<fs::KatRecordBytes>& records) {
  // Only a StreamError becomes a message box, for example "Brak zbioru: I.kat" for letter 'I'; any
  // other exception goes on to the caller. The assignment does not happen when the read throws, so
  // `records` keeps what it held.
  try {
    records = fs::ReadCatalogueFile(CatalogueOf(letter));
    return true;
  } catch (const platform::StreamError&) {
    fk::AppMessageBox(fk::LoadResText(kTextNoCatalogue) + std::string(1, letter) + ".kat", fk::kMbIconError);
    return false;
  }
}

// The node keeps ownership. ChangeGirderShape replaces the object, so fetch the pointer again
// after it rather than keeping an earlier one.
fs::TProfil* NodeGirderOrNull(const ConnectionNode& node) { return node.Header.Profile.get(); }

// Identity of a profile for the change test: shape, name and four dimensions, with "-" for no
// profile. Turning an angle with unequal legs exchanges Fh and Fs and therefore gives a different
// key, although the name stays the same.
std::string ProfileKey(const fs::TProfil* p) {
  if (p == nullptr) return "-";
  return std::string(1, p->FKsztalt) + "|" + p->FNazwa + "|" + Num(p->Fh, 6) + "|" + Num(p->Fs, 6) + "|" +
         Num(p->Fg, 6) + "|" + Num(p->Ft, 6);
}

// Eight decimals make two numbers equal for the change test when they differ only by
// floating-point noise below that.
std::string Key(double v) { return fk::FloatToText(20, 8, v); }

// The steel whose number the selected line of list `item` carries, or none.
fs::TMaterial* ChosenSteel(const KindDialogView& view, int item) {
  // FillSteelList stores each steel's FNumer as the line's data, so the lookup goes by that number
  // and not by the line's position. Callers keep their present steel when this returns null.
  const int index = view.Selection(item);
  if (index < 0) return nullptr;
  const auto number = static_cast<std::int32_t>(view.Data(item, index));
  return fs::MaterialList().FindMaterial(number, "", fs::kRodzajStal, false);
}

// The bolt size of list 401 with its diameter and hole.
void ChosenBoltSize(const KindDialogView& view, std::uint8_t& index, double& d, double& d0) {
  // With nothing selected the first size is taken. Index, bolt diameter and hole diameter are set
  // together, because the latter two are derived from the index and would otherwise describe
  // another bolt.
  index = static_cast<std::uint8_t>(std::max(view.Selection(401), 0));
  d = designkernel::BoltDiameter(index);
  d0 = checks::HoleDiameterFor(d);
}

// Replaces `field` by `value`; false when they are equal.
template <typename T>
bool Replace(T& field, T value) {
  // The comparison is exact. Callers use the false result to leave Command without a Recalculate
  // when an edit loses focus with its value unchanged.
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

bool FillCatalogueList(KindDialogView& view, int item, fs::TProfil& profile) {
  std::vector<fs::KatRecordBytes> records;
  // Cleared before the read, so that a failed read cannot leave the names of another shape's
  // catalogue standing in the list.
  view.ClearList(item);
  if (!ReadCatalogue(profile.FKsztalt, records)) return false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    view.AddToList(item, fs::CatalogueName(records[i]), static_cast<std::intptr_t>(i));
  }
  int index = fs::FindCatalogueEntry(records, profile.FNazwa);
  if (index < 0) index = 0;
  // An empty catalogue counts as read, but there is no entry 0 to select or copy from, so the
  // profile stays as it is.
  if (records.empty()) return true;
  view.Select(item, index);
  // Only the catalogue data is copied here; section values are not recomputed, so a caller that
  // needs them calls CalcProperties itself, as ChangeGirderShape does.
  profile.SetFromCatalog(records[static_cast<std::size_t>(index)]);
  return true;
}

// The file is read again for each pick, and the list position serves directly as the record index.
// That holds because FillCatalogueList adds the names in file order; sorting the list would load
// the wrong profile.
bool LoadSelectedCatalogueEntry(KindDialogView& view, int item, fs::TProfil& profile) {
  std::vector<fs::KatRecordBytes> records;
  if (!ReadCatalogue(profile.FKsztalt, records)) return false;
  const int index = view.Selection(item);
  // Covers both no selection (-1) and a file that has become shorter since the list was filled. No
  // message appears in these cases.
  if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return false;
  profile.SetFromCatalog(records[static_cast<std::size_t>(index)]);
  profile.CalcProperties();
  return true;
}

void SupportProfileChange(KindDialogView& view, const ConnectionNode& node) {
  fs::TProfil* girder = NodeGirderOrNull(node);
  if (girder == nullptr) return;
  // The result is not looked at: the connection is recalculated even when the entry could not be
  // loaded, then with the girder as it was.
  LoadSelectedCatalogueEntry(view, 105, *girder);
  view.Recalculate();
}

void FillSteelList(KindDialogView& view, int item, const fs::TMaterial* current) {
  view.ClearList(item);
  // `count` numbers only the steels, since other materials get no line. With a library of one
  // non-steel followed by steels A and B and `current` being B, `selected` becomes 1, the position
  // in the list, not 2, the position in the library. `current` is matched by address, not by name.
  int selected = -1, count = 0;
  for (const auto& material : fs::MaterialList().Items()) {
    if (material->FRodzaj != fs::kRodzajStal) continue;
    view.AddToList(item, material->FNazwa, material->FNumer);
    if (material.get() == current && selected < 0) selected = count;
    ++count;
  }
  if (count > 0) view.Select(item, selected < 0 ? 0 : selected);
}

void FillBoltLists(KindDialogView& view, std::uint8_t diameterIndex, std::int32_t classIndex, std::uint8_t category) {
  view.ClearList(401);
  for (int i = 0; i < 6; ++i) view.AddToList(401, "M" + Num(designkernel::BoltDiameter(i), 0), i);
  view.Select(401, diameterIndex);
  view.ClearList(402);
  for (int i = 0; i < 10; ++i) {
    view.AddToList(402, std::to_string(kClassDigits[i][0]) + "." + std::to_string(kClassDigits[i][1]), i + 1);
  }
  view.Select(402, classIndex - 1);
  view.ClearList(501);
  for (const char* letter : {"A", "B", "C"}) view.AddToList(501, letter, 0);
  view.Select(501, category);
  view.Check(510, category == 1 || category == 2);
}

void SwapAngleLegs(fs::TProfil& angle) {
  // Doing this twice restores the angle, which the turn box 120 relies on. The centroid offsets
  // must move with the legs, or they would belong to the other orientation.
  std::swap(angle.Fh, angle.Fs);
  std::swap(angle.Fex, angle.Fey);
}

std::string ComparisonText(double value, double limit, int decimals) {
  return Num(value, decimals) + (value - limit < -1e-5 ? " < " : " > ") + Num(limit, decimals);
}

bool ResultColour(int item, const std::string& text, platform::Color& colour) {
  if (item <= 400) return false;
  // The colour depends on the '<' written by ComparisonText, so the two must change together. A
  // text without that sign, a plain message included, turns red.
  colour = text.find('<') != std::string::npos ? kResultBlue : kResultRed;
  return true;
}

// --- the angle-cleat input dialog ---

TDialogNKatPresenter::TDialogNKatPresenter(KindDialogView& view, checks::TPolaczNKat& connection)
    : view_(view), c_(connection), opened_(Take()) {}

// The state that counts as a change, compared entry by entry. Materials are compared by address,
// and the girder is included because it is edited here although the node holds it. Bolt and hole
// diameter are left out since they follow from the size index. The constructor calls this while
// initialising `opened_`, so `c_` has to stay declared before it.
std::vector<std::string> TDialogNKatPresenter::Take() const {
  return {std::to_string(reinterpret_cast<std::uintptr_t>(c_.CleatMaterial)),
          Key(c_.WeldSize),
          Key(c_.FrictionFactor),
          std::to_string(c_.BoltsPerRow),
          std::to_string(c_.SupportRows),
          std::to_string(c_.BeamRows),
          Key(c_.BoltPitch),
          std::to_string(c_.BoltDiameterIndex),
          std::to_string(c_.BoltClassIndex),
          std::to_string(c_.Category),
          ProfileKey(c_.CleatProfile.get()),
          Key(c_.CleatLength),
          std::to_string(c_.ToColumn),
          std::to_string(c_.CleatsWelded),
          ProfileKey(NodeGirderOrNull(c_.Node()))};
}

bool TDialogNKatPresenter::Changed() const { return Take() != opened_; }

void TDialogNKatPresenter::EnableWelds() {
  // Cleats are either welded or bolted to the support, so the weld controls and the number of
  // support bolt rows (203) are never enabled together.
  const bool welded = c_.CleatsWelded != 0;
  for (const int id : {131, 132, 133}) view_.Enable(id, welded);
  view_.Enable(203, !welded);
}

void TDialogNKatPresenter::Setup() {
  if (fs::TProfil* girder = NodeGirderOrNull(c_.Node())) {
    const char shape = girder->FKsztalt;
    view_.Check(101, shape == 'I');
    view_.Check(102, shape == 'S');
    view_.Check(103, shape == 'U');
    FillCatalogueList(view_, 105, *girder);
  }
  // The girder controls can be used only when the connection does not go to a column.
  for (int id = 101; id <= 105; ++id) view_.Enable(id, c_.ToColumn == 0);
  FillSteelList(view_, 110, c_.CleatMaterial);
  view_.SetText(112, Num(c_.CleatLength, 0));
  // Must be read before FillCatalogueList, which overwrites the legs with those of the catalogue.
  // If the catalogue holds an angle as 100 and 75 and the connection has it as 75 and 100, B1 - B2
  // is -25, and the swap after the fill restores the turned position. When the read fails the legs
  // are still turned, so no swap is made.
  const bool turned = FloatSign(c_.B1() - c_.B2()) < 0;
  view_.Check(120, turned);
  // Turning an angle with equal legs would change nothing, so the box is disabled for it.
  view_.Enable(120, FloatSign(c_.B1() - c_.B2()) != 0);
  if (FillCatalogueList(view_, 111, *c_.CleatProfile) && turned) SwapAngleLegs(*c_.CleatProfile);
  view_.Check(130, c_.CleatsWelded != 0);
  view_.SetText(132, Num(c_.WeldSize, 0));
  EnableWelds();
  view_.SetText(201, Num(c_.BoltsPerRow, 0));
  view_.SetText(202, Num(c_.BoltPitch, 0));
  view_.SetText(203, Num(c_.SupportRows, 0));
  view_.SetText(204, Num(c_.BeamRows, 0));
  view_.SetText(521, Num(c_.FrictionFactor, 2));
  FillBoltLists(view_, c_.BoltDiameterIndex, c_.BoltClassIndex, c_.Category);
  view_.Enable(520, c_.Category == 1 || c_.Category == 2);
  view_.Enable(521, c_.Category == 1 || c_.Category == 2);
}

void TDialogNKatPresenter::ChangeGirderShape(char letter) {
  // One girder for the node: every kind 3 and 4 connection of it sees the new one.
  std::unique_ptr<fs::TProfil> profile = fs::NewProfil(letter);
  const fs::TMaterialList& list = fs::MaterialList();
  // A new profile has to be given a material; the list is asked for entry 1 only when it holds
  // more than one, otherwise the pointer is null.
  profile->FMaterial = list.Count() > 1 ? list.GetMaterial(1) : nullptr;
  // The previous girder is released here, so pointers to it end at this line. The exchange comes
  // before the catalogue is read and stands even if that read fails.
  c_.Node().Header.Profile = std::move(profile);
  FillCatalogueList(view_, 105, *NodeGirderOrNull(c_.Node()));
  // FillCatalogueList copies the entry without recomputing, so the section values are brought up
  // to date here before Command recalculates.
  NodeGirderOrNull(c_.Node())->CalcProperties();
}

void TDialogNKatPresenter::CategoryChosen() {
  const int category = std::max(view_.Selection(501), 0);
  c_.Category = static_cast<std::uint8_t>(category);
  const bool preloaded = category == 1 || category == 2;
  view_.Enable(520, preloaded);
  view_.Enable(521, preloaded);
  view_.Check(510, preloaded);
  // `k` is the class number counted from 1. Categories B and C lift a lower class to kBoltClass88,
  // and category A brings a higher one down to kBoltClass68; a class already on the right side
  // stays. So 5.6 (k = 4) rises when C is picked, and 10.9 (k = 9) falls when A is picked. List
  // and field are both set, so the following Recalculate uses the new class.
  int k = view_.Selection(402) + 1;
  if (preloaded && k < checks::kBoltClass88) k = checks::kBoltClass88;
  if (!preloaded && k > checks::kBoltClass68) k = checks::kBoltClass68;
  view_.Select(402, k - 1);
  c_.BoltClassIndex = k;
}

// Each control answers to one notification: edits to loss of focus, lists to a new selection,
// buttons to a click. Any other code returns false with nothing changed. Cases that break go on to
// the common Recalculate at the end; those that return true are handled without needing it.
bool TDialogNKatPresenter::Command(int item, int code) {
  const bool edit = code == kCodeKillFocus;
  const bool chosen = code == kCodeSelChange;
  const bool clicked = code == kCodeClicked;
  switch (item) {
    case 101:
    case 102:
    case 103:
      if (!clicked) return false;
      ChangeGirderShape(item == 101 ? 'I' : item == 102 ? 'S' : 'U');
      break;
    case 105:
      if (!chosen) return false;
      SupportProfileChange(view_, c_.Node());
      // SupportProfileChange has already recalculated, so a break here would do it twice.
      return true;
    case 110:
      if (!chosen) return false;
      if (fs::TMaterial* steel = ChosenSteel(view_, 110)) c_.CleatMaterial = steel;
      break;
    case 111:
      if (!chosen) return false;
      // The loaded entry has the legs in catalogue order, so a ticked box 120 means they must be
      // swapped again. The section values were computed before the swap.
      if (LoadSelectedCatalogueEntry(view_, 111, *c_.CleatProfile) && view_.Checked(120)) {
        SwapAngleLegs(*c_.CleatProfile);
      }
      view_.Enable(120, FloatSign(c_.B1() - c_.B2()) != 0);
      // An entry that itself has B1 below B2 counts as turned, and the box is ticked to agree with
      // the legs.
      if (FloatSign(c_.B1() - c_.B2()) < 0) view_.Check(120, true);
      break;
    case 112:
      if (!edit) return false;
      c_.CleatLength = Value(view_, 112);
      break;
    case 120:
      if (!clicked) return false;
      // The click swaps whatever is there instead of reading the box, so box and legs stay in step
      // only while each click arrives exactly once.
      SwapAngleLegs(*c_.CleatProfile);
      break;
    case 130:
      if (!clicked) return false;
      // Toggles the field rather than reading box 130; Close takes the state of the box itself.
      c_.CleatsWelded = c_.CleatsWelded != 0 ? 0 : 1;
      EnableWelds();
      break;
    case 132:
      if (!edit) return false;
      if (!Replace(c_.WeldSize, Value(view_, 132))) return true;
      break;
    case 201:
      if (!edit) return false;
      if (!Replace(c_.BoltsPerRow, Count(view_, 201))) return true;
      break;
    case 203:
      if (!edit) return false;
      if (!Replace(c_.SupportRows, Count(view_, 203))) return true;
      break;
    case 204:
      if (!edit) return false;
      if (!Replace(c_.BeamRows, Count(view_, 204))) return true;
      break;
    case 202:
      if (!edit) return false;
      if (!Replace(c_.BoltPitch, Value(view_, 202))) return true;
      break;
    case 521:
      if (!edit) return false;
      if (!Replace(c_.FrictionFactor, Value(view_, 521))) return true;
      break;
    case 401:
      if (!chosen) return false;
      ChosenBoltSize(view_, c_.BoltDiameterIndex, c_.BoltDiameter, c_.HoleDiameter);
      break;
    case 402:
      if (!chosen) return false;
      c_.BoltClassIndex = view_.Selection(402) + 1;
      break;
    case 501:
      if (!chosen) return false;
      CategoryChosen();
      break;
    default:
      return false;
  }
  view_.Recalculate();
  return true;
}

// Reads the controls directly, so a value typed into an edit that has not yet reported losing
// focus is still taken. Nothing is recalculated here; the owner of the data learns of the change
// by the posted message.
void TDialogNKatPresenter::Close() {
  c_.BoltDiameterIndex = static_cast<std::uint8_t>(std::max(view_.Selection(401), 0));
  c_.BoltClassIndex = view_.Selection(402) + 1;
  c_.Category = static_cast<std::uint8_t>(std::max(view_.Selection(501), 0));
  // Without a selected line the connection keeps its steel, since the field must not become null
  // here.
  if (fs::TMaterial* steel = ChosenSteel(view_, 110)) c_.CleatMaterial = steel;
  c_.CleatsWelded = view_.Checked(130) ? 1 : 0;
  // Sizes and counts by their absolute value, as the edits take them.
  c_.WeldSize = RoundHalfEven(Value(view_, 132));
  c_.BoltsPerRow = Count(view_, 201);
  c_.SupportRows = Count(view_, 203);
  c_.BeamRows = Count(view_, 204);
  c_.BoltPitch = Value(view_, 202);
  c_.FrictionFactor = Value(view_, 521);
  // Tested after the read-back, so that values taken only on closing count as changes too.
  if (Changed()) view_.PostDataChanged();
}

// --- the stiffener input dialog ---

TDialogNZebPresenter::TDialogNZebPresenter(KindDialogView& view, checks::TPolaczNZeb& connection)
    : view_(view), c_(connection), opened_(Take()) {}

// Works as in the cleat presenter: the order of entries is free but must be the same for both
// snapshots, and a newly edited field has to be added here or its change will not be reported on
// closing.
std::vector<std::string> TDialogNZebPresenter::Take() const {
  return {std::to_string(reinterpret_cast<std::uintptr_t>(c_.StiffenerMaterial)),
          Key(c_.FrictionFactor),
          std::to_string(c_.BoltsPerRow),
          std::to_string(c_.RowCount),
          Key(c_.BoltPitch),
          Key(c_.RowSpacing),
          std::to_string(c_.BoltDiameterIndex),
          std::to_string(c_.BoltClassIndex),
          std::to_string(c_.Category),
          Key(c_.StiffenerThickness),
          ProfileKey(NodeGirderOrNull(c_.Node()))};
}

bool TDialogNZebPresenter::Changed() const { return Take() != opened_; }

void TDialogNZebPresenter::Setup() {
  // Without a girder list 105 stays unfilled, and SupportProfileChange then ignores its selection.
  if (fs::TProfil* girder = NodeGirderOrNull(c_.Node())) FillCatalogueList(view_, 105, *girder);
  FillSteelList(view_, 110, c_.StiffenerMaterial);
  view_.SetText(112, Num(c_.StiffenerThickness, 0));
  view_.SetText(201, Num(c_.BoltsPerRow, 0));
  view_.SetText(204, Num(c_.RowCount, 0));
  view_.SetText(202, Num(c_.BoltPitch, 0));
  view_.SetText(203, Num(c_.RowSpacing, 0));
  view_.SetText(521, Num(c_.FrictionFactor, 2));
  FillBoltLists(view_, c_.BoltDiameterIndex, c_.BoltClassIndex, c_.Category);
  view_.Check(510, c_.Category != 0);
  view_.Enable(520, c_.Category != 0);
  view_.Enable(521, c_.Category != 0);
}

// Follows the same scheme as the cleat dialog: the wrong notification returns false, an unchanged
// edit returns true at once, and the rest reach the Recalculate at the end.
bool TDialogNZebPresenter::Command(int item, int code) {
  const bool edit = code == kCodeKillFocus;
  const bool chosen = code == kCodeSelChange;
  switch (item) {
    case 105:
      if (!chosen) return false;
      SupportProfileChange(view_, c_.Node());
      return true;
    case 110:
      if (!chosen) return false;
      if (fs::TMaterial* steel = ChosenSteel(view_, 110)) c_.StiffenerMaterial = steel;
      break;
    case 401:
      if (!chosen) return false;
      ChosenBoltSize(view_, c_.BoltDiameterIndex, c_.BoltDiameter, c_.HoleDiameter);
      break;
    case 402:
      if (!chosen) return false;
      c_.BoltClassIndex = view_.Selection(402) + 1;
      break;
    case 501: {
      if (!chosen) return false;
      const int category = std::max(view_.Selection(501), 0);
      c_.Category = static_cast<std::uint8_t>(category);
      view_.Enable(520, category != 0);
      view_.Enable(521, category != 0);
      view_.Check(510, category != 0);
      // The list moves; the field follows with the next pick of a class or on closing.
      const int selected = view_.Selection(402);
      // Positions count from 0, so class numbers are reduced by 1. Class 5.6 at position 3 moves
      // up to kBoltClass88 for B or C, and 10.9 at position 8 moves down to kBoltClass68 for A; a
      // class that already suits the category is left alone.
      if (category != 0 && selected < checks::kBoltClass88 - 1) view_.Select(402, checks::kBoltClass88 - 1);
      if (category == 0 && selected >= checks::kBoltClass88 - 1) view_.Select(402, checks::kBoltClass68 - 1);
      break;
    }
    case 112:
      if (!edit) return false;
      // The typed value is compared before rounding, while the field receives whole numbers: 12.4
      // is stored as 12.
      if (Value(view_, 112) == c_.StiffenerThickness) return true;
      c_.StiffenerThickness = RoundHalfEven(Value(view_, 112));
      break;
    case 201:
      if (!edit) return false;
      if (!Replace(c_.BoltsPerRow, Count(view_, 201))) return true;
      break;
    case 204:
      if (!edit) return false;
      if (!Replace(c_.RowCount, Count(view_, 204))) return true;
      break;
    case 202:
      if (!edit) return false;
      if (!Replace(c_.BoltPitch, Value(view_, 202))) return true;
      break;
    case 203:
      if (!edit) return false;
      if (!Replace(c_.RowSpacing, Value(view_, 203))) return true;
      break;
    case 521:
      if (!edit) return false;
      if (!Replace(c_.FrictionFactor, Value(view_, 521))) return true;
      break;
    default:
      return false;
  }
  view_.Recalculate();
  return true;
}

// Like the cleat dialog's Close, takes the controls as they stand, whether or not their commands
// have arrived, and posts the message only when the snapshot differs.
void TDialogNZebPresenter::Close() {
  c_.BoltDiameterIndex = static_cast<std::uint8_t>(std::max(view_.Selection(401), 0));
  c_.BoltClassIndex = view_.Selection(402) + 1;
  c_.Category = static_cast<std::uint8_t>(std::max(view_.Selection(501), 0));
  if (fs::TMaterial* steel = ChosenSteel(view_, 110)) c_.StiffenerMaterial = steel;
  // Thickness, spacing and counts by their absolute value, as the edits take them.
  c_.StiffenerThickness = RoundHalfEven(Value(view_, 112));
  c_.BoltsPerRow = Count(view_, 201);
  c_.BoltPitch = Value(view_, 202);
  c_.RowSpacing = Value(view_, 203);
  c_.RowCount = Count(view_, 204);
  c_.FrictionFactor = Value(view_, 521);
  if (Changed()) view_.PostDataChanged();
}

// --- the results dialogs ---

namespace {

struct ResultValue {
  int Item;
  double Value;
  int Decimals;
};

void WriteValues(KindDialogView& view, std::initializer_list<ResultValue> values) {
  // Each value carries its own number of decimals, because strengths and areas have fixed ones
  // while forces follow the option passed in by the caller.
  for (const ResultValue& v : values) view.SetText(v.Item, Num(v.Value, v.Decimals));
}

// The bolt's strengths and areas, items 101 to 104.
void WriteBoltValues(KindDialogView& view, std::int32_t classIndex, std::uint8_t diameterIndex, double shankArea) {
  WriteValues(view, {{101, designkernel::BoltTensileStrength(classIndex, diameterIndex), 0},
                     {102, designkernel::BoltYieldPoint(classIndex, diameterIndex), 0},
                     {103, designkernel::BoltStressArea(diameterIndex), 1},
                     {104, shankArea, 1}});
}

// Item 421: the shear stress of the beam web against 0.58 fd at its thickness.
void WriteWebShear(KindDialogView& view, std::int32_t sectionIndex, std::int32_t profileIndex, double stress,
                   double factor, int decimals) {
  const fs::TPrzekroj& section = checks::WebSection(sectionIndex);
  // The web thickness is needed for the strength as well, since the design strength of steel is
  // looked up for a thickness.
  const double tw = checks::WebProfile(section, profileIndex).Fg;
  // The factor can only raise the stress: 90 with factor 0.75 is shown as 120, and a factor of 1.2
  // is cut to 1 and leaves 90. Zero is replaced by 1 to avoid dividing by it.
  double k = std::min(factor, 1.0);
  if (k == 0) k = 1;
  view.SetText(421, ComparisonText(stress / k, 0.58 * designkernel::SteelFd(section.Material, tw), decimals));
}

}  // namespace

void FillNKatResults(KindDialogView& view, const checks::TPolaczNKat& c, int D) {
  const bool welded = c.CleatsWelded != 0;
  const std::uint8_t category = c.Category;
  // Only category B has a second comparison, slip under the second force, so its rows are hidden
  // for A and C. Nothing here shows them again; the function expects a dialog whose rows are still
  // visible.
  if (category != 1) {
    for (const int id : {202, 412, 222, 204, 414, 224}) view.Show(id, false);
  }
  // For category C the first comparison is made against slip resistance, so it takes over the
  // label text of the slip row. The hidden controls still have to return their text.
  if (category == 2) {
    view.SetText(221, view.Text(222));
    view.SetText(223, view.Text(224));
  }
  // The labels are settled by now; without bolts in either group there are no results to write,
  // and the value controls keep the text they had.
  if (c.BoltCountSupport == 0 || c.BoltCountBeam == 0) return;
  const double V = std::fabs(c.V1), Vk = std::fabs(c.V2);
  const std::int32_t m = c.BoltsPerRow, n = c.SupportRows, n2 = c.BeamRows;
  WriteBoltValues(view, c.BoltClassIndex, c.BoltDiameterIndex, c.ShankArea);
  WriteValues(view, {{111, c.NetShearArea, 1},
                     {112, c.NetTensionArea, 1},
                     {121, c.TensionResistance, D},
                     {125, c.Preload, D},
                     {122, c.BearingBeam, D},
                     {123, c.ShearResistance2, D},
                     {124, c.SlipResistance2, D},
                     {132, c.BearingSupport, D},
                     {133, c.ShearResistance1, D},
                     {134, c.SlipResistance1, D}});
  // Four lines from `first`: force, moment, equal share per bolt, and the share from the moment in
  // the farthest bolt. The last is v * e * rMax / sum of r squared: 100 * 50 * 80 / 20000 = 20,
  // where the length units cancel, so the factor 0.001 appears only in the moment. Lines whose
  // divisor is zero are not written.
  auto beamRows = [&](int first, double v) {
    view.SetText(first, Num(v, D));
    view.SetText(first + 1, Num(v * c.EccBeam * 0.001, D));
    if (n2 * m != 0) view.SetText(first + 2, Num(v / (n2 * m), D));
    if (c.SumR2Beam != 0) view.SetText(first + 3, Num(v * c.EccBeam * c.RMaxBeam / c.SumR2Beam, D));
  };
  // The same four lines for one of two cleats, each taking half the force. With v = 120, one row
  // and three bolts per row, the force is 60 and the share per bolt 120 / (2 * 1 * 3) = 20.
  auto supportRows = [&](int first, double v) {
    view.SetText(first, Num(v / 2, D));
    view.SetText(first + 1, Num(v * c.EccSupport / 2 * 0.001, D));
    if (n * m != 0) view.SetText(first + 2, Num(v / (2.0 * n * m), D));
    if (c.SumR2Support != 0) view.SetText(first + 3, Num(v / 2 * c.EccSupport * c.RMaxSupport / c.SumR2Support, D));
  };
  beamRows(301, V);
  beamRows(321, Vk);
  if (!welded) {
    supportRows(311, V);
    supportRows(331, Vk);
  } else {
    // The factors are those from mm² to cm² and from mm⁴ to cm⁴. Item 354 is the polar moment, the
    // sum of the two axis values.
    view.SetText(351, Num(c.WeldArea * 0.01, 2));
    view.SetText(352, Num(c.WeldIx * 0.0001, 1));
    view.SetText(353, Num(c.WeldIy * 0.0001, 1));
    view.SetText(354, Num((c.WeldIx + c.WeldIy) * 0.0001, 1));
    view.SetText(355, Num(V / 2, D));
    view.SetText(356, Num(V / 2 * c.EccSupport * 0.001, D));
    view.SetText(357, Num(c.WeldStressV, D));
    view.SetText(358, Num(c.WeldStressM, D));
  }
  // The fields hold squares of the force in the governing bolt per unit of load, so the root times
  // V is its actual force. A field of 0.0625 gives 0.25, and V = 100 then loads that bolt with 25.
  const double fBeam = std::sqrt(c.UnitForceBeam), fSupport = std::sqrt(c.UnitForceSupport);
  view.SetText(411, ComparisonText(fBeam * V,
                                   category == 2 ? c.SlipResistance2 : std::min(c.BearingBeam, c.ShearResistance2), D));
  if (!welded) {
    view.SetText(413, ComparisonText(fSupport * V,
                                     category == 2 ? c.SlipResistance1 : std::min(c.BearingSupport, c.ShearResistance1),
                                     D));
  }
  // Category B is checked twice: bearing and shear under V above, and slip under the second force
  // Vk here. Category C has its slip check under V instead.
  if (category == 1) {
    view.SetText(412, ComparisonText(fBeam * Vk, c.SlipResistance2, D));
    if (!welded) view.SetText(414, ComparisonText(fSupport * Vk, c.SlipResistance1, D));
  }
  view.SetText(420, ComparisonText(V, c.BlockResistance, D));
  WriteWebShear(view, c.SectionIndex, c.BeamProfileIndex, c.WebShearStress, c.WebShearFactor, D);
  if (welded) {
    // Without a weld throat the stresses were never worked out (the check fails
    // the welds): a zero below its limit would read as a pass.
    const bool group = FloatSign(c.WeldArea) > 0 && FloatSign(c.WeldIx + c.WeldIy) > 0;
    if (!group) {
      view.SetText(430, checks::kResultNotCheckedText);
      view.SetText(431, checks::kResultNotCheckedText);
    } else {
      view.SetText(430, ComparisonText(c.WeldStress, c.WeldFactorResultant * c.DesignStrength, D));
      view.SetText(431, ComparisonText(std::fabs(c.WeldStressV), c.WeldFactorShear * c.DesignStrength, D));
    }
  }
}

void FillNZebResults(KindDialogView& view, const checks::TPolaczNZeb& c, int D) {
  const std::uint8_t category = c.Category;
  if (category != 1) {
    for (const int id : {204, 414, 224}) view.Show(id, false);
  }
  // A fixed label here, where the cleat results copy the text of another control; it goes with the
  // slip comparison that item 413 shows for category C.
  if (category == 2) view.SetText(223, "=S\u017Ds'");
  // This also protects the division by BoltCount in `rows`, which has no test of its own.
  if (c.BoltCount == 0) return;
  const double V = std::fabs(c.V1), Vk = std::fabs(c.V2);
  WriteBoltValues(view, c.BoltClassIndex, c.BoltDiameterIndex, c.BoltArea);
  WriteValues(view, {{111, c.ShearTearArea, 1},
                     {112, c.TensionTearArea, 1},
                     {121, c.TensionResistance, D},
                     {125, c.Preload, D},
                     {132, c.BearingResistance, D},
                     {133, c.ShearResistance, D},
                     {134, c.SlipResistance, D}});
  // The whole force goes through one bolt group, so nothing is halved as it is on the support side
  // of the cleats.
  auto rows = [&](int first, double v) {
    view.SetText(first, Num(v, D));
    view.SetText(first + 1, Num(v * c.Eccentricity * 0.001, D));
    view.SetText(first + 2, Num(v / c.BoltCount, D));
    if (c.PolarSum != 0) view.SetText(first + 3, Num(v * c.Eccentricity * c.CriticalRadius / c.PolarSum, D));
  };
  rows(311, V);
  rows(331, Vk);
  const double F = std::sqrt(c.MaxUnitForceSq);
  // MaxUnitForceSq is a square, hence the root. Category C compares with slip resistance, A and B
  // with the smaller of bearing and shear: with V * F = 25 and resistances 40 and 33 the limit is
  // 33 and the sign " < ".
  view.SetText(413, ComparisonText(V * F, category == 2 ? c.SlipResistance : std::min(c.BearingResistance, c.ShearResistance), D));
  if (category == 1) view.SetText(414, ComparisonText(Vk * F, c.SlipResistance, D));
  view.SetText(420, ComparisonText(V, c.TearResistance, D));
  WriteWebShear(view, c.SectionIndex, c.BeamProfileIndex, c.WebShearStress, c.NetAreaFactor, D);
}

}  // namespace jointdes::dialog
