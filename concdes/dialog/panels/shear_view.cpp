#include "concdes/dialog/panels/shear_view.h"

#include "rcdesign/model/reinforcement_records.h"
#include <algorithm>

#include "framecalc/kernel/float_text.h"

namespace concdes {

using rcdesign::SectionStateRec;

namespace fk = framecalc::kernel;

namespace {

std::string F81(double x) { return fk::FloatToText(8, 1, x); }

// The capacities' names; "Ž" is the dialog font's index R (V with the index
// R, then "d1" and so on). The reduced capacity is named when the
// segment's axial force compresses.
inline constexpr const char* kNameVRd1 = "= VŽd1";
inline constexpr const char* kNameVRd2 = "= VŽd2";
inline constexpr const char* kNameVRd2Red = "= VŽd2,red";
inline constexpr const char* kNameVRd3 = "= VŽd3";
std::string VRd2Name(const TOdcinekSc& s) { return fk::FloatSign(s.N) < 0 ? kNameVRd2Red : kNameVRd2; }

// A capacity still at its start (1e20: no station gave one) was not checked.
constexpr double kUncheckedCapacity = 1e19;
// The "!" draws the line red: no capacity stands behind the force, which is
// no pass (a line without ">" or "!" is drawn navy, as a condition met).
inline constexpr const char* kTextNotChecked = " - nie sprawdzono !";

std::string Condition(double force, double capacity, bool strict, int digits) {
  if (!(capacity < kUncheckedCapacity)) return fk::FloatToText(8, digits, force) + kTextNotChecked;
  const bool holds = strict ? force <= capacity : fk::FloatSign(force - capacity) <= 0;
  return fk::FloatToText(8, digits, force) + (holds ? " < " : " > ") + fk::FloatToText(8, digits, capacity);
}

}  // namespace

const TOdcinekSc* ShearSegmentAt(const TOdcinekScList& segments, double x, int side) {
  for (const auto& s : segments) {
    // Equal within 1e-5 counts as on the border, where the side decides.
    const bool inside = fk::FloatSign(x - s->Xa) > 0 && fk::FloatSign(x - s->Xb) < 0;
    if (inside || (fk::FloatSign(x - s->Xa) == 0 && side == -1) || (fk::FloatSign(x - s->Xb) == 0 && side == 1))
      return s.get();
  }
  return nullptr;
}

bool ShearRowsShown(const TOdcinekSc* s) { return s != nullptr && s->Kind == 2; }

PanelView ShearView(const TOdcinekSc* s, int digits) {
  PanelView v;
  for (const int id : {300, 301, 302, 303, 321, 322, 323, 324, 401, 402}) v.Texts[id].clear();
  if (s == nullptr) return v;
  v.Texts[301] = F81(s->Bw1 * 100);
  v.Texts[302] = F81(s->Z * 100);
  v.Texts[303] = F81(s->As11 * 10000);
  if (s->Kind == 2) {
    const bool perpendicular = s->Zone == nullptr || fk::FloatSign(s->Zone->StirrupAngle - 90) == 0;
    v.Texts[311] = perpendicular ? "Asw1:" : "Asw2:";
    v.Texts[312] = perpendicular ? "s1:" : "s2:";
    v.Texts[321] = F81((perpendicular ? s->AswPerp : s->AswIncl) * 10000);
    v.Texts[300] = F81(s->Theta);
    v.Texts[322] = F81((s->Zone != nullptr ? s->Zone->Spacing : 0) * 100);
    v.Texts[323] = F81(s->Asw2 * 10000);
    v.Texts[324] = F81(s->S2 * 100);
    v.Texts[351] = VRd2Name(*s);
    v.Texts[352] = kNameVRd3;
    v.Texts[401] = Condition(s->VSd2, s->VRd2Red, true, digits);
    v.Texts[402] = Condition(s->VSd13, s->VRd3, false, digits);
  } else {
    v.Texts[351] = kNameVRd1;
    v.Texts[352] = VRd2Name(*s);
    v.Texts[401] = Condition(s->VSd13, s->VRd1, true, digits);
    v.Texts[402] = Condition(s->VSd2, s->VRd2Red, false, digits);
  }
  return v;
}

std::uint16_t ShearMessage(const TOdcinekSc& s) {
  if (fk::FloatSign(s.VSd2 - s.VRd2Red) > 0) return kMsgSectionTooSmall;
  if (s.BendsPlaced == 0) return kMsgBendPlanes;
  if (s.Kind == 2 && fk::FloatSign(s.VSd13 / 2 - s.VRd3s) > 0) return kMsgStirrupsHalf;
  if (s.Bends != nullptr && fk::FloatSign(44 - s.Bends->MeanAngle) > 0) return kMsgBendAngle;
  return 0;
}

}  // namespace concdes

namespace concdes {

PanelView TensionView(const TensionInput& in, const SectionStateRec& s) {
  PanelView v;
  for (const int id : {301, 302, 311, 312, 320, 331, 332, 340, 401}) v.Texts[id].clear();
  if (in.Segment == nullptr) return v;
  const auto force = [&](double x) { return fk::FloatToText(8, in.Digits, x); };
  v.Texts[301] = force(in.FsTop);
  v.Texts[302] = force(in.FsBottom);
  v.Texts[331] = F81(s.Asg * 10000);
  v.Texts[332] = F81(s.Asd * 10000);
  v.Texts[340] = F81(in.Segment->Theta);
  if (in.Segment->Kind == 2) {
    v.Texts[311] = force(in.Segment->VRd3 - in.Segment->VRd3s);
    v.Texts[312] = force(in.Segment->VRd3);
  }
  v.Texts[320] = force(s.DeltaFtd);
  // The top side unless the bottom bars are there and their ratio is larger.
  double ftd = std::min(s.FsgLimit, s.Fsg + s.DeltaFtd);
  double capacity = in.Fyd * s.Asg * 1000;
  const double topRatio = fk::FloatSign(capacity) == 0 ? 0 : ftd / capacity;
  if (fk::FloatSign(s.Asd) != 0) {
    const double bottom = std::min(s.FsdLimit, s.Fsd + s.DeltaFtd);
    const double bottomCapacity = in.Fyd * s.Asd * 1000;
    if (bottom / bottomCapacity > topRatio) {
      ftd = bottom;
      capacity = bottomCapacity;
    }
  }
  v.Texts[401] = force(ftd) + (ftd <= capacity ? " < " : " > ") + force(capacity);
  return v;
}

}  // namespace concdes
