/*
 * Fills the template text of one timber joint with its numbers, formula pictures, conditions and
 * drawing. WriteJointReport wraps the text in a Writer and picks a report function by the joint's
 * dynamic type; that function settles the optional blocks, lets Head fill the drawing and forces,
 * then fills its own fields, and Finish closes with the user's text. The pictures come from the
 * shared formula elements, while JointDrawingToRtfPicture sets the world mapping to fit the
 * drawing before painting it. TemplateBlock separately cuts a marked passage out of a template.
 */
#include "timbdesold/report/joint_report.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/measuring_dc.h"
#include "platform/core/wmf_writer.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/joint_drawing.h"
#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/report/formula_layout.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::report {

namespace {

namespace fk = framecalc::kernel;
using fk::FloatSign;

// Holds references only: each call edits the caller's text in place, and both the text and the
// context must outlive the writer.
class Writer {
 public:
  Writer(std::string& text, const JointReportContext& context) : text_(text), c_(context) {}

  std::string D(double x) const { return Num(12, c_.Pictures.Digits, x); }
  void Field(std::string_view field, const std::string& value) { ReplaceFields(text_, field, value); }
  void Field(std::string_view field, int width, int decimals, double x) { Field(field, Num(width, decimals, x)); }
  void Force(std::string_view field, double x) { Field(field, D(x)); }
  void Block(std::string_view name, bool keep) { ResolveBlocks(text_, name, keep); }
  void Head(const TPolacz0& j) {
    const std::size_t at = text_.find("$Rysunek$");
    // The drawing is recorded only if the template asks for it. The 9 below is the length of
    // "$Rysunek$", and just the first occurrence is replaced; without a drawing the field simply
    // disappears.
    if (at != std::string::npos) {
      const std::string picture =
          c_.Drawing != nullptr ? JointDrawingToRtfPicture(*c_.Drawing, c_.Pictures) : std::string();
      text_.replace(at, 9, picture);
    }
    Field("$NrWz$", 8, 0, c_.NodeNumber);
    Field("$NrPr$", 8, 0, c_.BarNumber);
    Force("$MMu$", j.M);
    Force("$TTu$", j.Q);
    Force("$NN$", j.N);
    Force("$|MMu|$", std::fabs(j.M));
    Force("$|TTu|$", std::fabs(j.Q));
    Force("$|NN|$", std::fabs(j.N));
  }

  // The fastener forces of the dowel and ring joints: the share of N and Q
  // per fastener placed, the moment's part of the worst one, and the
  // condition.
  void Forces(const TPolaczGwoz& j) {
    // At least one fastener is assumed so that a count of zero does not divide by zero. A Q of 12
    // on 8 fasteners gives 12 × 1000 / 8 = 1500.
    const double count = std::max(j.FastenerCount, 1);
    const double fq = std::fabs(j.Q) * 1000 / count, fn = std::fabs(j.N) * 1000 / count;
    Force("$F1$", j.F1 * 1000);
    Force("$Fm$", std::sqrt(j.Fxm * j.Fxm + j.Fym * j.Fym) * 1000);
    Force("$Fxm$", j.Fxm * 1000);
    Force("$Fym$", j.Fym * 1000);
    Force("$Fq$", fq);
    Force("$Fn$", fn);
    Field("$Wm$", FractionToRtfPicture(c_.Pictures, std::nullopt,
                                       Num(8, 1, std::fabs(j.M) * 1000) + kX + Num(8, 1, j.MaxForceRadius),
                                       Num(8, 1, j.PolarMoment), " " + kX + "10" + kCube));
    // The share of N adds to the moment's x part and the share of Q to its y part. With 300 + 500
    // and 200 + 400 the root is 1000, and two shear planes leave 500. Only the formula is written
    // here; its result is taken from MaxForce in the condition below.
    Field("$Wf$", RootToRtfPicture(c_.Pictures, std::nullopt,
                                   " (" + D(j.Fxm * 1000) + "+" + D(fn) + ")" + kSq + " + (" + D(j.Fym * 1000) + "+" +
                                       D(fq) + ")" + kSq + " ",
                                   " / " + Num(8, 0, std::abs(j.ShearPlanes))));
    // Equality counts as not met and prints " > ". The comparison uses the unrounded values, so
    // two numbers that print alike can still stand on either side of the sign.
    Field("$War$", D(j.MaxForce * 1000) + (j.F1 * 1000 > j.MaxForce * 1000 ? " < " : " > ") + D(j.F1 * 1000));
  }

  double Mk(const TPolacz0& j) const {
    // The factor needs the joint's data and the material; if either cannot be reached, 1 is used,
    // which leaves the products unchanged.
    if (c_.Results == nullptr || c_.Results->Material == nullptr || j.Dane == nullptr) return 1;
    return WorkConditionFactor(*j.Dane, *c_.Results->Material, false);
  }

  const JointReportContext& Context() const { return c_; }

  // The user's text last, so that no field it may hold is filled.
  void Finish() { ReplaceUserField(text_, "$Nazwa$", c_.TaskName); }

 private:
  std::string& text_;
  const JointReportContext& c_;
};

void WriteDowelJointReport(Writer& w, const TPolaczGwoz& j) {
  const bool tension = FloatSign(j.N) == 1;
  const bool nails = j.Kind == kJointNails, screws = j.Kind == kJointScrews;
  w.Block("Rozciag", tension);
  if (screws) {
    // The same counts as the screws' capacity takes.
    w.Block(">20", tension && j.Rows > 20);
    // The first test goes by rows, this one by the fastener count, and the row limit here keeps
    // the two blocks from both staying: 21 rows keep ">20", while 4 rows with 12 fasteners keep
    // ">10". Without tension both go.
    w.Block(">10", tension && j.Rows <= 20 && j.FastenerCount > 10);
  }
  w.Head(j);
  const double d = j.Diameter, mk = w.Mk(j);
  w.Field("$d$", 8, 1, d);
  if (screws) w.Field("$l1$", 8, 1, 8 * d);
  w.Field("$s1_$", 8, 1, j.RowSpacing);
  w.Field("$s3_$", 8, 1, j.ColumnSpacing);
  // The required spacing depends on the fastener and on the sign of N: a nail of diameter 5 needs
  // 75 when pulled and 50 otherwise, a screw or bolt of 16 needs 112 or 64.
  w.Field("$s$", 8, 1, nails ? (tension ? 15 : 10) * d : (tension ? 7 : 4) * d);
  w.Field("$s1$", 8, 1, nails ? MinNailSpacing(d, j.Thickness) : 7 * d);
  w.Field("$s2$", 8, 1, (nails ? 4 : 3) * d);
  w.Field("$s3$", 8, 1, 4 * d);
  w.Field("$s4$", 8, 1, (nails ? 10 : 4) * d);
  if (screws) w.Field("$n_$", 8, 0, j.Rows);
  w.Field("$n$", 8, 0, j.FastenerCount);
  w.Field("$nc$", 8, 0, std::abs(j.ShearPlanes));
  // These values exist only in TPolaczSrub. For another joint the cast gives null and the fields
  // stay as they are in the text.
  if (const auto* bolts = dynamic_cast<const TPolaczSrub*>(&j)) {
    w.Field("$n6$", 8, 1, bolts->BoltFactor);
    w.Field("$t$", 8, 1, j.Thickness);
    w.Field("$Rdc1$", 8, 1, bolts->Rdc1);
    w.Field("$Rdm1$", 8, 1, bolts->Rdm1);
    w.Field("$m$", 8, 2, mk);
    w.Force("$F1_$", j.F1Bearing * 1000);
    w.Force("$F2_$", j.F2Bending * 1000);
    if (screws) w.Force("$F11$", std::min(j.F2Bending, j.F1Bearing) * 1000);
  }
  w.Forces(j);
  // The numbers are typeset without being worked out: d = 16 and a factor of 1 show 625 × 16² × 1
  // × 1 over 10 + 16, which is about 6154.
  w.Field("$W2$", FractionToRtfPicture(w.Context().Pictures, std::nullopt,
                                       "625" + kX + Num(8, 1, d) + kSq + kX + Num(8, 2, mk) + kX + "1",
                                       "10+" + Num(8, 1, d), std::nullopt));
}

void WriteRingJointReport(Writer& w, const TPolaczPier& j) {
  w.Block("Okrag", j.OnCircle);
  w.Block("n<5", j.FastenerCount < 5);
  w.Block("nc=1", std::abs(j.ShearPlanes) == 1);
  w.Head(j);
  const double ringD = RingDiameter(j.RingType), ringH = RingHeight(j.RingType);
  w.Field("$Pierscien$", RingMaker(j.RingType) + " " + Num(8, 0, ringD));
  w.Field("$d$", 8, 1, j.Diameter);
  w.Field("$r$", 8, 1, j.RowSpacing);
  w.Field("$s1_$", 8, 1, j.RowSpacing);
  w.Field("$s3_$", 8, 1, j.ColumnSpacing);
  w.Field("$s1$", 8, 1, RingSpacing(j.RingType));
  // The required distances derive from the ring, not from the bolt: a ring of 80 with height 30
  // gives 80 / 2 + 15 = 55 here and 80 + 30 / 2 = 95 below.
  w.Field("$s2$", 8, 1, ringD / 2 + 15);
  w.Field("$s3$", 8, 1, ringD + ringH / 2);
  w.Field("$DD$", 8, 0, ringD);
  w.Field("$h$", 8, 1, ringH);
  w.Field("$n_$", 8, 0, j.Rows);
  w.Field("$n$", 8, 0, j.FastenerCount);
  w.Field("$nc$", 8, 0, std::abs(j.ShearPlanes));
  w.Field("$m$", 8, 2, w.Mk(j));
  w.Force("$F2$", RingCapacity(j.RingType, j.CapacityRings) * 1000);
  w.Forces(j);
}

// The shear length is a parameter because the single notch keeps it in ShearLength and the double
// notch in ShearLength1. Both end up in "$l1$".
void WriteNotchCommon(Writer& w, const TPolaczWrab& j, double shearLength) {
  w.Head(j);
  w.Field("$d$", 8, 0, j.BoltDiameter);
  w.Field("$dr$", 8, 1, j.BoltDiameterReq);
  w.Field("$h$", 8, 1, j.JoinedDepth);
  w.Field("$l1$", 8, 1, shearLength);
  w.Field("$bz$", 8, 1, j.JoinedThickness);
  w.Field("$Rt$", 8, 1, j.BoltSteelStrength);
  w.Field("$alfa$", 8, 1, j.NotchAngle);
  w.Field("$Rdv$", 8, 1, j.Rdv);
  w.Field("$Rdca$", 8, 1, j.RdcBeta);
  w.Field("$Rdca/2$", 8, 1, j.RdcHalfBeta);
  w.Field("$m$", 8, 2, j.Mk);
  w.Field("$mv$", 8, 2, j.Mv);
  // Neither the sign of the joint angle nor its side of 60 degrees matters: -45, 45 and 75 all
  // give tan 15° = 0.268, so the radicand below cannot turn negative through the tangent.
  const double tanPart = std::fabs(fk::TanSafe((60 - std::fabs(j.JoinAngle)) * fk::kDegToRad));
  w.Field("$W20$", RootToRtfPicture(w.Context().Pictures, "1,10" + kX + " ",
                                    " " + w.D(std::fabs(j.N)) + kX + Num(8, 3, tanPart) + " / " +
                                        Num(8, 1, j.BoltSteelStrength) + " " + kX + "10" + kCube + " ",
                                    ""));
}

void WriteSingleNotchReport(Writer& w, const TPolaczWrab1& j) {
  w.Block("Prostopadle", j.Perpendicular);
  // Pulled, a notch has failed: its conditions, with their stresses cleared, are not shown as met.
  w.Block("Rozciag", FloatSign(j.N) > 0);
  WriteNotchCommon(w, j, j.ShearLength);
  const PictureContext& p = w.Context().Pictures;
  const double beta = j.NotchAngle * fk::kDegToRad, n = std::fabs(j.N);
  const double b = std::min(j.MemberThickness, j.JoinedThickness);
  // The 0.01 is matched in the pictures: over this scaled area W17 carries × 10, while W13 and W14
  // divide by plain lengths and carry × 10³. Changing one without the other would make the printed
  // formula disagree with its result.
  const double shearArea = j.ShearLength * j.JoinedThickness * 0.01;
  w.Field("$Av$", 8, 2, shearArea);
  w.Field("$W13$", FractionToRtfPicture(p, std::nullopt, w.D(n) + kX + Num(8, 3, std::cos(beta / 2)) + kSq,
                                        Num(8, 1, b) + kX + Num(8, 1, j.NotchDepth), " " + kX + "10" + kCube + " "));
  w.Field("$W14$", FractionToRtfPicture(p, std::nullopt, w.D(n) + kX + Num(8, 3, std::cos(beta)),
                                        Num(8, 1, b) + kX + Num(8, 1, j.NotchDepth), " " + kX + "10" + kCube + " "));
  w.Field("$W17$", FractionToRtfPicture(p, std::nullopt, w.D(n) + kX + Num(8, 3, std::cos(beta)),
                                        Num(8, 2, shearArea), " " + kX + "10"));
  const double bearing = j.Mk * j.BearingStrength;
  // The stress reaching its limit fails: " > " from equality on.
  w.Field("$War13$", w.D(j.BearingStress) + (j.BearingStress >= bearing ? " > " : " < ") + w.D(bearing));
  w.Field("$War14$", w.D(j.BearingStress) + (j.BearingStress >= bearing ? " > " : " < ") + w.D(bearing));
  const double shear = j.Mv * j.Rdv;
  w.Field("$War17$", w.D(j.ShearStress) + (j.ShearStress >= shear ? " > " : " < ") + w.D(shear));
}

void WriteDoubleNotchReport(Writer& w, const TPolaczWrab2& j) {
  w.Block("Rozciag", FloatSign(j.N) > 0);
  WriteNotchCommon(w, j, j.ShearLength1);
  const PictureContext& p = w.Context().Pictures;
  const double beta = j.NotchAngle * fk::kDegToRad, n = std::fabs(j.N);
  const double av1 = j.ShearLength1 * j.JoinedThickness * 0.01, av2 = j.ShearLength2 * j.JoinedThickness * 0.01;
  w.Field("$l2$", 8, 1, j.ShearLength2);
  w.Force("$N1$", j.Force1);
  w.Force("$N2$", j.Force2);
  w.Field("$A1$", 8, 2, j.BearingArea1 * 0.01);
  w.Field("$A2$", 8, 2, j.BearingArea2 * 0.01);
  w.Field("$Av1$", 8, 2, av1);
  w.Field("$Av2$", 8, 2, av2);
  const std::string ten = " " + kX + "10";
  w.Field("$W15$", FractionToRtfPicture(p, std::nullopt, w.D(j.Force1), Num(8, 2, j.BearingArea1 * 0.01), ten + " "));
  w.Field("$W16$", FractionToRtfPicture(p, std::nullopt, w.D(j.Force2), Num(8, 2, j.BearingArea2 * 0.01), ten + " "));
  const std::string nCos = w.D(n) + kX + Num(8, 3, std::cos(beta));
  // Here the force is spread over both shear areas; W19 sets the same force against the second
  // area alone.
  w.Field("$W18$", FractionToRtfPicture(p, std::nullopt, nCos, Num(8, 2, av1) + " + " + Num(8, 2, av2), ten));
  w.Field("$W19$", FractionToRtfPicture(p, std::nullopt, nCos, Num(8, 2, av2), ten));
  const auto condition = [&](std::string_view field, double stress, double limit) {
    w.Field(field, w.D(stress) + (stress >= limit ? " > " : " < ") + w.D(limit));
  };
  condition("$War15$", j.BearingStress1, j.Mk * j.RdcHalfBeta);
  condition("$War16$", j.BearingStress2, j.Mk * j.RdcBeta);
  // The two shear planes have different limits: with Rdv = 1.5 and Mv = 1 the first allows 1.2 and
  // the second 1.725. As in the single notch, a stress equal to its limit prints " > ".
  condition("$War18$", j.ShearStress1, 0.8 * j.Rdv * j.Mv);
  condition("$War19$", j.ShearStress2, 1.15 * j.Rdv * j.Mv);
}

}  // namespace

std::string JointDrawingToRtfPicture(const designkernel::DrawingList& drawing, const PictureContext& context) {
  if (drawing.Empty()) return {};
  platform::MeasuringDc reference(*context.Measure);
  fk::WorldMappingState& m = fk::WorldMapping();
  m.WorldTextScale = 15;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The limits start inverted, so if measuring leaves them that way the ordering test below fails
  // and no picture is made. A NaN fails it as well.
  double xmin = kInf, xmax = -kInf, ymax = -kInf, ymin = kInf;
  designkernel::DrawingExtent(&drawing, reference, xmin, xmax, ymax, ymin);
  if (!(xmin <= xmax && ymin <= ymax)) return {};
  const double margin = fk::Parametry2D().SkalaEksportu;
  // Width and height each grow by twice the margin; a drawing that is flat in one direction gets
  // its extent there from the margin alone.
  xmin -= margin, xmax += margin, ymin -= margin, ymax += margin;
  const double w = xmax - xmin, h = ymax - ymin;
  std::int32_t width = 4320, height = 4320;
  // The longer side takes 4320 and the other keeps the proportion: 200 by 100 becomes 4320 by
  // 2160. A square drawing takes the other branch and stays 4320 both ways.
  if (w > h) {
    height = static_cast<std::int32_t>(std::lround(h / w * 4320));
  } else {
    width = static_cast<std::int32_t>(std::lround(w / h * 4320));
  }
  m.WorldOriginX = xmin;
  m.WorldOriginY = ymax;
  const double scale = std::min(width / w, height / h);
  m.WorldScaleX = m.WorldScaleY = scale;
  // The box already has the drawing's proportions, so the difference centred here is just what
  // rounding to whole twips leaves. Painting works from this mapping, so it has to be final before
  // PaintObjectsTwoPass.
  m.WorldOriginX -= (width / scale - w) / 2;
  m.WorldOriginY += (std::fabs(height / scale) - h) / 2;
  platform::WmfWriter wmf(*context.Measure);
  wmf.SetWindowExt(width, height);
  wmf.SetWindowOrg(0, 0);
  PaintObjectsTwoPass(&drawing, wmf, reference);
  return RtfPictureText(wmf.Bytes(), width, height);
}

void WriteJointReport(std::string& block, const TPolacz0& joint, const JointReportContext& context) {
  Writer w(block, context);
  // Rings must be tested first: a TPolaczPier is also a TPolaczGwoz, as its use in Forces shows,
  // and would otherwise be written as a dowel joint.
  if (const auto* rings = dynamic_cast<const TPolaczPier*>(&joint)) {
    WriteRingJointReport(w, *rings);
  } else if (const auto* dowels = dynamic_cast<const TPolaczGwoz*>(&joint)) {
    WriteDowelJointReport(w, *dowels);
  } else if (const auto* single = dynamic_cast<const TPolaczWrab1*>(&joint)) {
    WriteSingleNotchReport(w, *single);
  } else if (const auto* twin = dynamic_cast<const TPolaczWrab2*>(&joint)) {
    WriteDoubleNotchReport(w, *twin);
  } else {
    // An unknown joint type leaves the block untouched, the user's name field included.
    return;
  }
  w.Finish();
}

// The opening and closing markers are the same string, so the result is what lies between its
// first two occurrences, copied without the markers. An empty result can mean a missing marker, a
// single one, or nothing between the pair.
std::string TemplateBlock(std::string_view text, std::string_view code) {
  const std::string marker = "<" + std::string(code) + ">";
  const std::size_t first = text.find(marker);
  if (first == std::string_view::npos) return {};
  const std::size_t from = first + marker.size();
  const std::size_t second = text.find(marker, from);
  if (second == std::string_view::npos) return {};
  return std::string(text.substr(from, second - from));
}

}  // namespace timbdesold::report
