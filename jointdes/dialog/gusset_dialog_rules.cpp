/*
 * Holds the logic of the gusset plate dialogs: picking the two chords on the node sketch, editing
 * the plate and its welds, and composing the result texts. GussetInputRules snapshots its data on
 * construction, Setup fills the controls, Command stores an edit and recalculates, and Close reads
 * the controls back and compares with the snapshot. Plate values go to the GussetRecord and the
 * bar's offset and side welds to the TPolaczBlWz; both are held by reference, so an edit reaches
 * the caller's data before Close. GussetResultTexts stands apart: it turns an already calculated
 * connection into texts by item id plus a list of ids to hide.
 */
#include "jointdes/dialog/gusset_dialog_rules.h"

#include <algorithm>
#include <cmath>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/real48_value.h"
#include "jointdes/model/node_connections_block.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;

namespace dk = designkernel;

// Returns a 1-based bar index, or 0 for a node without bars. On equal angles the lower index wins,
// because a later bar must be strictly nearer.
std::int32_t NearestBarInAngle(const ConnectionNode& node, double angleDeg) {
  std::int32_t best = 0;
  double bestDelta = 0;
  for (std::int32_t i = 1; i <= static_cast<std::int32_t>(node.Bars.size()); ++i) {
    const dk::Point2 d = checks::BarDirectionAway(node, i);
    double delta = std::fabs(angleDeg - dk::AngleDeg(d.x, d.y));
    // The difference is taken the short way round the circle: 350 against 10 degrees gives 340,
    // which becomes 20.
    if (delta > 180) delta = 360 - delta;
    if (best == 0 || delta < bestDelta) {
      best = i;
      bestDelta = delta;
    }
  }
  return best;
}

// The left button sets the first chord and the right button the second. Without focus, or while a
// zoom is being dragged with the left button, the record is left alone. Unchanged tells the caller
// that the click hit the bar already stored, so nothing was written.
SketchClick ClickNodeSketch(const ConnectionNode& node, GussetRecord& gusset, bool leftButton, bool hasFocus,
                            bool zoomDragging, dk::Point2 fromNode) {
  if (!hasFocus) return SketchClick::FocusOnly;
  if (leftButton && zoomDragging) return SketchClick::Ignored;
  const auto bar = static_cast<std::int16_t>(NearestBarInAngle(node, dk::AngleDeg(fromNode.x, fromNode.y)));
  std::int16_t& chord = leftButton ? gusset.FirstBar : gusset.SecondBar;
  if (chord == bar) return SketchClick::Unchanged;
  chord = bar;
  return SketchClick::Picked;
}

// Builds the plate's outline from points in each chord's own axes, scaled and turned into the
// node's plane. The first three segments join the chord edges through the two outer corners; the
// rest lead back towards the node.
std::vector<SketchSegment> NodeSketchOutline(GussetRecord& g, const TPolacz0& a, const TPolacz0& b) {
  const double largest = std::max({checks::GussetL1(g), checks::GussetL1Prime(g), checks::GussetH1(g) + a.YMin,
                                   checks::GussetL2(g), checks::GussetL2Prime(g), checks::GussetH2(g) + b.YMax});
  // The largest dimension is drawn 0.05 long: 500 gives a scale of 0.0001. When it is zero the
  // scale is zero too, which avoids the division and draws all points at the node.
  const double k = largest != 0 ? 0.05 / largest : 0;
  const auto in = [k](const TPolacz0& c, dk::Point2 p) {
    p = {p.x * k, p.y * k};
    dk::RotateToAxis(p, c.Direction.x, -c.Direction.y);
    return p;
  };
  const dk::Point2 a1 = in(a, {checks::GussetL1(g), a.YMin});
  const dk::Point2 a2 = in(a, {checks::GussetL1Prime(g), a.YMin - checks::GussetH1(g)});
  const dk::Point2 b2 = in(b, {checks::GussetL2Prime(g), checks::GussetH2(g) + b.YMax});
  const dk::Point2 b1 = in(b, {checks::GussetL2(g), b.YMax});
  std::vector<SketchSegment> segments{{a1, a2}, {a2, b2}, {b2, b1}};
  // The direction is folded into the right half-plane, so two edges running in opposite senses
  // along one line get the same inclination: (-1, -0.1) reads as (1, 0.1).
  const auto inclination = [](dk::Point2 d) { return dk::AngleDeg(std::fabs(d.x), dk::FloatSign(d.x) * d.y); };
  dk::Point2 last = b1;
  // Edges within 5 degrees of parallel would meet far away or not at all, so each is drawn back to
  // its chord's origin instead. Otherwise both run to their intersection. If none is found, last
  // is still b1 and the closing segment joins b1 straight to a1.
  if (std::fabs(inclination(a.UpperEdgeDirection) - inclination(b.LowerEdgeDirection)) <= 5) {
    segments.push_back({b1, in(b, {0, b.YMax})});
    last = in(a, {0, a.YMin});
  } else {
    dk::Point2 meet{};
    if (designkernel::IntersectLines(meet, a1, a.Direction, b1, b.Direction)) {
      segments.push_back({b1, meet});
      last = meet;
    }
  }
  segments.push_back({last, a1});
  return segments;
}

// Ag belongs to the upper item when the bar starts here and to the lower item when it does not; Ad
// takes the other one. StoreSideWeldValue uses the same test, and the two must stay in step or an
// edit would land on the opposite weld.
double SideWeldValue(const checks::TPolaczBlWz& c, bool startsHere, int item) {
  return (item == kItemWeldUpper) == startsHere ? c.Ag : c.Ad;
}

void StoreSideWeldValue(checks::TPolaczBlWz& c, bool startsHere, int item, double value) {
  ((item == kItemWeldUpper) == startsHere ? c.Ag : c.Ad) = value;
}

// Keeps a plate that lies against a side of the section in contact when its thickness changes; an
// offset further than 0.3 t from contact is kept. With t = 10, tNew = 16, secRight = 50 and xo =
// -55, the gap is 55 - 5 - 50 = 0, so xo becomes -50 - 8 = -58. The second test works on the xo
// the first may have moved.
double OffsetForThickness(double xo, double t, double tNew, double secLeft, double secRight) {
  if (std::fabs(-xo - t / 2 - secRight) < 0.3 * t) xo = -secRight - tNew / 2;
  if (std::fabs(t / 2 - xo - secLeft) < 0.3 * t) xo = tNew / 2 - secLeft;
  return xo;
}

double EditMagnitude(std::string_view text) { return std::fabs(fk::TextToFloat(text.substr(0, 20))); }

// Used on closing: a longer read than EditMagnitude, with the sign dropped and the value rounded
// to a whole number, so "-7.3" becomes 7.
double ClosingWhole(std::string_view text) {
  return designkernel::RoundHalfEven(std::fabs(fk::TextToFloat(text.substr(0, 50))));
}

namespace {

// The connection as its own stream writer puts it out, which makes the change test cover what is
// written and nothing else. A failed write gives an empty buffer.
platform::Bytes GussetConnectionBytes(const checks::TPolaczBlWz& c) {
  platform::BufferWriter out;
  if (!c.WriteToStream(out)) return {};
  return out.Take();
}

platform::Bytes GussetPlateBytes(const GussetRecord& g) {
  platform::BufferWriter out;
  if (!WriteGussetRecord(out, g)) return {};
  return out.Take();
}

}  // namespace

GussetSnapshot TakeGussetSnapshot(const checks::TPolaczBlWz& c, const GussetRecord& g) {
  return {GussetConnectionBytes(c), GussetPlateBytes(g)};
}

// Serialises both objects afresh and compares bytes, so an edit that was later undone to the same
// stored values does not count as a change.
bool GussetDataChanged(const GussetSnapshot& before, const checks::TPolaczBlWz& c, const GussetRecord& g) {
  return GussetConnectionBytes(c) != before.Connection || GussetPlateBytes(g) != before.Plate;
}

// The chord part is shown when h1, h2 and t are all non-zero, tested through their product. A butt
// thickness of 8 with h1 = 200, h2 = 0 and t = 10 gives 10513: butt weld, no chords.
int GussetResultsTemplate(double buttThickness, double h1, double h2, double t) {
  const bool butt = dk::FloatSign(buttThickness) > 0;
  const bool chords = dk::FloatSign(h1 * h2 * t) != 0;
  if (chords) return butt ? 10511 : 10510;
  return butt ? 10513 : 10512;
}

// Lengths that are zero or negative are left out together with their plus sign: 120 and 80 give
// "120+80", 0 and 80 give "80", and two zeros give an empty text.
std::string WeldLengthsText(double near, double far) {
  std::string text;
  for (const double l : {near, far}) {
    if (dk::FloatSign(l) <= 0) continue;
    if (!text.empty()) text += "+";
    text += fk::TrimStr(fk::FloatToText(8, 0, l));
  }
  return text;
}

// Swaps the sides for a bar that does not start here, matching the way SideWeldValue assigns the
// weld sizes to the upper and lower items.
std::pair<std::string, std::string> WeldLengthItems(const checks::TPolaczBlWz& c, bool startsHere) {
  std::string upper = WeldLengthsText(c.WeldLenUpper1, c.WeldLenUpper2);
  std::string lower = WeldLengthsText(c.WeldLenLower1, c.WeldLenLower2);
  if (!startsHere) std::swap(upper, lower);
  return {upper, lower};
}

// Chord A's forces are shown with the opposite sign to the stored ones, chord B's as stored.
std::pair<double, double> ShownChordForces(const checks::TPolaczBlWz& c, bool chordA) {
  if (chordA) return {-c.ChordNormalA, -c.ChordShearA};
  return {c.ChordNormalB, c.ChordShearB};
}

// --- the input dialog ---

namespace {

namespace fs = framecalc::sections;

constexpr int kGussetItemPlateSteel = 110;
constexpr int kGussetItemThickness = 100;
// The position in this array is also the index into PlateSizes, so the order must follow l1, l1',
// h1, l2, l2', h2. Setup, Command and Close all rely on that pairing.
constexpr std::array<int, 6> kGussetItemsOutline{101, 102, 103, 111, 112, 113};
constexpr int kGussetItemButtWelds = 121;
constexpr int kGussetItemFilletWelds = 122;
constexpr int kGussetItemChordWeldSize = 132;
constexpr int kGussetItemChordLayout = 135;
constexpr int kGussetItemOffsetXo = 140;
constexpr std::size_t kGussetEditRead = 20;
constexpr std::size_t kGussetCloseRead = 50;

std::string GussetCut(std::string text, std::size_t count) {
  if (text.size() > count) text.resize(count);
  return text;
}

// The value as the plate's record keeps it (a six-byte real); false, and
// the field kept, for a value no such real holds.
bool GussetStoreAsStored(double& field, double value) {
  try {
    // The conversion throws before the assignment takes place, which is what keeps the old field.
    // Going through the six-byte form also drops the digits the record could not hold, so later
    // comparisons use the precision that is stored.
    field = checks::Real48Value(value);
    return true;
  } catch (const platform::Real48Overflow&) {
    return false;
  }
}

double& GussetOutlineField(GussetRecord& g, std::size_t i) {
  // l1, l1', h1, l2, l2', h2 in the record's order.
  return g.PlateSizes[i];
}

}  // namespace

// The snapshot is taken here, before Setup or a command can alter the data, so Close measures
// changes from the state at opening.
GussetInputRules::GussetInputRules(checks::TPolaczBlWz& connection, GussetRecord& gusset, KindDialogItems& items,
                                   report::GussetReportPending& pending)
    : c_(connection), g_(gusset), items_(items), pending_(pending), snapshot_(TakeGussetSnapshot(connection, gusset)) {
  // A connection without a bar (index below 1) counts as starting here, and its orientation sign
  // is then not asked for.
  startsHere_ = c_.BarIndex < 1 || c_.OrientationSign() > 0;
}

void GussetInputRules::FillSteels() { FillMaterialList(items_, kGussetItemPlateSteel, fs::kRodzajStal, g_.Material); }

void GussetInputRules::StoreSteel() { StoreChosenMaterial(items_, kGussetItemPlateSteel, fs::kRodzajStal, g_.Material); }

// Items 130 to 135, among them the chord weld size and layout, are usable only with fillet welds.
// Call this after each change of the weld kind.
void GussetInputRules::EnableChordWelds() {
  for (int id = 130; id <= 135; ++id) items_.EnableItem(id, checks::GussetChordButtWelds(g_) == 0);
}

void GussetInputRules::ShowWeldSizes() {
  items_.SetItemText(kItemWeldUpper, fk::FloatToText(8, 0, SideWeldValue(c_, startsHere_, kItemWeldUpper)));
  items_.SetItemText(kItemWeldLower, fk::FloatToText(8, 0, SideWeldValue(c_, startsHere_, kItemWeldLower)));
}

void GussetInputRules::Setup() {
  FillSteels();
  items_.SetItemText(kGussetItemThickness, fk::FloatToText(8, 0, checks::GussetThickness(g_)));
  for (std::size_t i = 0; i < kGussetItemsOutline.size(); ++i) {
    items_.SetItemText(kGussetItemsOutline[i], fk::FloatToText(8, 0, GussetOutlineField(g_, i)));
  }
  items_.SetItemText(kGussetItemChordWeldSize, fk::FloatToText(8, 0, checks::GussetChordWeldSize(g_)));
  items_.SetItemText(kGussetItemOffsetXo, fk::FloatToText(8, 1, c_.Xo));
  items_.CheckItem(kGussetItemButtWelds, checks::GussetChordButtWelds(g_) == 1);
  items_.CheckItem(kGussetItemFilletWelds, checks::GussetChordButtWelds(g_) == 0);
  items_.ClearItemList(kGussetItemChordLayout);
  // The list position is itself the stored layout value: 0 is "1+1", 1 is "2" and 2 is "2+2".
  // Reordering the entries would change the meaning of existing records.
  for (const char* layout : {"1+1", "2", "2+2"}) items_.AddItem(kGussetItemChordLayout, layout, 0);
  items_.SetItemSelection(kGussetItemChordLayout, checks::GussetChordLayout(g_));
  EnableChordWelds();
  ShowWeldSizes();
}

// Handles an outline box losing focus. The text is brought to stored precision before the
// comparison, so digits the record cannot hold do not trigger a recalculation. An unchanged or
// unstorable value returns early and leaves the box as typed.
void GussetInputRules::StorePlateValue(int id, double& field) {
  const double v = EditMagnitude(GussetCut(items_.ItemText(id), kGussetEditRead));
  double stored = field;
  if (!GussetStoreAsStored(stored, v) || stored == field) return;
  field = stored;
  items_.SetItemText(id, fk::FloatToText(8, 0, field));
  items_.Recalculate();
  items_.ZoomFit();
  items_.Repaint();
}

// Changes the thickness and moves the offset with it. The old thickness is needed to recognise
// contact with the section, so the offset is worked out before the new one is written.
void GussetInputRules::StoreThickness() {
  double t = checks::GussetThickness(g_);
  double tNew = t;
  if (!GussetStoreAsStored(tNew, EditMagnitude(GussetCut(items_.ItemText(kGussetItemThickness), kGussetEditRead))) || tNew == t) return;
  // The offset comes from its edit box with its sign kept, since the plate may lie on either side
  // of the bar's axis.
  double xo = fk::TextToFloat(GussetCut(items_.ItemText(kGussetItemOffsetXo), kGussetEditRead));
  xo = OffsetForThickness(xo, t, tNew, c_.XMin, c_.XMax);
  c_.Xo = xo;
  items_.SetItemText(kGussetItemOffsetXo, fk::FloatToText(8, 1, c_.Xo));
  checks::GussetThickness(g_) = tNew;
  items_.Recalculate();
}

// Returns true when the item is handled here, even if the value turned out unchanged, and false
// for other items and notifications. Outline boxes are looked up first because their ids share one
// handler.
bool GussetInputRules::Command(int id, int notifyCode) {
  if (notifyCode == kNotifyKillFocus) {
    for (std::size_t i = 0; i < kGussetItemsOutline.size(); ++i) {
      if (id == kGussetItemsOutline[i]) {
        StorePlateValue(id, GussetOutlineField(g_, i));
        return true;
      }
    }
    switch (id) {
      case kGussetItemThickness:
        StoreThickness();
        return true;
      case kGussetItemChordWeldSize: {
        const double a = EditMagnitude(GussetCut(items_.ItemText(id), kGussetEditRead));
        if (a != checks::GussetChordWeldSize(g_)) checks::GussetChordWeldSize(g_) = a;
        // The box is rewritten from the field, so the user sees the value in use: "-6" comes back
        // as 6.
        items_.SetItemText(id, fk::FloatToText(8, 0, checks::GussetChordWeldSize(g_)));
        items_.Recalculate();
        return true;
      }
      case kGussetItemOffsetXo: {
        const double xo = EditMagnitude(GussetCut(items_.ItemText(id), kGussetEditRead));
        if (xo != c_.Xo) c_.Xo = xo;
        items_.SetItemText(id, fk::FloatToText(8, 1, c_.Xo));
        items_.Recalculate();
        return true;
      }
      case kItemWeldUpper:
      case kItemWeldLower:
        StoreSideWeldValue(c_, startsHere_, id, EditMagnitude(GussetCut(items_.ItemText(id), kGussetEditRead)));
        items_.SetItemText(id, fk::FloatToText(8, 0, SideWeldValue(c_, startsHere_, id)));
        items_.Recalculate();
        return true;
      default:
        return false;
    }
  }
  if (notifyCode == kNotifySelChange && id == kGussetItemPlateSteel) {
    StoreSteel();
    items_.Recalculate();
    return true;
  }
  if (notifyCode == kNotifySelChange && id == kGussetItemChordLayout) {
    // No selection reads as -1 and is stored as 0, the "1+1" layout.
    checks::GussetChordLayout(g_) = static_cast<std::int16_t>(std::max(items_.ItemSelection(id), 0));
    items_.Recalculate();
    return true;
  }
  if (notifyCode == kNotifyClicked && (id == kGussetItemButtWelds || id == kGussetItemFilletWelds)) {
    // The kind follows from which button was clicked, not from its check state, and the chord weld
    // items are switched over before the recalculation.
    checks::GussetChordButtWelds(g_) = id == kGussetItemButtWelds ? 1 : 0;
    EnableChordWelds();
    items_.Recalculate();
    return true;
  }
  return false;
}

// Reads the controls back even though commands store at once, so a box still being edited is not
// lost. Plate sizes and side welds are rounded to whole numbers here, while the offset keeps its
// sign and decimals. Nothing is recalculated.
void GussetInputRules::Close() {
  const auto whole = [this](int id, double& field) { (void)GussetStoreAsStored(field, ClosingWhole(GussetCut(items_.ItemText(id), kGussetCloseRead))); };
  whole(kGussetItemThickness, checks::GussetThickness(g_));
  c_.Xo = fk::TextToFloat(GussetCut(items_.ItemText(kGussetItemOffsetXo), kGussetCloseRead));
  for (std::size_t i = 0; i < kGussetItemsOutline.size(); ++i) whole(kGussetItemsOutline[i], GussetOutlineField(g_, i));
  StoreSteel();
  checks::GussetChordButtWelds(g_) = items_.IsItemChecked(kGussetItemButtWelds) ? 1 : 0;
  checks::GussetChordWeldSize(g_) =
      EditMagnitude(GussetCut(items_.ItemText(kGussetItemChordWeldSize), kGussetCloseRead));
  checks::GussetChordLayout(g_) = static_cast<std::int16_t>(std::max(items_.ItemSelection(kGussetItemChordLayout), 0));
  for (const int id : {kItemWeldUpper, kItemWeldLower}) {
    StoreSideWeldValue(c_, startsHere_, id, ClosingWhole(GussetCut(items_.ItemText(id), kGussetCloseRead)));
  }
  // The comparison has to follow all the stores above. It also catches changes already made by
  // Command, because the snapshot dates from the opening. Without a difference no message is
  // posted and pending_ stays as it was.
  if (GussetDataChanged(snapshot_, c_, g_)) {
    items_.PostChanged();
    pending_ = {true, true};
  }
}

// The weaker of the two joined steels governs: the bar's at its thickest wall and the plate's at
// its own thickness, PlateSizes[6]. With 215 and 305 the result is 215. A missing section or steel
// counts as 0 and so makes the result 0.
double GussetFilletFd(const checks::TPolaczBlWz& c, const GussetRecord& g) {
  const framecalc::sections::TPrzekroj* section = framecalc::sections::SectionTable().Get(c.SectionIndex);
  const double wall = std::max({c.WallUpper1, c.WallLower1, c.WallUpper2, c.WallLower2});
  const double t = g.PlateSizes[6];
  return std::min(SteelFdOrZero(section != nullptr ? section->Material : nullptr, wall), SteelFdOrZero(g.Material, t));
}

// Only formats results, so the connection must have been calculated before. D is the number of
// decimals for forces, moments and stresses; the other quantities have fixed decimals. The factors
// turn mm-based values into cm or m: an area of 1250 is shown as 12.50.
ResultTexts GussetResultTexts(const checks::TPolaczBlWz& c, GussetRecord& g, const ConnectionNode& node, int D) {
  ResultTexts r;
  const auto put = [&r](int id, int decimals, double v) { r.Texts.emplace_back(id, fk::FloatToText(8, decimals, v)); };
  const double fdc = GussetFilletFd(c, g);
  const bool buttWeld = dk::FloatSign(c.ButtThickness) > 0;

  // The butt weld of the bar.
  put(501, 2, c.ButtArea * 0.01);
  put(502, 2, c.ButtModulus * 0.001);
  put(503, 3, c.ButtEcc * 0.001);
  put(504, 1, c.ButtAngle);
  put(511, 3, c.ButtAlphaPerp);
  put(512, 3, c.ButtAlphaPar);
  put(513, D, c.ButtResistance);
  r.Texts.emplace_back(410, ComparisonText(std::fabs(c.N1), c.ButtResistance, D));

  // The fillet welds of the bar.
  const bool startsHere = c.BarIndex >= 1 && c.OrientationSign() > 0;
  const auto [upper, lower] = WeldLengthItems(c, startsHere);
  r.Texts.emplace_back(351, upper);
  r.Texts.emplace_back(352, lower);
  put(301, 2, c.WeldArea * 0.01);
  put(302, 1, c.WeldJx * 1e-4);
  put(303, 1, c.WeldJz * 1e-4);
  put(304, 1, (c.WeldJx + c.WeldJz) * 1e-4);
  put(311, D, c.TauN);
  put(312, D, c.TauM);
  put(101, D, c.M1);
  put(102, D, c.WeldForce);
  put(103, 3, c.WeldCentroidZ * 0.001);
  put(104, D, c.WeldMoment);
  // When the bar also has a butt weld, the fillet welds are compared with half the strength: 215
  // gives 107.5 before the alpha factors are applied.
  const double f = (buttWeld ? 0.5 : 1.0) * fdc;
  if (dk::FloatSign(c.WeldArea) == 0) {
    // No fillet weld group ("Brak spoin."): nothing was checked.
    r.Texts.emplace_back(420, checks::kResultNotCheckedText);
    r.Texts.emplace_back(421, checks::kResultNotCheckedText);
  } else {
    r.Texts.emplace_back(420, ComparisonText(c.WeldStressMax, c.AlphaPerp * f, D));
    r.Texts.emplace_back(421, ComparisonText(std::fabs(c.TauN), c.AlphaPar * f, D));
  }

  // The plate to each chord: group 200 for chord A, 600 for chord B.
  const bool butt = checks::GussetChordButtWelds(g) != 0;
  // Writes one chord's group. Ids are offsets from base, so both chords share this code: offset 11
  // is item 211 for chord A and 611 for chord B. The comparison lines lie outside the group at
  // compare and compare + 1.
  const auto chordGroup = [&](int base, std::int32_t barIndex, const TPolacz0* chord,
                              const checks::ChordWeldCheck& check, double moment, std::pair<double, double> forces,
                              double inner, double outer, int compare) {
    std::int32_t number = 0;
    // The bar index is 1-based. One outside the node's bars leaves the number 0 in the heading
    // instead of reading past the list.
    if (barIndex >= 1 && barIndex <= static_cast<std::int32_t>(node.Bars.size())) {
      number = node.Bars[static_cast<std::size_t>(barIndex - 1)].Number;
    }
    r.Texts.emplace_back(base, "Połączenie blachy węzłowej z prętem " + std::to_string(number));
    // Butt welds hide the fillet items and the second comparison, and fillet welds hide offsets 33
    // and 34. For chord A with fillet welds that means items 233 and 234.
    for (const int id : {32, 42, 52, 36, 37, 38, 45, 55, 17, 57}) {
      if (butt) r.Hidden.push_back(base + id);
    }
    if (butt) r.Hidden.push_back(compare + 1);
    for (const int id : {33, 34}) {
      if (!butt) r.Hidden.push_back(base + id);
    }
    r.Texts.emplace_back(base + 2, butt ? "W=" : "Jo=");
    r.Texts.emplace_back(base + 5, butt ? "cm®" : "cm©");
    // When the chord's own connection is a gusset too, the whole group and both comparisons are
    // hidden and no values are written. Ids hidden above may then be listed twice.
    if (chord != nullptr && chord->Kind == checks::kKindGusset) {
      for (int id = base; id <= base + 57; ++id) r.Hidden.push_back(id);
      r.Hidden.push_back(compare);
      r.Hidden.push_back(compare + 1);
      return;
    }
    put(base + 11, 2, check.Area * 0.01);
    if (butt) {
      put(base + 12, 2, check.Modulus * 0.001);
    } else {
      put(base + 12, 1, (check.Jx + check.Jz) * 1e-4);
    }
    put(base + 13, D, moment);
    put(base + 14, D, forces.first);
    put(base + 15, D, forces.second);
    put(base + 41, 0, inner);
    put(base + 42, 0, outer);
    // A chord without a weld to the plate was not checked: no pass is shown.
    const bool checked = dk::FloatSign(check.Area) > 0;
    // Both comparisons go through this helper, so a chord without weld area shows the not-checked
    // text in place of a comparison of zero stress with the limit.
    const auto compared = [&](double value) {
      return checked ? ComparisonText(value, fdc, D) : std::string(checks::kResultNotCheckedText);
    };
    if (butt) {
      put(base + 43, D, check.Sigma);
      put(base + 44, D, check.Tau);
    } else {
      put(base + 43, D, check.SigmaPerp);
      put(base + 44, D, check.TauPar);
      put(base + 45, D, check.TauPerp);
      // Fillet welds have a second comparison, of the perpendicular stress alone; with butt welds
      // only the reduced stress is compared.
      r.Texts.emplace_back(compare + 1, compared(check.SigmaPerp));
    }
    r.Texts.emplace_back(compare, compared(check.Reduced));
  };
  chordGroup(200, g.FirstBar, c.ChordConnA, c.ChordCheckA, c.ChordMomentA, ShownChordForces(c, true),
             c.ChordWeldAInner, c.ChordWeldAOuter, 430);
  chordGroup(600, g.SecondBar, c.ChordConnB, c.ChordCheckB, c.ChordMomentB, ShownChordForces(c, false),
             c.ChordWeldBInner, c.ChordWeldBOuter, 440);
  return r;
}

}  // namespace jointdes::dialog
