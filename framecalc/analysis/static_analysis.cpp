#include "framecalc/analysis/static_analysis.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/load_state_solution.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::analysis {

namespace {

constexpr int kMaxSectionNumber = 60;

}  // namespace

double FrameExtent() {
  const model::TModelTables& m = model::Model();
  constexpr double inf = std::numeric_limits<double>::infinity();
  double maxX = -inf, minX = inf, maxY = -inf, minY = inf;
  for (int n = 1; n <= m.NodeCount; ++n) {
    const model::TWezelRec& w = m.Node(n);
    maxX = std::max(maxX, w.X);
    minX = std::min(minX, w.X);
    maxY = std::max(maxY, w.Y);
    minY = std::min(minY, w.Y);
  }
  return std::max(maxX - minX, maxY - minY);
}

bool CheckBarSections() {
  const model::TModelTables& m = model::Model();
  std::array<bool, kMaxSectionNumber + 1> used{};
  for (int n = 1; n <= m.BarCount; ++n) {
    for (int s : {m.Bar(n).SectionA, m.Bar(n).SectionB}) {
      if (s >= 1 && s <= kMaxSectionNumber) used[static_cast<std::size_t>(s)] = true;
    }
  }
  // The check leaves the sections where they stand: their profiles keep the
  // coordinates the user gave them.
  int bad = 0;
  for (int s = 1; s <= kMaxSectionNumber && bad == 0; ++s) {
    sections::TPrzekroj* section = sections::SectionTable().Get(s);
    if (used[static_cast<std::size_t>(s)] && section != nullptr && !section->CalcProperties(true, false)) bad = s;
  }
  if (bad == 0) return true;
  kernel::ShowMessageBox(kernel::ResText2(kTextCalcCaption),
                         kernel::ResText(kTextBadSectionGeometry) + kernel::FloatToText(3, 0, bad),
                         kernel::kMbOk | kernel::kMbIconError);
  return false;
}

bool PrepareAnalysisModel(const std::function<void()>& beforeAssembly, TKeptFactor* kept) {
  // The nodes are numbered before the bars get their stiffness, as in every
  // run but the combination run's description, which swaps the two: neither
  // step reads what the other writes, so the order only decides which
  // message a model with both faults shows first, and one order for every
  // run keeps that the same whichever run meets the model.
  if (!CheckBarSections()) return false;
  if (!SubdivideVaryingBars() || !NumberNodes() || !ComputeBarStiffness()) return false;
  if (beforeAssembly) beforeAssembly();
  TSolverState& s = SolverState();
  AssembleStiffness(s.MacierzRobocza, s.MacierzUkladu, kept);
  return true;
}

namespace {

bool RunStaticAnalysisGuarded(TKeptFactor* kept) {
  TAnalysisGuard guard;
  if (!guard.Acquired()) return false;
  model::TModelTables& m = model::Model();
  TSolverState& s = SolverState();
  TAnalysisHost& host = AnalysisHost();
  const bool second = m.SecondOrder != 0;

  if (!s.ObliczeniaDDE) EmergencySaveBeforeRun(host);
  s.WymiarUkladu = FrameExtent();
  if (second) AllocateElementMatrices();
  host.ShowWaitCursor();

  // A caller with a kept factor keeps the rows' room from run to run.
  if (kept != nullptr) kept->LendRows(s.MacierzRobocza, s.MacierzUkladu);
  auto freeRows = [&] {
    if (kept != nullptr) {
      kept->KeepRows(s.MacierzRobocza, s.MacierzUkladu);
    } else {
      FreeMatrixRows();
    }
  };

  auto fail = [&](bool afterSolution) {
    host.PostModelChanged(0, kernel::kChangeAnalysisFailed);
    if (afterSolution) freeRows();
    host.RestoreCursor();
    return false;
  };

  if (!PrepareAnalysisModel({}, kept)) return fail(false);
  s.MacierzUkladu.CopyFrom(s.MacierzRobocza);
  // The bars are split again at once: their records keep their room.
  model::ClearBarResults(m.BarRecordCount);
  s.PrzerwanieObliczen = false;

  if (second) {
    s.StanObliczen = host.CreateProgress("Calc_II");
    host.DisableActiveWindow();
  }
  // The working rows are those just copied.
  const bool solved = SolveLoadCase(s.MacierzRobocza, s.MacierzUkladu, nullptr, kept, true);
  if (second) {
    host.EnableActiveWindow();
    s.StanObliczen.reset();
  }
  if (!solved) return fail(true);

  FreeSubBarLoads();
  m.ResultsValid = 1;
  freeRows();
  FreeElementMatrices();
  host.RestoreCursor();
  return true;
}

}  // namespace

bool RunStaticAnalysis(model::TModelTables& tables, TKeptFactor* kept) {
  const model::TModelInUse inUse(tables);
  try {
    return RunStaticAnalysisGuarded(kept);
  } catch (const std::logic_error&) {
    // A model that breaks the tables' bounds ends this run, not the program.
    if (kept != nullptr) kept->Forget();
    EndRunAfterRangeError();
    return false;
  }
}

}  // namespace framecalc::analysis
