/*
 * Brings the process-wide model, equation numbering, solver state, Parametry2D and section table
 * to an empty state around each test, then offers helpers to fill them. A test adds nodes first,
 * then the bars, supports and loads that refer to them by number, and either calls Prepare or
 * hands the model to a full run. Since this state is global, a test sees only what it built after
 * SetUp. Message boxes go to a recorder instead of the screen, and ResultBits and ExpectRel read
 * and compare what a run left in the model.
 */
#pragma once
// A frame built node by node for the solver tests, with the analysis texts
// and a message-box recorder.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/resources.h"

namespace framecalc::analysis::testing_support {


using model::testing::FrameBar;
using model::testing::FrameNode;
using model::testing::FrameSupport;

// The analysis texts the solver shows, as the program's table holds them.
inline void ExpectSolverTexts() {
  const std::pair<int, const char*> texts[] = {
      {1, "Za mało dostępnej pamięci."},
      {134, "Zła geometria przekroju nr: "},
      {256, "OBLICZENIA"},
      {257, "Za dużo prętów o zmiennym przekroju."},
      {258, "Przekroczona szerokość półpasma macierzy. "},
      {259, "Imperfekcje nie zdefiniowane."},
      {260, "Brak przekroju pręta nr: "},
      {261, "Niedopuszczalny układ przekrojów pręta nr: "},
      {263, "Zła numeracja węzłów. "},
      {265, "Utrata stateczności pręta nr: "},
      {266, "Brak równowagi układu. "},
      {267, "Brak rozwiązania ze względu na cięgna. "},
      {268, "Złe podparcie lub za mała sztywność układu. "},
      {269, "Utrata stateczności układu. "},
      {274, "Węzeł: "},
      {275, "Pręt: "},
      {276, "Przerwać obliczenia ?"},
      {277, "Przerwać iteracje ?"},
  };
  kernel::testing::ExpectProgramTexts(texts);
}

// One call of the message-box presenter; shown_ keeps them in the order they came.
struct ShownBox {
  std::string Caption;
  std::string Text;
  unsigned Flags = 0;
};

class SolverFrame : public ::testing::Test {
 protected:
  // Runs once per suite, before the first test, because the tests compare message texts literally.
  static void SetUpTestSuite() { ExpectSolverTexts(); }
  void SetUp() override {
    Reset();
    // The presenter captures this, so it must not outlive the fixture; TearDown puts the old one
    // back. Yes/No boxes get answer_, others get OK.
    old_ = kernel::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned f) {
      shown_.push_back({caption, text, f});
      if ((f & kernel::kMbButtonMask) == kernel::kMbYesNo) return answer_;
      return kernel::kIdOk;
    });
    Defaults();
  }
  // A fresh model for the next case of a table, the presenter kept.
  void Restart() {
    // answer_ is not reset here: a case that changed it passes its answer on to the next one.
    Reset();
    shown_.clear();
    Defaults();
  }
  // First-order run with one variable load group, A, that is both used and active. Load gives its
  // records the same letter, so they count without further settings.
  static void Defaults() {
    model::TModelTables& m = model::Model();
    m.GroupCount = 1;
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = model::kGroupVariable;
    m.ActiveGroups = model::GroupLetterBit('A');
    m.UsedGroups = m.ActiveGroups;
    m.DesignLoads = 0;
    m.SecondOrder = 0;
    m.Imperfections = 0;
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(old_);
    Reset();
  }
  static void Reset() {
    model::ResetModel();
    ResetEquationNumbering();
    ResetSolverState();
    kernel::ResetParametry2D();
    sections::ResetSectionTable();
  }

  // Returns the node's number, counted from 1, which Bar and Support take.
  static int Node(double x, double y) { return FrameNode(x, y); }
  static int Bar(int a, int b, std::int32_t type = model::kReleaseRigidRigid, double ei = 2.1e4, double ea = 4.2e6) {
    return FrameBar(a, b, type, ei, ea);
  }
  static model::TPodporaRec& Support(int node, std::uint8_t kind, double angle = 0) {
    return FrameSupport(node, kind, angle);
  }
  // Distributed kinds 1 to 3 given with p2 = 0 are uniform (p2 = p1).
  static model::TObcPretaRec& Load(int bar, std::uint8_t kind, double a, double b, double p1, double p2 = 0,
                                   double angle = 0) {
    // A load that falls to zero at its end cannot be passed as p2 = 0: p1 = 4, p2 = 0 is stored as
    // 4 and 4. Set P2 on the returned record instead.
    if (kind >= model::kLoadDistributed && kind <= model::kLoadDistributedY && p2 == 0) p2 = p1;
    model::TObcPretaRec load;
    load.Kind = kind;
    load.Ao = a;
    load.Bo = b;
    load.P1 = p1;
    load.P2 = p2;
    load.Angle = angle;
    load.Group = 'A';
    // Hands back the stored record, not the local one, so a test can still change its group or
    // values.
    return model::Model().Bar(bar).Loads.push_back(load);
  }
  // A section for the loads that read one (temperature).
  static sections::TPrzekroj& ThermalSection() {
    auto s = std::make_unique<sections::TPrzekroj>();
    s->MaxY = 100;
    s->MinY = -100;
    s->Yc = 0;
    s->AlfaT = 1.2e-5;
    s->AlfaTBending = 1.2e-5;
    s->AlfaTCurvature = 0;
    s->AlfaTOffset = 0;
    // Taken before the move, which leaves s empty; the table owns the section from then on.
    sections::TPrzekroj* raw = s.get();
    EXPECT_GT(sections::SectionTable().Append(std::move(s)), 0);
    return *raw;
  }

  // Numbers and assembles the frame as the driver does, without the section
  // check and stiffness preparation (bars carry EI and EA already).
  void Prepare() {
    // The order matters: joints are updated and varying bars subdivided before the nodes are
    // numbered, and the assembly relies on that numbering. A failed ASSERT_TRUE leaves only
    // Prepare, not the test that called it.
    model::UpdateNodeJoints();
    ASSERT_TRUE(SubdivideVaryingBars());
    ASSERT_TRUE(NumberNodes());
    TSolverState& s = SolverState();
    AssembleStiffness(s.MacierzRobocza, s.MacierzUkladu);
    // Both matrices start out with the same assembled stiffness.
    s.MacierzUkladu.CopyFrom(s.MacierzRobocza);
    // Start values beyond any real coordinate, so the first node replaces all four. The frame
    // needs at least one node for the size to make sense.
    double maxX = -1e300, minX = 1e300, maxY = -1e300, minY = 1e300;
    for (int n = 1; n <= model::Model().NodeCount; ++n) {
      maxX = std::max(maxX, model::Model().Node(n).X);
      minX = std::min(minX, model::Model().Node(n).X);
      maxY = std::max(maxY, model::Model().Node(n).Y);
      minY = std::min(minY, model::Model().Node(n).Y);
    }
    // The larger extent: a frame 6 wide and 4 high gives 6.
    s.WymiarUkladu = std::max(maxX - minX, maxY - minY);
  }

  std::vector<ShownBox> shown_;
  // No by default, so a question whether to stop lets the run go on.
  int answer_ = kernel::kIdNo;

 private:
  kernel::MessageBoxPresenter old_;
};

// The group set of the letters.
inline std::uint32_t LetterSet(const std::string& letters) {
  // "AC" gives the bits of A and C; a repeated letter changes nothing and an empty string gives 0.
  std::uint32_t set = 0;
  for (char c : letters) set |= model::GroupLetterBit(c);
  return set;
}

// What a run leaves for the windows and the design programs, as bits.
inline std::vector<std::uint64_t> ResultBits() {
  // Bit patterns rather than doubles, so that equal means identical: 0.0 and -0.0 differ, and a
  // NaN equals itself.
  std::vector<std::uint64_t> bits;
  auto add = [&](double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); };
  const model::TModelTables& m = model::Model();
  // Goes by the record counts, not NodeCount, so records beyond the counted nodes are compared
  // too.
  for (int n = 1; n <= m.NodeRecordCount; ++n) {
    const model::TWezelRec& w = m.Node(n);
    for (double v : {w.Ux, w.Uy, w.Phi, w.ReactX, w.ReactY, w.ReactM}) add(v);
  }
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    // The number of segments is not stored, but a differing number changes the length of the list
    // and so fails the comparison.
    for (const model::TPrzedzialRec& s : bar.Segments) {
      add(s.XFrom);
      add(s.XTo);
      for (double v : s.C) add(v);
      for (double v : s.A) add(v);
    }
    for (double v : bar.W1) add(v);
    for (double v : bar.U1) add(v);
    for (double v : bar.FrameW) add(v);
    for (double v : bar.FrameU) add(v);
  }
  return bits;
}

// The tolerance scales with want, so want = 0 demands an exact zero.
inline void ExpectRel(double got, double want, double rel = 1e-9) {
  EXPECT_NEAR(got, want, rel * std::abs(want)) << "want " << want;
}

}  // namespace framecalc::analysis::testing_support
