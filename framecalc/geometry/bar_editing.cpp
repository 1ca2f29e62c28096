/*
 * Carries the values of the bar dialogs into bar records and reports which kinds of change the
 * caller has to announce. The dialogs share one set of values, which the edits receive as a
 * parameter. The single and multiple edits store the new type first and reverse the bar
 * afterwards, so the chosen type is reversed along with it.
 */
#include "framecalc/geometry/bar_editing.h"

#include <cmath>
#include <utility>

namespace framecalc::geometry {

TDanePreta& DanePreta() {
  static TDanePreta values;
  return values;
}

// Assigns into the shared object instead of replacing it, so references from DanePreta() stay
// valid.
void ResetDanePreta() { DanePreta() = TDanePreta{}; }

std::uint16_t BarTypeTextNumber(std::int32_t code) {
  // Closes the gap in the type codes: 0 and 1 give 163 and 164, 10 gives 2 and so 165, and a cable
  // counts as 12, which gives 4 and so 167.
  int k = code == model::kReleaseCable ? 12 : code;
  if (k > 1) k -= 8;
  return static_cast<std::uint16_t>(163 + k);
}

void FlipBar(model::TPretRec& bar) {
  std::swap(bar.NodeA, bar.NodeB);
  bar.CosA = -bar.CosA;
  bar.SinA = -bar.SinA;
  bar.BowImperfection = -bar.BowImperfection;
  // Only the types with one hinge change code; the others read the same from both ends.
  if (bar.Release == model::kReleaseRigidHinge) {
    bar.Release = model::kReleaseHingeRigid;
  } else if (bar.Release == model::kReleaseHingeRigid) {
    bar.Release = model::kReleaseRigidHinge;
  }
  const double l = bar.Length;
  for (model::TObcPretaRec& load : bar.Loads) {
    switch (load.Kind) {
      case model::kLoadForce:
      case model::kLoadMoment:
        // Positions are measured from end A, which is now the other end: on a bar of length 6 a
        // force at 2 moves to 4.
        load.Ao = l - load.Ao;
        break;
      case model::kLoadDistributed:
      case model::kLoadDistributedX:
      case model::kLoadDistributedY: {
        // The old start is kept because the next line overwrites it. On a length of 6 a load from
        // 1 to 3 becomes 3 to 5, so start and end stay in ascending order.
        const double a = load.Ao;
        load.Ao = l - load.Bo;
        load.Bo = l - a;
        std::swap(load.P1, load.P2);
        break;
      }
      case model::kLoadTrapezoid: {
        const double a = load.Ao;
        load.Ao = l - load.Bo;
        load.Bo = l - a;
        break;
      }
      case model::kLoadTemperature:
        std::swap(load.P1, load.P2);
        break;
      default:
        break;
    }
  }
}

BarEditChange ApplyBarEdit(model::TPretRec& bar, const TDanePreta& values) {
  BarEditChange change;
  const std::int32_t oldType = bar.Release;
  bar.Release = values.TypPreta;
  if (values.ZmianaSpodu != 0) {
    FlipBar(bar);
    // Reported even when the type code stays the same, since the bar's ends have changed places.
    change.Type = true;
  } else {
    change.Type = bar.Release != oldType;
  }
  // Compared before the assignments below; afterwards the two sides would be equal.
  change.Sections = values.PrzekrojA != bar.SectionA || values.PrzekrojB != bar.SectionB ||
                    values.RedukcjaEJ != bar.EJReduction;
  bar.SectionA = values.PrzekrojA;
  bar.SectionB = values.PrzekrojB;
  bar.EJReduction = values.RedukcjaEJ;
  return change;
}

BarEditChange ApplyMultipleBarEdit(std::span<const int> bars, const TDanePreta& values) {
  BarEditChange change;
  model::TModelTables& m = model::Model();
  change.Sections = values.PrzekrojA >= 1 && values.PrzekrojB > 0;
  for (int n : bars) {
    model::TPretRec& bar = m.Bar(n);
    if (values.PrzekrojA > 0) bar.SectionA = values.PrzekrojA;
    if (values.PrzekrojB > 0) bar.SectionB = values.PrzekrojB;
    if (values.RedukcjaEJ > kEditZeroBand) {
      bar.EJReduction = values.RedukcjaEJ;
      change.Sections = true;
    }
    if (values.TypPreta != kTypeNoChange) {
      if (bar.Release != values.TypPreta) change.Type = true;
      bar.Release = values.TypPreta;
    }
  }
  if (values.ZmianaSpodu != 0) {
    // Runs after the loop that stores the types. A number should occur once in the list, because a
    // second reversal undoes the first.
    for (int n : bars) FlipBar(m.Bar(n));
    change.Type = true;
  }
  return change;
}

void ApplySectionsToBars(std::span<const int> bars, const TDanePreta& values) {
  model::TModelTables& m = model::Model();
  // Stores the values as they are, without the "no change" meaning of 0 that the multiple edit
  // gives them.
  for (int n : bars) {
    model::TPretRec& bar = m.Bar(n);
    bar.SectionA = values.PrzekrojA;
    bar.SectionB = values.PrzekrojB;
    bar.EJReduction = values.RedukcjaEJ;
  }
}

BarEditChange StampBar(model::TPretRec& bar, const TDanePreta& stamp) {
  BarEditChange change;
  change.Sections = !(bar.SectionA == stamp.PrzekrojA && bar.SectionB == stamp.PrzekrojB);
  if (stamp.PrzekrojA > 0) bar.SectionA = stamp.PrzekrojA;
  if (stamp.PrzekrojB > 0) bar.SectionB = stamp.PrzekrojB;
  if (stamp.RedukcjaEJ > 0) {
    bar.EJReduction = stamp.RedukcjaEJ;
    change.Sections = true;
  }
  if (stamp.TypPreta != kTypeNoChange) {
    bar.Release = stamp.TypPreta;
    change.Type = true;
  }
  return change;
}

bool SetImperfections(model::TPretRec& bar, double bow, double sway) {
  // The difference is taken from the old values, and the new ones are stored whatever its size: a
  // bow going from 0.002 to 0.002005 is written but returns false.
  const bool changed =
      std::abs(bar.BowImperfection - bow) > kEditZeroBand || std::abs(bar.SwayImperfection - sway) > kEditZeroBand;
  bar.BowImperfection = bow;
  bar.SwayImperfection = sway;
  return changed;
}

}  // namespace framecalc::geometry
