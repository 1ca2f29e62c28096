/*
 * Connects the column base checks to the node run's current bar and its steel record. The loaders
 * called by LoadColumnBaseDataOver work through a NodeRunBucklingLink, which can request buckling
 * values, store them in the record and evaluate the slenderness. Evaluation first gathers the
 * settings from that record and the bar's length and release type. The record is shared and
 * changed in place, so values stored by one call are what the next evaluation reads.
 */
#include "jointdes/dialog/ui/kinds/column_base_buckling_link.h"

#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/column_base_common.h"
#include "jointdes/checks/column_base_slenderness.h"
#include "jointdes/link/node_run.h"
#include "jointdes/link/steel_data.h"

namespace jointdes::dialog {

// Writes the coefficient into the record at 138 before the settings are read from it, so the call
// changes `steel`. The restraints are passed in the order A1, V1, B1, which is not their order in
// the record.
checks::ColumnRecordSettings SteelColumnSettings(SteelData& steel, double lengthM, int releaseType) {
  std::uint8_t* r = steel.Record.data();
  // The in-plane coefficient from the restraints the buckling record brought.
  static_cast<void>(CalcBucklingCoefR48(releaseType, r + 138, r + kSteelRestraintA1, r + kSteelRestraintV1,
                                        r + kSteelRestraintB1));
  checks::ColumnRecordSettings settings;
  settings.Buckling = ColumnBucklingInputsOf(steel, lengthM);
  settings.HollowOption = HollowOptionOf(steel);
  settings.Annealed = AnnealedOf(steel);
  settings.Walls = ColumnWallSettingsOf(steel);
  return settings;
}

std::uint8_t* NodeRunBucklingLink::SourceByte() {
  SteelData* steel = run_.State().CurrentSteel.get();
  // Points into the record itself, so a write through it changes the record; it holds only as long
  // as that record does.
  return steel != nullptr ? steel->Record.data() + kSteelBucklingMode : nullptr;
}

std::int32_t NodeRunBucklingLink::ElementNumber() const { return run_.State().CurrentBarNumber; }

std::int32_t NodeRunBucklingLink::BarTypeCode() const {
  const JointdesState& state = run_.State();
  const std::int32_t bar = run_.Node().CurrentBar;
  // Bars count from 1: bar 3 is NodeBars[2], and 0 or a number past the end gives type 0.
  if (bar < 1 || static_cast<std::size_t>(bar) > state.NodeBars.size()) return 0;
  return state.NodeBars[static_cast<std::size_t>(bar - 1)].Release;
}

void NodeRunBucklingLink::SetBucklingValues(const std::array<double, 3>& values) {
  SteelData* steel = run_.State().CurrentSteel.get();
  if (steel == nullptr) return;
  // The values come in the order A1, B1, V1, the same as Request returns them.
  steel->SetReal(kSteelRestraintA1, values[0]);
  steel->SetReal(kSteelRestraintB1, values[1]);
  steel->SetReal(kSteelRestraintV1, values[2]);
}

checks::BucklingReply NodeRunBucklingLink::Request(std::int32_t element, bool codeFormulas) {
  // Without an answer the reply keeps its default outcome, so Result has to be looked at before
  // Values.
  checks::BucklingReply reply;
  if (const auto rec = run_.RequestBuckling(element, codeFormulas)) {
    reply.Result = checks::BucklingReply::Outcome::Answer;
    reply.Values = {rec->ma, rec->mb, rec->kv};  // the reals at 8, 16 and 24
  }
  return reply;
}

std::optional<checks::ColumnRecordSettings> NodeRunBucklingLink::CurrentSettings() {
  SteelData* steel = run_.State().CurrentSteel.get();
  const std::int32_t bar = run_.Node().CurrentBar;
  const ConnectionNode& node = run_.Node();
  // The length comes from the node's bars but the release type from the state's NodeBars, so each
  // list has its own range check.
  if (steel == nullptr || bar < 1 || static_cast<std::size_t>(bar) > node.Bars.size()) return std::nullopt;
  return SteelColumnSettings(*steel, node.Bars[static_cast<std::size_t>(bar - 1)].Length, BarTypeCode());
}

checks::ColumnSlenderness NodeRunBucklingLink::Evaluate(const checks::TPolaczPS& base) {
  const std::optional<checks::ColumnRecordSettings> settings = CurrentSettings();
  if (!settings) return {};
  return checks::ColumnSlendernessPS(run_.BarData(1), base, checks::BaseSectionOf(base.SectionIndex), *settings,
                                     run_.Warnings());
}

checks::ColumnSlenderness NodeRunBucklingLink::EvaluatePSo(const checks::TPolaczPSo& base) {
  const std::optional<checks::ColumnRecordSettings> settings = CurrentSettings();
  if (!settings) return {};
  return checks::ColumnSlendernessPSo(base, checks::BaseSectionOf(base.SectionIndex), *settings, run_.Warnings());
}

void LoadColumnBaseDataOver(NodeRun& run, TPolacz0& connection) {
  NodeRunBucklingLink link(run);
  if (auto* ps = dynamic_cast<checks::TPolaczPS*>(&connection)) checks::LoadColumnBaseData(*ps, link);
  // The link is passed twice because this loader takes the two interfaces separately and the one
  // object implements both.
  if (auto* pso = dynamic_cast<checks::TPolaczPSo*>(&connection)) checks::LoadColumnBucklingData(*pso, link, link);
}

}  // namespace jointdes::dialog
