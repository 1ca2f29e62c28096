/*
 * Collects the items and texts of the ring and notch panels from joints that have been calculated
 * and checked, because stresses and limits are read as they stand. ApplyPerpendicular works the
 * other way, carrying a tick back to the joint.
 */
#include "timbdesold/checks/joints/joint_panels.h"

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"

namespace timbdesold {

namespace {

namespace fk = framecalc::kernel;

// In these pairs the label's number is its item's plus 100, as 205 and 305.
constexpr int kItemM = 207, kLabelM = 307, kItemS3 = 205, kLabelS3 = 305, kLabelS1 = 304;
constexpr int kItemD = 202, kLabelD = 302, kLabelRingType = 301;
// "Warunki nośności:"
constexpr std::uint16_t kTextConditions = 850;

std::string Value(double x) { return fk::FloatToText(8, 1, x); }

// Unrounded values are compared, so with one digit 9.96 against 10 prints equal numbers with " < "
// between them.
std::string Condition(double value, double limit, int digits) {
  return fk::FloatToText(12, digits, value) + (value >= limit ? " > " : " < ") + fk::FloatToText(12, digits, limit);
}

// A stress without a limit outranks any real ratio; no stress at all ranks as 0.
double RatioOf(double value, double limit) { return limit > 0 ? value / limit : value > 0 ? 1e300 : 0; }

}  // namespace

JointPanelItems RingPanelItems(const TPolaczPier& joint) {
  JointPanelItems p;
  p.Shown = {kItemRingType, kLabelRingType, kItemOnCircle};
  p.Hidden = {kItemD, kLabelD};
  p.RingTypeSelected = joint.RingType;
  p.Checks[kItemOnCircle] = joint.OnCircle;
  if (joint.OnCircle) {
    p.Hidden.insert({kItemM, kLabelM, kItemS3, kLabelS3});
    p.Texts[kLabelS1] = "R:";
  }
  return p;
}

JointPanelItems NotchPanelItems(const TPolaczWrab& joint, int digits) {
  JointPanelItems p;
  const auto* single = dynamic_cast<const TPolaczWrab1*>(&joint);
  // Pulled, a notch has failed (the warning line says so) and its stresses
  // are cleared: no condition is shown as met.
  const bool pulled = fk::FloatSign(joint.N) > 0;
  // Both kinds share items 320 to 325; the double notch goes on to 335 for its areas and second
  // heel.
  const int last = single != nullptr ? 325 : 335;
  for (int item = 320; item <= last; ++item) p.Shown.insert(item);
  p.Shown.insert({350, 351, 352, 353, 354, 401, 402});
  p.Texts[350] = fk::LoadResText(kTextConditions);
  p.Texts[351] = "\x7F =";
  p.Texts[352] = "= Rdc„ m";
  p.Texts[353] = "€ =";
  p.Texts[354] = "= Rdv m";
  p.Texts[321] = Value(joint.BoltDiameter);
  p.Texts[323] = Value(joint.NotchAngle);
  if (single != nullptr) {
    p.Shown.insert(kItemPerpendicular);
    p.Checks[kItemPerpendicular] = single->Perpendicular;
    p.Texts[324] = "l=";
    p.Texts[325] = Value(single->ShearLength);
    p.Texts[401] = Condition(single->BearingStress, single->Mk * single->BearingStrength, digits);
    p.Texts[402] = Condition(single->ShearStress, single->Mv * single->Rdv, digits);
    if (pulled) p.Texts[401] = p.Texts[402] = "";
    return p;
  }
  // A notch of neither kind would make this reference cast throw std::bad_cast.
  const auto& twin = dynamic_cast<const TPolaczWrab2&>(joint);
  p.Texts[324] = "l1=";
  p.Texts[325] = Value(twin.ShearLength1);
  p.Texts[331] = Value(twin.BearingArea1);
  p.Texts[333] = Value(twin.BearingArea2);
  p.Texts[335] = Value(twin.ShearLength2);
  const double limit1 = twin.Mk * twin.RdcHalfBeta, limit2 = twin.Mk * twin.RdcBeta;
  // Ratios decide, not stresses: 6 against 10 gives way to 5 against 8, as 0.625 exceeds 0.6.
  p.Texts[401] = RatioOf(twin.BearingStress2, limit2) >= RatioOf(twin.BearingStress1, limit1)
                     ? Condition(twin.BearingStress2, limit2, digits)
                     : Condition(twin.BearingStress1, limit1, digits);
  // These factors must match those in TPolaczWrab2::Check, or the line shown could contradict the
  // utilisation.
  const double heel1 = 0.8 * twin.Rdv * twin.Mv, heel2 = 1.15 * twin.Rdv * twin.Mv;
  if (RatioOf(twin.ShearStress2, heel2) >= RatioOf(twin.ShearStress1, heel1)) {
    p.Texts[402] = Condition(twin.ShearStress2, heel2, digits);
    p.Texts[354] = "= 1,15 Rdv m";
  } else {
    p.Texts[402] = Condition(twin.ShearStress1, heel1, digits);
    p.Texts[354] = "= 0,8 Rdv m";
  }
  // Cleared stresses tie at ratio 0, so a pulled notch keeps the 1,15 label.
  if (pulled) p.Texts[401] = p.Texts[402] = "";
  return p;
}

bool ApplyPerpendicular(TPolaczWrab1& joint, bool checked) {
  if (joint.Perpendicular == checked) return false;
  joint.Perpendicular = checked;
  return true;
}

}  // namespace timbdesold
