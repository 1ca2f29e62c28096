#pragma once
// What the load windows do to the bar loads, without widgets: the working
// copy of the groups (GrupyRobocze), the coupling of characteristic and
// design values through the group's factor, directions, the projection in
// which positions are shown, snapping, new records, template copies,
// clamping, the bulk change and the rows of concentrated forces.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

// ---- The working copy of the groups ----

// One record per letter "A".."X", addressed by letter.
struct WorkingGroups {
  std::array<model::TGrupaObcRec, model::kMaxGroups> Groups{};
  model::TGrupaObcRec& operator[](char letter);
  const model::TGrupaObcRec& operator[](char letter) const;
};
// Defaults for every letter (variable, ψd 1, rank 1, factors 1), then a copy
// of each group of the table over its letter.
WorkingGroups FillWorkingGroups(const model::TModelTables& model);
// The group restore: every group of the table takes the whole record of its
// letter from the working copy.
void RestoreGroups(model::TModelTables& model, const WorkingGroups& working);

// ---- Values and the group factor ----

// The value typed or shown in the design column: value × factor.
double DesignValue(double value, double factor);

// The edits of the bar load dialog on one load's values. A group factor of
// 0 divides nothing: the characteristic values stay and the design values
// show 0.
class LoadValueCoupling {
 public:
  LoadValueCoupling(model::TObcPretaRec* load, WorkingGroups* groups, bool newLoad);

  void SetLoad(model::TObcPretaRec* load) { load_ = load; }
  model::TObcPretaRec* Load() const { return load_; }
  bool NewLoad() const { return newLoad_; }
  double Factor() const;
  double DesignFirst() const { return DesignValue(load_->P1, Factor()); }
  double DesignSecond() const { return DesignValue(load_->P2, Factor()); }

  // The first (second) characteristic value typed. While the load is new, a
  // first value of kinds 1 to 3 is also the second; typing a second value
  // ends that.
  void TypeFirst(double value);
  void TypeSecond(double value);
  // The same as design values.
  void TypeFirstDesign(double value);
  void TypeSecondDesign(double value);
  // The group letter typed (either case); false when it is not "A".."X" or
  // is the load's own letter. With the design-entry flag the design values
  // stay, else the characteristic values.
  [[nodiscard]] bool ChangeGroup(char letter);
  // The group factor typed; true when it differs. The minimum factor follows
  // when it was equal to the factor.
  bool ChangeFactor(double factor);

 private:
  void Rescale(double oldFactor, double newFactor);
  model::TObcPretaRec* load_;
  WorkingGroups* groups_;
  bool newLoad_;
};

// ---- Directions ----

// β of kinds 2 and 3 kept on their axis: kind 2 ±90, kind 3 0 or 180.
double ForcedDirection(std::uint8_t kind, double beta);
// Into -180..180: above 180 minus 360, then below -180 plus 360.
double WrapDirection(double beta);
// The bar's direction angle α in degrees.
double BarAngle(const model::TPretRec& bar);
// Space (clockwise false) and Shift+space on β of a load of kinds 0 to 5.
double NextRoundDirection(std::uint8_t kind, double beta, double alpha, bool clockwise);
// The direction keys C, V, X, Y, Z and space of the bar view.
double DirectionKey(std::uint8_t kind, double beta, double alpha, char key, bool shift);

// ---- The projection of positions (RodzajWymiaru) ----

inline constexpr std::uint8_t kDimensionX = 0;
inline constexpr std::uint8_t kDimensionY = 1;
inline constexpr std::uint8_t kDimensionAlong = 2;
std::uint8_t& RodzajWymiaru();
// Button "Wymiar": 2 → 0, else + 1, skipping a projection the bar has none of.
std::uint8_t NextDimensionKind(std::uint8_t kind, double cosA, double sinA);
// The caption refresh: unless along the bar, the axis the bar lies nearer.
std::uint8_t AutoDimensionKind(std::uint8_t kind, double cosA, double sinA);
// |cos|, |sin| or 1.
double ProjectionFactor(std::uint8_t kind, double cosA, double sinA);
// Labels of a and b ("ax:", "bx:" ...) and the last letter of the button.
const char* DimensionLabelA(std::uint8_t kind);
const char* DimensionLabelB(std::uint8_t kind);
char DimensionLetter(std::uint8_t kind);

// ---- Positions on one bar ----

// Positions typed in the dialog (already divided by the projection factor).
void TypePositionA(model::TObcPretaRec& load, double a);
void TypePositionB(model::TObcPretaRec& load, double b, double length);

// The step table of the bar view: index 0 a free step, 1..6 fixed steps.
struct ViewSteps {
  std::array<double, 7> Steps{2.5, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0};
  int Index = 4;
  double Current() const { return Steps[static_cast<std::size_t>(Index)]; }
  // "<" and ">".
  void Previous();
  void Next();
  // A step typed in the dialog; false when it equals the current one.
  bool SetFree(double step);
};

// Over the other loads of the bar in `active` that are not temperatures:
// direction 0 snaps x onto an a' or b' nearer than the step (a later match
// wins); +1 gives the nearest position above x or L, -1 below x or 0.
double SnapPosition(const model::TLoadList& loads, const model::TObcPretaRec* current, std::uint32_t active,
                    double length, double step, int direction, double x);
// The next (previous) load after (before) `current` in the bar's list whose
// group is active; -1 for none.
int NextActiveLoad(const model::TLoadList& loads, int current, std::uint32_t active);
int PrevActiveLoad(const model::TLoadList& loads, int current, std::uint32_t active);

// A mouse click or drag at coordinate t along the bar: position a (or b
// with `second`), clamped and snapped.
void PlacePositionA(model::TObcPretaRec& load, const model::TLoadList& loads, std::uint32_t active, double length,
                    double step, double t);
void PlacePositionB(model::TObcPretaRec& load, const model::TLoadList& loads, std::uint32_t active, double length,
                    double step, double t);

enum class ArrowKey { Left, Right, Up, Down };
// An arrow key on the bar view: b with Shift for kinds 1 to 4, else a;
// Ctrl jumps to the next position of another load. Moves one step in the
// shown projection and keeps the position on its side's bound.
void ArrowMove(model::TObcPretaRec& load, const model::TLoadList& loads, std::uint32_t active,
               const model::TPretRec& bar, ArrowKey key, bool shift, bool ctrl, double step, std::uint8_t dimension);
// Home and End.
void HomeKey(model::TObcPretaRec& load, double length, bool shift);
void EndKey(model::TObcPretaRec& load, double length, bool shift);

// ---- New loads and copies ----

// A new record of `kind` for a bar, in group `group`.
model::TObcPretaRec NewLoadRecord(std::uint8_t kind, const model::TPretRec& bar, char group);
// 0 ≤ a ≤ b ≤ L.
void ClampLoadPositions(model::TObcPretaRec& load, double length);
// Every load of bars 1..BarCount brought into its bar.
void ClampAllLoadPositions(model::TModelTables& model);
// A template load made for a bar of `templateLength` appended to each of
// `bars`: a position within 0.01 of that length becomes the bar's own
// length, then the copy is brought into its bar.
void CopyTemplateToBars(model::TModelTables& model, const model::TObcPretaRec& load, double templateLength,
                        const std::vector<int>& bars);
// The representative bar of a selection: the longest, the first of equal lengths.
int RepresentativeBar(const model::TModelTables& model, const std::vector<int>& bars);

// ---- Deleting ----

// The loads of a bar: only those of the active groups, or all.
void DeleteBarLoads(model::TPretRec& bar, bool onlyActive, std::uint32_t active);

// ---- The bulk change ----

// A load by its bar and its place in that bar's list.
struct LoadRef {
  int Bar = 0;
  std::size_t Index = 0;
  bool operator==(const LoadRef&) const = default;
};
// The edits of the change dialog; an empty (blank) text changes nothing.
struct BulkChange {
  std::string Bar;
  std::string Group;
  std::string P1;
  std::string P2;
  std::string A;
  std::string B;
  std::string Beta;
};
// Refused when the bar text names no bar; then nothing has changed.
struct BulkChangeResult {
  bool BarRefused = false;
  std::vector<LoadRef> Loads;  // where the selected loads are afterwards
};
BulkChangeResult ApplyBulkChange(model::TModelTables& model, const std::vector<LoadRef>& selection,
                                 const BulkChange& change);

// ---- Concentrated forces ----

// The spacings typed: a blank separates; an empty piece between two
// blanks is 0.
std::vector<double> ParseSpacings(const std::string& text);
std::string SpacingsText(const std::vector<double>& spacings);
struct ForceRow {
  int Count = 1;
  std::vector<double> Spacings;
  double P = 0;  // characteristic
  bool EnteredAsDesign = false;
  double Beta = 0;
  char Group = 'A';
};
// Whether the form takes the row (forces, spacings and a force not 0).
bool ForceRowAccepted(const ForceRow& row);
// The forces of the row appended to the bar's loads while they lie on it.
void PlaceForces(model::TPretRec& bar, const ForceRow& row);

}  // namespace framecalc::analysis
