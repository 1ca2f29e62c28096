/*
 * Carries out edits on bar loads: values, groups, directions, positions, whole records and lists.
 * Value edits go through a coupling that points at one load and at a working copy of the groups;
 * that copy is filled from the model, changed on its own, and reaches the model only when it is
 * restored. Position edits limit a and b against each other, and a bulk change ends with a sweep
 * that brings the loads of every bar into range. The coupling owns neither the load nor the
 * groups, so both must outlive its use.
 */
#include "framecalc/analysis/load_editing.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/load_groups.h"

namespace framecalc::analysis {

namespace {

constexpr std::size_t LetterSlot(char letter) {
  return static_cast<std::size_t>(static_cast<unsigned char>(letter) - static_cast<unsigned char>('A'));
}

bool IsGroupLetter(char letter) { return letter >= 'A' && letter <= 'X'; }

bool LoadIsActive(const model::TObcPretaRec& load, std::uint32_t active) {
  return model::GroupSetHas(active, load.Group);
}

bool TwoPositionKind(std::uint8_t kind) { return kind >= model::kLoadDistributed && kind <= model::kLoadTrapezoid; }

// Not linked, with γf1, γf2 and ψd of the link at 1.
model::TZestaw NewScheduleLink() {
  model::TZestaw link;
  for (std::size_t offset : {std::size_t{152}, std::size_t{160}, std::size_t{168}}) {
    const auto bits = std::bit_cast<std::uint64_t>(1.0);
    for (std::size_t k = 0; k < 8; ++k) link.Bytes[offset + k] = static_cast<std::uint8_t>(bits >> (8 * k));
  }
  return link;
}

}  // namespace

// ---- The working copy of the groups ----

model::TGrupaObcRec& WorkingGroups::operator[](char letter) {
  // A letter outside A..X falls back to the record of A, which keeps the lookup in range, but a
  // write through such a letter changes group A.
  return Groups.at(LetterSlot(IsGroupLetter(letter) ? letter : 'A'));
}

const model::TGrupaObcRec& WorkingGroups::operator[](char letter) const {
  return Groups.at(LetterSlot(IsGroupLetter(letter) ? letter : 'A'));
}

WorkingGroups FillWorkingGroups(const model::TModelTables& model) {
  WorkingGroups working;
  for (char letter = 'A'; letter <= 'X'; ++letter) {
    model::TGrupaObcRec g;
    g.Letter = letter;
    g.Kind = model::kGroupVariable;
    g.LongTermFactor = 1.0;
    g.Rank = 1;
    g.GammaMax = 1.0;
    g.GammaMin = 1.0;
    g.Factor = 1.0;
    working[letter] = g;
  }
  for (int i = 1; i <= model.GroupCount; ++i) {
    const model::TGrupaObcRec& g = model.Group(i);
    if (IsGroupLetter(g.Letter)) working[g.Letter] = g;
  }
  return working;
}

void RestoreGroups(model::TModelTables& model, const WorkingGroups& working) {
  // Only groups already in the table are written back: a letter edited in the working copy alone
  // adds no group.
  for (int i = 1; i <= model.GroupCount; ++i) {
    model::TGrupaObcRec& g = model.Group(i);
    if (IsGroupLetter(g.Letter)) g = working[g.Letter];
  }
}

// ---- Values and the group factor ----

double DesignValue(double value, double factor) { return value * factor; }

LoadValueCoupling::LoadValueCoupling(model::TObcPretaRec* load, WorkingGroups* groups, bool newLoad)
    : load_(load), groups_(groups), newLoad_(newLoad) {}

double LoadValueCoupling::Factor() const { return (*groups_)[load_->Group].GammaMax; }

void LoadValueCoupling::TypeFirst(double value) {
  load_->P1 = value;
  load_->Option = 0;
  // While the load is new, a first value of 5 fills both ends; once TypeSecond has set 3, a new
  // first value of 4 leaves that 3 alone.
  if (newLoad_ && load_->Kind >= model::kLoadDistributed && load_->Kind <= model::kLoadDistributedY) {
    load_->P2 = load_->P1;
  }
}

void LoadValueCoupling::TypeSecond(double value) {
  load_->P2 = value;
  load_->Option = 0;
  newLoad_ = false;
}

void LoadValueCoupling::TypeFirstDesign(double value) {
  const double factor = Factor();
  // With a factor of 0 the design value cannot name a characteristic one.
  if (kernel::FloatSign(factor) != 0) load_->P1 = value / factor;
  load_->Option = 1;
  if (newLoad_ && load_->Kind >= model::kLoadDistributed && load_->Kind <= model::kLoadDistributedY) {
    load_->P2 = load_->P1;
  }
}

void LoadValueCoupling::TypeSecondDesign(double value) {
  const double factor = Factor();
  if (kernel::FloatSign(factor) != 0) load_->P2 = value / factor;
  load_->Option = 1;
  newLoad_ = false;
}

void LoadValueCoupling::Rescale(double oldFactor, double newFactor) {
  if (load_->Option == 0) return;
  // A design value taken through a factor of 0 is 0 whatever the load: the
  // characteristic values are kept rather than lost.
  if (kernel::FloatSign(oldFactor) == 0 || kernel::FloatSign(newFactor) == 0) return;
  // Keeps characteristic × factor constant: 10 at factor 1.5 is 15 by design, so a change to 1.2
  // gives 12.5, and 12.5 × 1.2 is 15 again.
  load_->P1 = load_->P1 * oldFactor / newFactor;
  load_->P2 = load_->P2 * oldFactor / newFactor;
}

bool LoadValueCoupling::ChangeGroup(char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (!IsGroupLetter(upper) || upper == load_->Group) return false;
  // The old factor must be read before the letter changes, because Factor() looks it up through
  // the load's current group.
  const double oldFactor = Factor();
  load_->Group = upper;
  Rescale(oldFactor, Factor());
  return true;
}

bool LoadValueCoupling::ChangeFactor(double factor) {
  model::TGrupaObcRec& g = (*groups_)[load_->Group];
  const bool changed = kernel::FloatSign(factor - g.GammaMax) != 0;
  // This test and Rescale both need the old GammaMax, so it is overwritten last. With 1.35 in both
  // factors, typing 1.5 moves both; with a minimum of 1.0 only the maximum changes.
  if (kernel::FloatSign(g.GammaMax - g.GammaMin) == 0) g.GammaMin = factor;
  Rescale(g.GammaMax, factor);
  g.GammaMax = factor;
  return changed;
}

// ---- Directions ----

double ForcedDirection(std::uint8_t kind, double beta) {
  if (kind == model::kLoadDistributedX) return beta > 0 ? 90.0 : -90.0;
  if (kind == model::kLoadDistributedY) return kernel::FloatSign(beta) != 0 ? 180.0 : 0.0;
  return beta;
}

double WrapDirection(double beta) {
  if (beta > 180) beta -= 360;
  if (beta < -180) beta += 360;
  return beta;
}

double BarAngle(const model::TPretRec& bar) { return kernel::AngleDeg(bar.CosA, bar.SinA); }

double NextRoundDirection(std::uint8_t kind, double beta, double alpha, bool clockwise) {
  // Axis loads have just two directions, so one press swaps them: 90 goes over 270 to -90, and 180
  // over 360 to 0.
  if (kind == model::kLoadDistributedX || kind == model::kLoadDistributedY) return WrapDirection(beta + 180);
  std::array<double, 4> barDirections{};
  for (std::size_t k = 0; k < 4; ++k) {
    // For alpha 30 the four candidates are 30, 120, -150 and -60.
    double d = alpha + 90.0 * static_cast<double>(k);
    if (d > 180) d -= 360;
    barDirections[k] = d;
  }
  double result = 0;
  if (!clockwise) {
    // 180 and -180 are the same direction; starting from -180 leaves candidates above it, where
    // 180 would have none.
    if (kernel::FloatSign(beta - 180) == 0) beta = -180;
    // Going downwards, the last value still above beta is the nearest one. With beta 0 this gives
    // 90, and for alpha 30 the next loop narrows it to 30. The clockwise branch mirrors the search
    // and finds -60.
    for (double v : {180.0, 90.0, 0.0, -90.0}) {
      if (kernel::FloatSign(v - beta) > 0) result = v;
    }
    for (double d : barDirections) {
      if (kernel::FloatSign(d - beta) > 0 && kernel::FloatSign(d - result) < 0) result = d;
    }
  } else {
    if (kernel::FloatSign(beta + 180) == 0) beta = 180;
    for (double v : {-180.0, -90.0, 0.0, 90.0}) {
      if (kernel::FloatSign(v - beta) < 0) result = v;
    }
    for (double d : barDirections) {
      if (kernel::FloatSign(d - beta) < 0 && kernel::FloatSign(d - result) > 0) result = d;
    }
  }
  return WrapDirection(result);
}

double DirectionKey(std::uint8_t kind, double beta, double alpha, char key, bool shift) {
  if (kind == model::kLoadTemperature) return beta;
  if (kind == model::kLoadDistributedX || kind == model::kLoadDistributedY) return WrapDirection(beta + 180);
  switch (std::toupper(static_cast<unsigned char>(key))) {
    case 'C':
      return WrapDirection(beta - 1);
    case 'V':
      return WrapDirection(beta - 15);
    case 'X':
      return WrapDirection(beta + 1);
    case 'Y':
    case 'Z':
      return WrapDirection(beta + 15);
    case ' ':
      return NextRoundDirection(kind, beta, alpha, shift);
    default:
      return beta;
  }
}

// ---- The projection of positions ----

std::uint8_t& RodzajWymiaru() {
  // One value for the whole program: callers get a reference, so a write is seen by every later
  // call.
  static std::uint8_t kind = kDimensionX;
  return kind;
}

std::uint8_t NextDimensionKind(std::uint8_t kind, double cosA, double sinA) {
  kind = kind >= kDimensionAlong ? kDimensionX : static_cast<std::uint8_t>(kind + 1);
  // The order of the two checks matters: on a horizontal bar X advances to Y, which has no
  // projection there and passes on to along the bar. On a vertical bar the step from along the bar
  // to X ends at Y.
  if (kind == kDimensionX && kernel::FloatSign(cosA) == 0) kind = kDimensionY;
  if (kind == kDimensionY && kernel::FloatSign(sinA) == 0) kind = kDimensionAlong;
  return kind;
}

std::uint8_t AutoDimensionKind(std::uint8_t kind, double cosA, double sinA) {
  if (kind == kDimensionAlong) return kind;
  return std::abs(cosA) >= std::abs(sinA) ? kDimensionX : kDimensionY;
}

double ProjectionFactor(std::uint8_t kind, double cosA, double sinA) {
  if (kind == kDimensionX) return std::abs(cosA);
  if (kind == kDimensionY) return std::abs(sinA);
  return 1.0;
}

const char* DimensionLabelA(std::uint8_t kind) {
  return kind == kDimensionX ? "ax:" : kind == kDimensionY ? "ay:" : "a:";
}
const char* DimensionLabelB(std::uint8_t kind) {
  return kind == kDimensionX ? "bx:" : kind == kDimensionY ? "by:" : "b:";
}
char DimensionLetter(std::uint8_t kind) { return kind == kDimensionX ? 'X' : kind == kDimensionY ? 'Y' : 'S'; }

// ---- Positions on one bar ----

void TypePositionA(model::TObcPretaRec& load, double a) {
  if (a > load.Bo) a = load.Bo;
  if (a < 0) a = 0;
  load.Ao = a;
}

void TypePositionB(model::TObcPretaRec& load, double b, double length) {
  if (b > length) b = length;
  if (b < load.Ao) b = load.Ao;
  load.Bo = b;
}

// The free step at index 0 lies outside the cycle: from it Previous goes to 6 and Next to 1.
void ViewSteps::Previous() { Index = Index <= 1 ? 6 : Index - 1; }
void ViewSteps::Next() { Index = Index >= 6 ? 1 : Index + 1; }
bool ViewSteps::SetFree(double step) {
  if (kernel::FloatSign(step - Current()) == 0) return false;
  Index = 0;
  Steps[0] = step;
  return true;
}

double SnapPosition(const model::TLoadList& loads, const model::TObcPretaRec* current, std::uint32_t active,
                    double length, double step, int direction, double x) {
  // The starting result is the answer when no other position qualifies: with others at 2 and 5 on
  // a bar of 10, x = 3 gives 5 upwards and 2 downwards, while x = 6 upwards gives the bar's end,
  // 10.
  double result = direction > 0 ? length : direction < 0 ? 0.0 : x;
  for (const model::TObcPretaRec& other : loads) {
    // The load being edited is recognised by its address, so `current` has to point into `loads`;
    // a copy would snap to its own positions.
    if (&other == current || !LoadIsActive(other, active) || other.Kind == model::kLoadTemperature) continue;
    for (double p : {other.Ao, other.Bo}) {
      if (direction == 0) {
        if (std::abs(p - x) < step) result = p;
      } else if (kernel::FloatSign(p - x) * direction > 0 && kernel::FloatSign(p - result) * direction < 0) {
        result = p;
      }
    }
  }
  return result;
}

int NextActiveLoad(const model::TLoadList& loads, int current, std::uint32_t active) {
  for (int i = current + 1; i < static_cast<int>(loads.size()); ++i) {
    if (LoadIsActive(loads[static_cast<std::size_t>(i)], active)) return i;
  }
  return -1;
}

int PrevActiveLoad(const model::TLoadList& loads, int current, std::uint32_t active) {
  for (int i = std::min(current, static_cast<int>(loads.size())) - 1; i >= 0; --i) {
    if (LoadIsActive(loads[static_cast<std::size_t>(i)], active)) return i;
  }
  return -1;
}

void PlacePositionA(model::TObcPretaRec& load, const model::TLoadList& loads, std::uint32_t active, double length,
                    double step, double t) {
  // The inner max keeps the upper limit at 0 or above, since std::clamp requires its limits in
  // order.
  double a = std::clamp(t, 0.0, std::max(load.Bo, 0.0));
  a = SnapPosition(loads, &load, active, length, step, 0, a);
  // Snapping can pass b: with b = 4, step 0.2 and another load at 4.05, a click at 3.95 snaps to
  // 4.05 and is cut back to 4.
  if (a > load.Bo) a = load.Bo;
  load.Ao = a;
}

void PlacePositionB(model::TObcPretaRec& load, const model::TLoadList& loads, std::uint32_t active, double length,
                    double step, double t) {
  double b = t < load.Ao ? load.Ao : t;
  if (b > length) b = length;
  b = SnapPosition(loads, &load, active, length, step, 0, b);
  if (b < load.Ao) b = load.Ao;
  load.Bo = b;
}

void ArrowMove(model::TObcPretaRec& load, const model::TLoadList& loads, std::uint32_t active,
               const model::TPretRec& bar, ArrowKey key, bool shift, bool ctrl, double step, std::uint8_t dimension) {
  const bool second = shift && TwoPositionKind(load.Kind);
  double& pos = second ? load.Bo : load.Ao;
  const double lower = second ? load.Ao : 0.0;
  const double upper = second ? bar.Length : load.Bo;
  const bool horizontalKey = key == ArrowKey::Left || key == ArrowKey::Right;
  // Tells whether the key's axis runs with or against the bar. On a bar pointing left (cosine -1)
  // the Left key gives d = +1, so the position grows. On a bar at right angles to the key d is 0
  // and a plain step moves nothing.
  const int sigma = kernel::FloatSign(horizontalKey ? bar.CosA : bar.SinA);
  const int d = (key == ArrowKey::Left || key == ArrowKey::Down) ? -sigma : sigma;
  if (ctrl) {
    pos = SnapPosition(loads, &load, active, bar.Length, step, d, pos);
  } else {
    const double factor = ProjectionFactor(dimension, bar.CosA, bar.SinA);
    // The step counts in the shown projection: with X shown and a cosine of 0.8, a step of 0.1
    // moves 0.125 along the bar. A zero factor skips the move and the division.
    if (kernel::FloatSign(factor) != 0) pos += d * step / factor;
  }
  bool raise = false;
  switch (key) {
    case ArrowKey::Left:
      // `raise` marks a key that lowers the position, so the lower bound is the one to check;
      // otherwise it is the upper bound.
      raise = bar.CosA > 0;
      break;
    case ArrowKey::Right:
      raise = !(bar.CosA >= 0);
      break;
    case ArrowKey::Up:
      raise = !(bar.SinA >= 0);
      break;
    case ArrowKey::Down:
      raise = bar.SinA > 0;
      break;
  }
  if (raise) {
    if (pos < lower) pos = lower;
  } else if (pos > upper) {
    pos = upper;
  }
}

void HomeKey(model::TObcPretaRec& load, double length, bool shift) {
  (void)length;
  if (shift && TwoPositionKind(load.Kind)) {
    load.Bo = load.Ao;
  } else {
    load.Ao = 0;
  }
}

void EndKey(model::TObcPretaRec& load, double length, bool shift) {
  if (shift && TwoPositionKind(load.Kind)) {
    load.Bo = length;
  } else {
    // Without Shift, a goes to b, the farthest it may go, and not to the bar's end.
    load.Ao = load.Bo;
  }
}

// ---- New loads and copies ----

model::TObcPretaRec NewLoadRecord(std::uint8_t kind, const model::TPretRec& bar, char group) {
  const double length = bar.Length;
  model::TObcPretaRec load;
  load.Kind = kind;
  load.Ao = 0;
  load.Bo = length;
  if (kind == model::kLoadForce || kind == model::kLoadMoment) load.Ao = length / 2;
  if (kind == model::kLoadTrapezoid) {
    load.Ao = length / 3;
    load.Bo = 2 * length / 3;
  }
  load.Group = group;
  load.P1 = 0;
  load.P2 = 0;
  load.Angle = 0;
  if (kind == model::kLoadForce || kind == model::kLoadDistributed || kind == model::kLoadTrapezoid) {
    load.Angle = BarAngle(bar);
  }
  if (kind == model::kLoadDistributedX) load.Angle = 90;
  load.Option = 0;
  load.ScheduleEntry = NewScheduleLink();
  load.ScheduleFactors = {1.0, 1.0, 1.0, 1.0};
  return load;
}

// The order of the steps covers a load lying wholly past the bar: a = 12 and b = 15 on a length of
// 10 first cut b to 10, then raise it back to 12, and the last step sets both to 10.
void ClampLoadPositions(model::TObcPretaRec& load, double length) {
  if (load.Ao > load.Bo) load.Ao = load.Bo;
  if (load.Ao < 0) load.Ao = 0;
  if (load.Bo > length) load.Bo = length;
  if (load.Bo < load.Ao) load.Bo = load.Ao;
  if (load.Ao > length) {
    load.Ao = length;
    load.Bo = length;
  }
}

void ClampAllLoadPositions(model::TModelTables& model) {
  for (int n = 1; n <= model.BarCount; ++n) {
    model::TPretRec& bar = model.Bar(n);
    for (model::TObcPretaRec& load : bar.Loads) ClampLoadPositions(load, bar.Length);
  }
}

void CopyTemplateToBars(model::TModelTables& model, const model::TObcPretaRec& load, double templateLength,
                        const std::vector<int>& bars) {
  for (int n : bars) {
    model::TPretRec& bar = model.Bar(n);
    model::TObcPretaRec copy = load;
    // Compared before clamping, so that end positions follow the bar's length: a template from 2
    // to 6 made for length 6 becomes 2 to 8 on a bar of 8, and 2 to 4 on a bar of 4.
    if (std::abs(copy.Ao - templateLength) < 0.01) copy.Ao = bar.Length;
    if (std::abs(copy.Bo - templateLength) < 0.01) copy.Bo = bar.Length;
    // A copy on a shorter bar must not reach beyond it.
    ClampLoadPositions(copy, bar.Length);
    bar.Loads.push_back(copy);
  }
}

int RepresentativeBar(const model::TModelTables& model, const std::vector<int>& bars) {
  // 0 is no bar number and is what an empty selection returns.
  int best = 0;
  for (int n : bars) {
    if (best == 0 || model.Bar(n).Length > model.Bar(best).Length) best = n;
  }
  return best;
}

// ---- Deleting ----

void DeleteBarLoads(model::TPretRec& bar, bool onlyActive, std::uint32_t active) {
  // Runs backwards so that an erase shifts only loads already visited.
  for (std::size_t i = bar.Loads.size(); i-- > 0;) {
    if (!onlyActive || LoadIsActive(bar.Loads[i], active)) bar.Loads.erase(bar.Loads.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- The bulk change ----

BulkChangeResult ApplyBulkChange(model::TModelTables& model, const std::vector<LoadRef>& selection,
                                 const BulkChange& change) {
  BulkChangeResult result;
  int target = 0;
  const std::string barText = kernel::TrimStr(change.Bar);
  if (!barText.empty()) {
    // The text is rounded to a whole number, so 2.6 means bar 3. The refusal comes before the
    // first edit and hands the selection back as it was.
    const double n = std::nearbyint(kernel::TextToFloat(barText));
    if (n <= 0 || n > model.BarCount) {
      result.BarRefused = true;
      result.Loads = selection;
      return result;
    }
    target = static_cast<int>(n);
  }
  const std::string group = kernel::TrimStr(change.Group);
  const std::string p1 = kernel::TrimStr(change.P1);
  const std::string p2 = kernel::TrimStr(change.P2);
  const std::string a = kernel::TrimStr(change.A);
  const std::string b = kernel::TrimStr(change.B);
  const std::string beta = kernel::TrimStr(change.Beta);
  for (const LoadRef& ref : selection) {
    model::TObcPretaRec& load = model.Bar(ref.Bar).Loads[ref.Index];
    const std::uint8_t k = load.Kind;
    const bool linked = load.ScheduleEntry.IsLinked();
    if (!group.empty()) load.Group = static_cast<char>(std::toupper(static_cast<unsigned char>(group[0])));
    // A linked load takes its values from the schedule, so typed ones are skipped.
    if (!p1.empty() && !linked) load.P1 = kernel::TextToFloat(p1);
    if (!p2.empty() && !linked && (k == 1 || k == 2 || k == 3 || k == 6 || k == 7)) {
      load.P2 = kernel::TextToFloat(p2);
    }
    // a and b are stored unchecked and brought into range at the end, so both can leave the old
    // range together: on a load from 1 to 3, typing 5 and 8 gives 5 to 8, without a being held at
    // 3.
    if (!a.empty() && k != model::kLoadTemperature) load.Ao = kernel::TextToFloat(a);
    if (!b.empty() && ((k >= 1 && k <= 4) || k == 7)) load.Bo = kernel::TextToFloat(b);
    if (!beta.empty() && k != model::kLoadMoment && k != model::kLoadTemperature) {
      // Loads along an axis keep acting along it.
      load.Angle = ForcedDirection(k, WrapDirection(kernel::TextToFloat(beta)));
    }
  }
  // Moves: the loads on other bars go, in selection order, to the end of the target's list.
  std::vector<model::TObcPretaRec> moved;
  std::vector<LoadRef> removed;
  std::vector<bool> isMoved(selection.size(), false);
  if (target != 0) {
    for (std::size_t s = 0; s < selection.size(); ++s) {
      if (selection[s].Bar != target) {
        isMoved[s] = true;
        moved.push_back(model.Bar(selection[s].Bar).Loads[selection[s].Index]);
        removed.push_back(selection[s]);
      }
    }
    std::vector<LoadRef> order = removed;
    // Higher indices of a bar go first: erasing 3 and then 1 removes the intended loads, while 1
    // first would shift the old 3 to 2. A load may stand in the selection once only, or its place
    // would be erased twice.
    std::sort(order.begin(), order.end(), [](const LoadRef& l, const LoadRef& r) {
      return l.Bar != r.Bar ? l.Bar < r.Bar : l.Index > r.Index;
    });
    for (const LoadRef& ref : order) {
      model::TLoadList& list = model.Bar(ref.Bar).Loads;
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(ref.Index));
    }
  }
  // Where the selection ended: unmoved loads shift down past the removed ones.
  std::size_t appended = model.Bar(target == 0 ? 1 : target).Loads.size();
  for (std::size_t s = 0; s < selection.size(); ++s) {
    if (isMoved[s]) {
      result.Loads.push_back({target, appended++});
      // The number of moved entries before s is this one's place in `moved`: with flags true,
      // false, true, s = 2 counts 1 and takes the second copy.
      model.Bar(target).Loads.push_back(moved[static_cast<std::size_t>(
          std::count(isMoved.begin(), isMoved.begin() + static_cast<std::ptrdiff_t>(s), true))]);
      continue;
    }
    LoadRef ref = selection[s];
    std::size_t shift = 0;
    for (const LoadRef& r : removed) {
      if (r.Bar == ref.Bar && r.Index < ref.Index) ++shift;
    }
    ref.Index -= shift;
    result.Loads.push_back(ref);
  }
  // Needed after the moves, since a load from a longer bar may reach past the end of its new one.
  ClampAllLoadPositions(model);
  model::NormalizeLoadGroups(model);
  return result;
}

// ---- Concentrated forces ----

std::vector<double> ParseSpacings(const std::string& text) {
  std::vector<double> values;
  if (text.empty()) return values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(' ', start);
    if (end == std::string::npos) {
      // A final blank leaves no line behind it.
      if (start < text.size()) values.push_back(kernel::ParseFloatText(text.substr(start)));
      break;
    }
    // Two blanks in a row give an empty piece: "2  3" yields 2, 0 and 3, while "2 " yields 2
    // alone.
    values.push_back(kernel::ParseFloatText(text.substr(start, end - start)));
    start = end + 1;
  }
  return values;
}

std::string SpacingsText(const std::vector<double>& spacings) {
  std::string text;
  for (std::size_t i = 0; i < spacings.size(); ++i) {
    if (i > 0) text += ' ';
    text += kernel::FormatGeneral(spacings[i], 15, 0);
  }
  return text;
}

bool ForceRowAccepted(const ForceRow& row) {
  // PlaceForces reads the first spacing without a check, so a row with forces but no spacings must
  // be turned away here.
  return row.Count > 0 && !row.Spacings.empty() && std::abs(row.P) > 0.001;
}

void PlaceForces(model::TPretRec& bar, const ForceRow& row) {
  double x = 0;
  std::size_t spacing = 0;
  for (int k = 1; k <= row.Count; ++k) {
    x += row.Spacings[spacing];
    // The last spacing repeats: spacings 1 and 2 with four forces give 1, 3, 5 and 7, and a bar of
    // 6 takes the first three.
    if (spacing + 1 < row.Spacings.size()) ++spacing;
    if (x > bar.Length) continue;
    model::TObcPretaRec load;
    load.Kind = model::kLoadForce;
    load.Ao = x;
    load.Bo = bar.Length;
    load.P1 = row.P;
    load.P2 = 0;
    // P is already characteristic and is not divided here; the flag makes LoadValueCoupling hold
    // the design value when the group or its factor changes later.
    load.Option = row.EnteredAsDesign ? 1 : 0;
    load.Angle = row.Beta;
    load.Group = row.Group;
    load.ScheduleEntry = NewScheduleLink();
    load.ScheduleFactors = {1.0, 1.0, 1.0, 1.0};
    bar.Loads.push_back(load);
  }
}

}  // namespace framecalc::analysis
