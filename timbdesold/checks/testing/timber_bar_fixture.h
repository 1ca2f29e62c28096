#pragma once
// A timber bar for the check tests: a small framecalc task (a beam on two
// supports under a uniform load in group A) solved by the analysis in a
// run's tables, its results as both the current and the characteristic bar
// set, the run's working section, a design record and a design context over
// them.
#include <memory>

#include "framecalc/analysis/analysis_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/check_engine.h"
#include "timbdesold/checks/steel_services.h"
#include "timbdesold/checks/timber_run.h"
#include "timbdesold/checks/working_section.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold::testing {

struct BeamTask {
  double Span = 5;      // m
  double Load = 5;      // kN/m, downwards
  double Depth = 400;   // mm
  double Width = 120;   // mm
  bool Glued = false;
  TimberValues Timber{};
};

class TimberBarFixture {
 public:
  explicit TimberBarFixture(const BeamTask& task = {}) {
    namespace fm = framecalc::model;
    timber = &AddTimber(task.Timber);
    section = AddSection(0, TimberProfile('B', task.Depth, task.Width, *timber));
    fm::TModelTables& m = run.Bars();
    // The frame builders and the joints' update write to the model in use.
    const fm::TModelInUse use(m);
    m.GroupCount = 1;
    m.Group(1).Letter = 'A';
    m.ActiveGroups = m.UsedGroups = fm::GroupLetterBit('A');
    m.DesignLoads = 0;
    fm::testing::FrameNode(0, 0);
    fm::testing::FrameNode(task.Span, 0);
    fm::testing::FrameBar(1, 2, fm::kReleaseRigidRigid, 0, 0, section, section);
    fm::testing::FrameSupport(1, fm::kSupportPin);
    fm::testing::FrameSupport(2, fm::kSupportRoller);
    fm::testing::FrameLoad(1, fm::kLoadDistributed, 0, task.Span, task.Load, task.Load, 0, 'A');
    fm::UpdateNodeJoints();
    solved = framecalc::analysis::RunStaticAnalysis(m);
    // The characteristic set: the same results in the second tables.
    m.BarTableCopy = std::make_unique<fm::TBarTable>(*m.BarTable);
    m.NodeTableCopy = std::make_unique<fm::TNodeTable>(*m.NodeTable);
    dane.Glued = task.Glued ? 1 : 0;
    dane.BeamType = 0;
    dane.MuInPlane = dane.MuOutOfPlane = 1;
    dane.LengthInPlane = dane.LengthOutOfPlane = dane.LtbLength = task.Span;
    dane.BattenSpacing = 1000;
    dane.WeakeningPositions = {0, -1, -1, -1, -1, -1, 0, 0};
    Prepare();
  }
  ~TimberBarFixture() { Reset(); }
  TimberBarFixture(const TimberBarFixture&) = delete;
  TimberBarFixture& operator=(const TimberBarFixture&) = delete;

  // Rebuilds the working section from the bar's section and the record's
  // first results.
  void Prepare() {
    run.Working.Make(section);
    PrepareMemberResults(Working(), dane, wyniki);
  }
  const framecalc::sections::TPrzekroj& Working() const { return *run.Working; }
  double Length() const { return run.Bar().Length; }
  framecalc::model::TPretRec& Bar() { return run.Bars().Bar(1); }

  static void Reset() {
    framecalc::sections::ResetSectionTable();
    framecalc::sections::ResetMaterialState();
    framecalc::kernel::ResetParametry2D();
    framecalc::analysis::ResetAnalysisState();
  }

  // First: the sections and options start as in a fresh process.
  bool reset_ = (Reset(), true);
  bool solved = false;
  framecalc::sections::TDrewno81Mat* timber = nullptr;
  int section = 0;
  TDaneDrewna dane;
  TWynikiDrewna wyniki;
  TimberRun run;
  TimberDesignContext context{dane, run, wyniki, SteelEngine()};
};

}  // namespace timbdesold::testing
