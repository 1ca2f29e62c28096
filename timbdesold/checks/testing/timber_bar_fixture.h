#pragma once
// A timber bar for the check tests: a small framecalc task (a beam on two
// supports under a uniform load in group A) solved by the analysis, its
// results as both the current and the characteristic bar set, the working
// section, a design record and a design context over them.
#include <cmath>
#include <memory>

#include "framecalc/analysis/analysis_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/check_engine.h"
#include "timbdesold/checks/working_section.h"
#include "timbdesold/data/testing/timber_fixtures.h"

namespace timbdesold::testing {

// Stands in for the steel engine's services: the moment extremes over the
// 17 points of the bar, and no fibre stresses.
class SampledMomentExtremes : public SteelEngineServices {
 public:
  SteelMomentExtremes MemberMomentExtremes(double angle, double ma, double mb, double q,
                                           double factor) const override {
    namespace fm = framecalc::model;
    const double length = fm::Model().Bar(1).Length;
    const double phi = -angle * std::acos(-1.0) / 180;
    SteelMomentExtremes e;
    bool first = true;
    const auto take = [&first](double v, double& extreme, int& sign) {
      const int s = framecalc::kernel::FloatSign(v);
      if (first) sign = s;
      if (std::fabs(v) > std::fabs(extreme)) extreme = v;
      if (sign == 0 && first) sign = s;
      if (s != 0 && sign != 0 && s != sign) sign = 0;
    };
    for (int i = 0; i <= 16; ++i) {
      const double x = i * length / 16;
      const double m = fm::BarValueAt(fm::BarMomentAt, 1, 1, x);
      const double mo = factor * (ma - q * x * x / 2 + x * ((mb - ma) + q * length * length / 2) / length);
      take(-std::cos(phi) * m - std::sin(phi) * mo, e.MxMax, e.MxSign);
      take(-std::sin(phi) * m + std::cos(phi) * mo, e.MyMax, e.MySign);
      first = false;
    }
    return e;
  }
  void BiaxialExtremeStresses(const framecalc::sections::TPrzekroj&, double, double, double, double& sigma1,
                              double& sigma2) const override {
    sigma1 = sigma2 = 0;
  }
};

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
    fm::TModelTables& m = fm::Model();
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
    MakeWorkingSection(section);
    PrepareMemberResults(Working(), dane, wyniki);
  }
  const framecalc::sections::TPrzekroj& Working() const { return *framecalc::sections::SectionTable().Scratch(); }
  double Length() const { return framecalc::model::Model().Bar(1).Length; }

  static void Reset() {
    framecalc::model::ResetModel();
    framecalc::sections::ResetSectionTable();
    framecalc::sections::ResetMaterialState();
    framecalc::kernel::ResetParametry2D();
    framecalc::analysis::ResetAnalysisState();
    ResetCheckState();
  }

  // First: the context below holds the model that the reset makes.
  bool reset_ = (Reset(), true);
  bool solved = false;
  framecalc::sections::TDrewno81Mat* timber = nullptr;
  int section = 0;
  TDaneDrewna dane;
  TWynikiDrewna wyniki;
  SampledMomentExtremes steel;
  TimberDesignContext context{dane, framecalc::model::Model(), wyniki, steel};
};

}  // namespace timbdesold::testing
