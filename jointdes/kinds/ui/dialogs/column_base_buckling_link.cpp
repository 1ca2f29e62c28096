/*
 * Supplies the column-base dialogs with the column's slenderness and buckling factors, taken from
 * the node run's current steel record. The link reads and writes that record in place, passes
 * requests for buckling data on to the run, and turns the record with the bar's section into the
 * inputs of the kernel's buckling calculation. Bars are numbered from 1, and a missing steel or a
 * bar out of range gives a neutral result instead of an error.
 */
#include "jointdes/kinds/ui/dialogs/column_base_buckling_link.h"

#include "designkernel/column_buckling.h"
#include "designkernel/property_functions.h"
#include "designkernel/section_routines.h"
#include "framecalc/sections/section.h"
#include "jointdes/kinds/column_base.h"
#include "jointdes/kinds/column_base_1985.h"
#include "jointdes/kinds/column_base_common.h"
#include "jointdes/link/node_run.h"
#include "jointdes/link/steel_data.h"

namespace jointdes::kinds {

namespace dk = designkernel;

namespace {

// The record's length, or the bar's when it is 0.
double LengthOr(const SteelData& steel, std::size_t offset, double bar) {
  const double v = steel.Real(offset);
  // The kernel's own sign test decides what counts as 0, not an exact comparison.
  return dk::FloatSign(v) == 0 ? bar : v;
}

}  // namespace

ColumnSlenderness SteelColumnSlenderness(framecalc::sections::TPrzekroj& section, SteelData& steel, double lengthM,
                                         int releaseType) {
  // The call below works on the record's bytes directly and writes the coefficient at 138, so it
  // must come before MuX0 is read from there.
  std::uint8_t* r = steel.Record.data();
  // The in-plane coefficient from the restraints the buckling record brought.
  static_cast<void>(CalcBucklingCoefR48(releaseType, r + 138, r + kSteelRestraintA1, r + kSteelRestraintV1,
                                        r + kSteelRestraintB1));
  const dk::TorsionData torsion = dk::SectionTorsionData(section);
  dk::ColumnBucklingInputs in;
  // The numbers are byte offsets in the record. Neighbouring reals such as 138, 144, 150 and 156
  // lie six bytes apart, so an offset that is off by a little reads parts of two values.
  in.LacingType = steel.Byte(227);
  in.ConnectorSpacingGiven = steel.Byte(226);
  in.LacingArea = steel.Real(257);
  in.ConnectorSpacing = steel.Real(3);
  in.BarLength = LengthOr(steel, 168, lengthM);
  in.MuTorsion = steel.Real(162);
  in.LengthX = LengthOr(steel, 150, lengthM);
  in.LengthY = LengthOr(steel, 156, lengthM);
  in.MuX0 = steel.Real(138);
  in.MuY0 = steel.Real(144);
  // Walls of class 4 would lower ψ; the column's classes are not sought here.
  in.Psi = 1;
  in.N = 0;  // no slenderness warning from the connection's refresh
  in.Fd = dk::SteelFd(section.Material, 0);
  in.I0 = torsion.I0;
  // Required by the call; the curves are not passed on to the caller.
  char curveX = ' ', curveY = ' ';
  const dk::ColumnBuckling b = dk::ColumnBucklingData(section, steel.Byte(31), steel.Byte(205), curveX, curveY, in);
  ColumnSlenderness s;
  s.Lambda1 = b.RelSlendernessX;
  s.Lambda2 = b.RelSlendernessY;
  s.Phi1 = b.PhiX;
  s.Phi2 = b.PhiY;
  s.AxisAngle = section.Alfa;
  return s;
}

std::uint8_t* NodeRunBucklingLink::SourceByte() {
  SteelData* steel = run_.State().CurrentSteel.get();
  // Points into the record itself, so a write through it changes the steel. It is good only while
  // this steel stays the current one.
  return steel != nullptr ? steel->Record.data() + kSteelBucklingMode : nullptr;
}

std::int32_t NodeRunBucklingLink::ElementNumber() const { return run_.State().CurrentBarNumber; }

std::int32_t NodeRunBucklingLink::BarTypeCode() const {
  const JointdesState& state = run_.State();
  const std::int32_t bar = CurrentConnectionNode().CurrentBar;
  // Bar 1 is at index 0. With no bar chosen, or one beyond the list, the code is 0.
  if (bar < 1 || static_cast<std::size_t>(bar) > state.NodeBars.size()) return 0;
  return state.NodeBars[static_cast<std::size_t>(bar - 1)].Release;
}

void NodeRunBucklingLink::SetBucklingValues(const std::array<double, 3>& values) {
  SteelData* steel = run_.State().CurrentSteel.get();
  if (steel == nullptr) return;
  // The values come as A, B, V, the order in which Request returns them, whereas the coefficient
  // call above takes A, V, B.
  steel->SetReal(kSteelRestraintA1, values[0]);
  steel->SetReal(kSteelRestraintB1, values[1]);
  steel->SetReal(kSteelRestraintV1, values[2]);
}

BucklingReply NodeRunBucklingLink::Request(std::int32_t element, bool codeFormulas) {
  BucklingReply reply;
  // Without a record the reply goes back as it was constructed, and its Result tells the caller
  // that there are no values.
  if (const auto rec = run_.RequestBuckling(element, codeFormulas)) {
    reply.Result = BucklingReply::Outcome::Answer;
    reply.Values = {rec->ma, rec->mb, rec->kv};  // the reals at 8, 16 and 24
  }
  return reply;
}

ColumnSlenderness NodeRunBucklingLink::EvaluateSection(std::int32_t sectionIndex) {
  SteelData* steel = run_.State().CurrentSteel.get();
  const std::int32_t bar = CurrentConnectionNode().CurrentBar;
  const ConnectionNode& node = CurrentConnectionNode();
  // Here the bar is checked against the connection node's list, which supplies the length;
  // BarTypeCode checks the run's own list.
  if (steel == nullptr || bar < 1 || static_cast<std::size_t>(bar) > node.Bars.size()) return {};
  return SteelColumnSlenderness(BaseSectionOf(sectionIndex), *steel, node.Bars[static_cast<std::size_t>(bar - 1)].Length,
                                BarTypeCode());
}

ColumnSlenderness NodeRunBucklingLink::Evaluate(const TPolaczPS& base) { return EvaluateSection(base.SectionIndex); }

ColumnSlenderness NodeRunBucklingLink::EvaluatePSo(const TPolaczPSo& base) {
  return EvaluateSection(base.SectionIndex);
}

void LoadColumnBaseDataOver(NodeRun& run, TPolacz0& connection) {
  // The link lives only for this call, so the loaders must not keep it. For the 1985 kind it is
  // passed twice, as it fills both roles.
  NodeRunBucklingLink link(run);
  if (auto* ps = dynamic_cast<TPolaczPS*>(&connection)) LoadColumnBaseData(*ps, link);
  if (auto* pso = dynamic_cast<TPolaczPSo*>(&connection)) LoadColumnBucklingData(*pso, link, link);
}

}  // namespace jointdes::kinds
