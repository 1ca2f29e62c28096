/*
 * Solves a benchmark frame twice, packs and decodes the results of its bars, and turns one bar's
 * pair of results into the input of a single-member check whose outcome can be printed as text.
 * The steps run in order: BuildFixtureTask, LoadFixtureMember for one bar, then PlainMemberRecord
 * and PrepareMember on a working section over the filled tables. Building changes the process-wide
 * model, material list and section table. The decoded blocks stay in the task, so a bar is loaded
 * without solving again.
 */
#include "steeldes/tools/member_task.h"

#include <array>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string_view>

#include "framecalc/analysis/static_analysis.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/checks/working_section.h"
#include "steeldes/link/member_defaults.h"
#include "steeldes/link/member_requests.h"

namespace steeldes::tools {

namespace model = framecalc::model;
namespace fs = framecalc::sections;

std::optional<designshell::TBarResultsBlock> PackedBar(int bar) {
  platform::Bytes buffer(model::kPackedBlockSize);
  // A refused bar returns before the parse, so only a buffer that was filled is decoded.
  if (!model::PackBarData(bar, buffer)) return std::nullopt;
  return designshell::ParseBarResultsBlock(buffer);
}

void LoadMember(const designshell::TBarResultsBlock& current, const designshell::TBarResultsBlock& alternate,
                MemberTables& tables) {
  // The second argument is `current` in both calls: the alternate set is stored with the current
  // one beside it, not with itself.
  StoreMemberTables(current, current, tables.Current);
  StoreMemberTables(alternate, current, tables.Characteristic);
}

MemberRecord PlainMemberRecord(double length) {
  MemberRecord r;
  r.Mu1 = r.Mu2 = 1;
  r.BetaX2 = 1;
  r.LtbLoadCase = 1;
  r.LambdaLGiven = 1;  // computed
  // Comes last, so the factors above are in place when the lengths are worked out. Fields not set
  // here keep the defaults of MemberRecord.
  NormaliseMemberLengths(r, length);
  return r;
}

void PrepareMember(MemberWorkingSection& working, MemberRecord& record, CheckData& data) {
  // Index 1 holds whichever bar of the frame was loaded, so the bar number plays no part here.
  const model::TPretRec& bar = working.Tables().Current.Bar(1);
  // The binding comes first because both calls below work on `data`. They also share one section
  // taken at mid-length: for a bar of length 6, the one at 3.
  BindRun(data, working);
  fs::TPrzekroj& section = working.At(bar.Length / 2);
  SetCheckOptions(section, bar.IsTapered(), record, data);
  CheckUtilisation(1, 1, section, bar.Length / 2, record, data);
}

namespace {

// A steel of the code's strengths, kept in the material library.
fs::TMaterial& FixtureSteel() {
  // The lookup by name makes repeated calls share one steel, so the list gets a single fixture
  // entry however often the task is built.
  for (const auto& m : fs::MaterialList().Items()) {
    if (m->FNazwa == "St3SX fixture") return *m;
  }
  auto steel = fs::CreateMaterial(fs::kRodzajStal);
  steel->FNumer = 90;
  steel->FNazwa = "St3SX fixture";
  steel->FE = 205000;
  steel->FFd = {215, 205, 195, 185};
  steel->FRe = {235, 225, 215, 205};
  steel->FRm = 375;
  // The reference is taken before the move, since `steel` no longer points at the material
  // afterwards.
  fs::TMaterial& material = *steel;
  fs::MaterialList().Add(std::move(steel));
  return material;
}

// Returns the section's index in the section table, or 0 on failure. The section is appended only
// after its properties are calculated, so a failure leaves the table as it was. The profile and
// the section hold plain pointers to the steel, which must outlive them; the material list keeps
// it.
int AddRolledI(fs::TMaterial& steel) {
  fs::ProfileDimensions d;
  d.h = 300, d.s = 150, d.g = 7.1, d.t = 10.7, d.r = 15;
  auto profile = fs::BuildProfile('I', fs::kRolled, d);
  if (!profile) return 0;
  profile->FMaterial = &steel;
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &steel;
  section->Name = "I 300";
  section->Profiles.push_back(std::move(profile));
  if (!section->CalcProperties(true)) return 0;
  return fs::SectionTable().Append(std::move(section));
}

// Solves for whatever ActiveGroups the caller has set. Bar n lands at index n − 1, so bar 156 is
// blocks[155]. A failed analysis leaves `blocks` untouched, while a bar without results leaves it
// cut short, so the content counts only when true is returned.
bool SolveAndPack(std::vector<designshell::TBarResultsBlock>& blocks) {
  model::TModelTables& m = model::Model();
  if (!framecalc::analysis::RunStaticAnalysis(m)) return false;
  blocks.clear();
  for (int bar = 1; bar <= m.BarCount; ++bar) {
    std::optional<designshell::TBarResultsBlock> block = PackedBar(bar);
    if (!block) return false;
    blocks.push_back(std::move(*block));
  }
  return true;
}

}  // namespace

bool BuildFixtureTask(FixtureTask& task) {
  namespace frames = framecalc::analysis::bench_frames;
  frames::BuildLargestCombinationFrame(false);
  model::TModelTables& m = model::Model();
  // Masks out two letters and keeps the rest: with A, B, W and U in use, A and B stay active. It
  // has to precede the solve, which takes its groups from the model.
  m.ActiveGroups = m.UsedGroups & ~model::GroupLetterBit('W') & ~model::GroupLetterBit('U');
  if (!SolveAndPack(task.First)) return false;
  // First is already packed at this point, because the second solve runs on the same model. The
  // model is left with only group A active.
  m.ActiveGroups = model::GroupLetterBit('A');
  if (!SolveAndPack(task.Second)) return false;
  // Added after both solves, so the forces come from the frame's own sections and the I 300 enters
  // only the design.
  task.DesignSection = AddRolledI(FixtureSteel());
  return task.DesignSection != 0;
}

void LoadFixtureMember(const FixtureTask& task, int bar, MemberTables& tables, bool secondAsCurrent) {
  // Bar 0 wraps round to a huge index, so at() throws std::out_of_range for it as it does for a
  // bar past the end.
  const auto i = static_cast<std::size_t>(bar - 1);
  const designshell::TBarResultsBlock& first = secondAsCurrent ? task.Second.at(i) : task.First.at(i);
  const designshell::TBarResultsBlock& second = secondAsCurrent ? task.First.at(i) : task.Second.at(i);
  LoadMember(first, second, tables);
  // Follows LoadMember, which fills these same tables. Giving both ends one section makes the
  // member uniform; the Characteristic tables are left as loaded.
  tables.Current.Bar(1).SectionA = tables.Current.Bar(1).SectionB = task.DesignSection;
}

namespace {

template <class Array>
void Row(std::ostream& out, std::string_view name, const Array& values) {
  out << name;
  for (const auto& v : values) out << ' ' << v;
  out << '\n';
}

// The unary plus promotes small types to int, so a bool prints as 0 or 1 and an 8-bit 65 prints as
// 65 instead of the letter A. A double passes through unchanged.
template <class T>
void Value(std::ostream& out, std::string_view name, T value) {
  out << name << ' ' << +value << '\n';
}

}  // namespace

void PrintCheckData(std::ostream& out, const CheckData& d) {
  // The precision stays set on the caller's stream after the return. Ten significant digits turn
  // 1.23456789012 into 1.23456789.
  out << std::setprecision(10);
  Value(out, "BendsX", d.BendsX);
  Value(out, "BendsY", d.BendsY);
  Value(out, "Compressed", d.Compressed);
  Value(out, "Tensioned", d.Tensioned);
  Value(out, "HasTube", d.HasTube);
  Value(out, "TubeWeldingApplies", d.TubeWeldingApplies);
  Value(out, "HasPlateOrWeldedI", d.HasPlateOrWeldedI);
  Value(out, "SectionClass", d.SectionClass);
  Value(out, "WallThickness", d.WallThickness);
  Value(out, "Fd", d.Fd);
  // std::array deduces one element type for the group, so fields joined in a row must share a type
  // or the line does not compile.
  Row(out, "EffRatio", std::array{d.EffRatio1, d.EffRatio2, d.EffRatio3});
  Row(out, "Ecc", std::array{d.EccX, d.EccY});
  Row(out, "EffSectionData", d.EffSection.Values());
  Row(out, "AlphaP", std::array{d.AlphaPX, d.AlphaPY});
  // The printed label is not always the field's name, as here, so renaming a field need not change
  // the output.
  Row(out, "ShearData", d.ShearAreas.Values());
  Row(out, "VR", std::array{d.VRx, d.VRy});
  Row(out, "LocalForce", std::array{d.LocalForceX, d.LocalForceY});
  Row(out, "EffSectionFlags", d.GoverningWalls.Values());
  Value(out, "X", d.X);
  Value(out, "N", d.N);
  Row(out, "M", std::array{d.Mx, d.My});
  Row(out, "V", std::array{d.Vx, d.Vy});
  Value(out, "GoverningWeb", d.GoverningWeb);
  Value(out, "WorstWebPanel", d.WorstWebPanel);
  Row(out, "StressData", d.Stress.Values());
  Row(out, "AxialData", d.Axial.Values());
  Row(out, "BucklingData", d.Buckling.Values());
  Row(out, "BucklingData2", d.BuiltUp.Values());
  Row(out, "LtbData1", d.LtbStandIn.Values());
  Row(out, "LtbData2", d.Ltb.Values());
  Value(out, "LtbValue", d.LtbValue);
  Row(out, "BendingData1", d.Bending.Values());
  Value(out, "BendingData2", d.BendingData2);
  Row(out, "BendingData3", d.ShearLimits.Values());
  Row(out, "VRN", std::array{d.VRNx, d.VRNy});
  Row(out, "MaxAbsM", std::array{d.MaxAbsMx, d.MaxAbsMy});
  Row(out, "SignM", std::array{d.SignMx, d.SignMy});
  Row(out, "InteractionData", d.Interaction.Values());
  Row(out, "InteractionData2", d.InteractionSides.Values());
  Value(out, "BranchPhi", d.BranchPhi);
  Row(out, "ConnectorData", d.Connectors.Values());
  Row(out, "DeflectionData", d.Deflection.Values());
  Value(out, "DeflectionFlag", d.DeflectionFlag);
  Value(out, "LocalStabilityValue", d.LocalStabilityValue);
  Value(out, "WebPanelValue", d.WebPanelValue);
  Value(out, "StressValue", d.StressValue);
  Value(out, "CompressionValue", d.CompressionValue);
  Value(out, "BendingValue", d.BendingValue);
  Value(out, "BendingShearValue", d.BendingShearValue);
}

}  // namespace steeldes::tools
