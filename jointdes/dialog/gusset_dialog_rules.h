#pragma once
// What the gusset connection's node sketch, input dialog and results dialog
// decide without a window: which bar a click in the sketch picks, the
// plate's outline in the sketch, the side rule of the two weld sizes, the
// plate offset kept against a face when the thickness changes, the values
// stored on closing and whether they changed, and the results dialog's
// template and texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jointdes/checks/gusset.h"
#include "jointdes/dialog/end_dialog_rules.h"
#include "jointdes/dialog/web_dialog_rules.h"
#include "jointdes/report/report_run.h"

namespace jointdes::dialog {

// --- the node sketch ---

// The 1-based bar nearest in direction to a click at `angleDeg` (seen from
// the node): a later bar only when strictly nearer; 0 for an empty table.
std::int32_t NearestBarInAngle(const ConnectionNode& node, double angleDeg);

enum class SketchClick {
  FocusOnly,  // the window took the focus; nothing picked
  Ignored,    // a zoom window is being dragged
  Unchanged,  // the bar picked already was that chord: no repaint
  Picked,     // the chord changed: repaint
};
// A left click (chord A) or right click (chord B) at `fromNode` (world
// vector from the node's point).
SketchClick ClickNodeSketch(const ConnectionNode& node, GussetRecord& gusset, bool leftButton, bool hasFocus,
                            bool zoomDragging, designkernel::Point2 fromNode);

// The outline of the plate in the sketch, scaled so that its largest
// dimension spans 0.05 about the node: the segments from A1 over A2, B2 and
// B1, closed through the chords' points at the node when the chord edges
// are within 5°, else at the crossing of the chords' lines.
using SketchSegment = std::pair<designkernel::Point2, designkernel::Point2>;
std::vector<SketchSegment> NodeSketchOutline(GussetRecord& gusset, const TPolacz0& chordA, const TPolacz0& chordB);

// --- the input dialog ---

inline constexpr int kGussetTemplate = 10500;
inline constexpr int kItemWeldUpper = 201;
inline constexpr int kItemWeldLower = 202;

// The side rule: edit 201 shows "ag" for a bar starting at the node and
// "ad" for one ending there; 202 the other. The value of the edit's field.
double SideWeldValue(const checks::TPolaczBlWz& connection, bool startsHere, int item);
void StoreSideWeldValue(checks::TPolaczBlWz& connection, bool startsHere, int item, double value);

// The new offset when the plate's thickness goes from t to tNew: a plate
// against the right face (secRight) or the left face (secLeft) of the
// section stays against it.
double OffsetForThickness(double xo, double t, double tNew, double secLeft, double secRight);

// The value an edit stores on leaving it: the magnitude of the typed number.
double EditMagnitude(std::string_view text);
// The value the closing stores for the whole-millimetre fields.
double ClosingWhole(std::string_view text);

// Both snapshots taken when the dialog opens: the connection's record and
// the plate's 61 bytes.
struct GussetSnapshot {
  platform::Bytes Connection;
  platform::Bytes Plate;
};
GussetSnapshot TakeGussetSnapshot(const checks::TPolaczBlWz& connection, const GussetRecord& gusset);
// Whether the connection's data or the plate changed since the snapshot.
bool GussetDataChanged(const GussetSnapshot& before, const checks::TPolaczBlWz& connection, const GussetRecord& gusset);


// The input dialog's controls (template 10500) and what they edit: the
// node's plate and the connection's offset and weld sizes. Every change
// recalculates; closing reads every control once more and tells framecalc
// once when anything changed.
class GussetInputRules {
 public:
  // Takes the snapshots the closing compares with.
  // `pending` is the report run's: a change sets both flags.
  GussetInputRules(checks::TPolaczBlWz& connection, GussetRecord& gusset, KindDialogItems& items,
                   report::GussetReportPending& pending);

  void Setup();
  // A control's notification; false when the rules do not handle it.
  bool Command(int id, int notifyCode);
  void Close();

  bool StartsHere() const { return startsHere_; }

 private:
  void FillSteels();
  void StoreSteel();
  void EnableChordWelds();
  void StorePlateValue(int id, double& field);
  void StoreThickness();
  void ShowWeldSizes();

  checks::TPolaczBlWz& c_;
  GussetRecord& g_;
  KindDialogItems& items_;
  report::GussetReportPending& pending_;
  bool startsHere_ = true;
  GussetSnapshot snapshot_;
};

// --- the results dialog ---

// 10510 to 10513 by the butt weld and whether the plate has corner heights
// and a thickness (chord groups).
int GussetResultsTemplate(double buttThickness, double h1, double h2, double t);
// The weld lengths of one side as whole millimetres joined by "+".
std::string WeldLengthsText(double near, double far);
// The upper and lower texts for "lg=" (351) and "ld=" (352) by the bar's direction.
std::pair<std::string, std::string> WeldLengthItems(const checks::TPolaczBlWz& connection, bool startsHere);
// N and Q of a chord as shown: chord A's signs reversed.
std::pair<double, double> ShownChordForces(const checks::TPolaczBlWz& connection, bool chordA);
// ComparisonText (value " < " limit, or " > " unless clearly below) is the
// web connections' one.
// The fillet welds' design strength: the weaker of the bar (at its thickest
// wall on the plate) and the plate.
double GussetFilletFd(const checks::TPolaczBlWz& connection, const GussetRecord& gusset);
// The results dialog's texts and hidden items for every template; `D` the
// options' decimals. Chord groups take the chords' bar numbers from the node.
ResultTexts GussetResultTexts(const checks::TPolaczBlWz& connection, GussetRecord& gusset, const ConnectionNode& node,
                              int D);

}  // namespace jointdes::dialog
