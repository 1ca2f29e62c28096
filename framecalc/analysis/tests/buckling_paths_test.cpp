// The buckling tables of the fast paths against the plain solution of every
// unit load, on the benchmark's frames: μ as rounded, the restraints within
// 1e-9. The stability method's fast paths: the analysed model's
// second-order terms once per run, with the frame factorised once per run
// (the default) or once per bar; the code method's: the frame factorised
// once per run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/analysis/analysis_state.h"
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_factor.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/testing/benchmark_frames.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace framecalc::analysis {
namespace {

struct BucklingFrameCase {
  const char* what;
  int bays;
  int storeys;
  int bracedBay;
  int lastBar;  // the records compared are 1..lastBar (0: all)
};

class BucklingPathTables : public testing_support::SolverFrame {
 protected:
  void TearDown() override {
    ResetAnalysisState();
    SolverFrame::TearDown();
  }

  std::vector<TBucklingRec> Table(bool precompute, int last, bool commonFactor = true) {
    DlugosciWyboczeniowe().reset();
    const TBucklingOptions options{.PrecomputeTerms = precompute, .CommonFactor = commonFactor};
    EXPECT_TRUE(CalcBucklingLengths(model::Model(), 1, last, nullptr, options, use_))
        << (shown_.empty() ? "" : shown_[0].Text);
    return Records(DlugosciWyboczeniowe(), last);
  }
  std::vector<TBucklingRec> CodeTable(bool commonFactor, int last) {
    DlugosciWyboczeniowePN().reset();
    EXPECT_TRUE(CalcBucklingLengthsPN(model::Model(), 1, last, nullptr, {.CommonFactor = commonFactor}, use_))
        << (shown_.empty() ? "" : shown_[0].Text);
    return Records(DlugosciWyboczeniowePN(), last);
  }
  static std::vector<TBucklingRec> Records(const std::unique_ptr<TBucklingTable>& table, int last) {
    std::vector<TBucklingRec> out;
    if (!table) return out;
    for (int n = 1; n <= last; ++n) out.push_back(BucklingRecord(*table, n));
    return out;
  }
  // How the last run of the test used the common factor, as it reports it.
  TBucklingFactorUse use_;
};

class BucklingPaths : public BucklingPathTables, public ::testing::WithParamInterface<BucklingFrameCase> {
 protected:
  int LastBar() const { return GetParam().lastBar > 0 ? GetParam().lastBar : model::Model().BarCount; }
};

using BucklingFactorRefusal = BucklingPathTables;
using BucklingKeptCodeRecords = BucklingPathTables;
using BucklingRunReport = BucklingPathTables;

void ExpectRelative(double got, double want, const std::string& where) {
  EXPECT_NEAR(got, want, 1e-9 * std::abs(want)) << where;
}

void ExpectSameTable(const std::vector<TBucklingRec>& fast, const std::vector<TBucklingRec>& plain, const char* what) {
  ASSERT_EQ(fast.size(), plain.size());
  ASSERT_FALSE(fast.empty());
  int valid = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const std::string at = std::string(what) + ", bar " + std::to_string(i + 1);
    EXPECT_EQ(fast[i].valid, plain[i].valid) << at;
    EXPECT_EQ(fast[i].mu, plain[i].mu) << at;
    ExpectRelative(fast[i].ma, plain[i].ma, at);
    ExpectRelative(fast[i].mb, plain[i].mb, at);
    ExpectRelative(fast[i].kv, plain[i].kv, at);
    // A held end moves by round-off: the ends against the larger one.
    const double w = std::max(std::abs(plain[i].wA), std::abs(plain[i].wB));
    EXPECT_NEAR(fast[i].wA, plain[i].wA, 1e-9 * w) << at;
    EXPECT_NEAR(fast[i].wB, plain[i].wB, 1e-9 * w) << at;
    valid += plain[i].valid;
  }
  EXPECT_GT(valid, 0) << what;
}

TEST_P(BucklingPaths, PrecomputedTermsGiveTheSameTable) {
  const BucklingFrameCase& c = GetParam();
  bench_frames::BuildSolverFrame(c.bays, c.storeys, c.bracedBay, false);
  const int last = LastBar();
  const std::vector<TBucklingRec> fast = Table(true, last);
  // Every unit load of these frames is solved on the common factor.
  EXPECT_TRUE(use_.Built);
  EXPECT_GT(use_.Solved, 0);
  EXPECT_EQ(use_.Refused, 0);
  const std::vector<TBucklingRec> each = Table(false, last);
  EXPECT_FALSE(use_.Built);
  ExpectSameTable(fast, each, c.what);
}

TEST_P(BucklingPaths, AFactorForEachBarGivesTheSameTable) {
  const BucklingFrameCase& c = GetParam();
  bench_frames::BuildSolverFrame(c.bays, c.storeys, c.bracedBay, false);
  const int last = LastBar();
  const std::vector<TBucklingRec> eachBar = Table(true, last, false);
  EXPECT_FALSE(use_.Built);
  ExpectSameTable(eachBar, Table(false, last), c.what);
}

TEST_P(BucklingPaths, CodeFormulasOnTheCommonFactorGiveTheSameTable) {
  const BucklingFrameCase& c = GetParam();
  bench_frames::BuildSolverFrame(c.bays, c.storeys, c.bracedBay, false);
  // Every bar: the plain code path is quick enough.
  const int last = model::Model().BarCount;
  const std::vector<TBucklingRec> fast = CodeTable(true, last);
  EXPECT_TRUE(use_.Built);
  EXPECT_GT(use_.Solved, 0);
  EXPECT_EQ(use_.Refused, 0);
  const std::vector<TBucklingRec> plain = CodeTable(false, last);
  EXPECT_FALSE(use_.Built);
  ExpectSameTable(fast, plain, c.what);
}

// A run reports how it used the factor itself: one that finds every record
// valid solves nothing and says so, whatever a run before it did.
TEST_F(BucklingRunReport, IsTheRunsOwn) {
  struct TMethod {
    const char* what;
    std::unique_ptr<TBucklingTable>& (*table)();
    bool (*calc)(model::TModelTables&, int, int, TBucklingFactor*, const TBucklingOptions&, TBucklingFactorUse&);
  };
  const TMethod methods[] = {{"the code formulas", DlugosciWyboczeniowePN, CalcBucklingLengthsPN},
                             {"the stability method", DlugosciWyboczeniowe, CalcBucklingLengths}};
  bench_frames::BuildSolverFrame(1, 1, 0, false);
  model::TModelTables& m = model::Model();
  for (const TMethod& method : methods) {
    method.table().reset();
    TBucklingFactorUse solved;
    ASSERT_TRUE(method.calc(m, 1, m.BarCount, nullptr, {}, solved)) << method.what;
    EXPECT_TRUE(solved.Built) << method.what;
    EXPECT_GT(solved.Solved, 0) << method.what;
    TBucklingFactorUse again = solved;
    ASSERT_TRUE(method.calc(m, 1, m.BarCount, nullptr, {}, again)) << method.what;
    EXPECT_FALSE(again.Built) << method.what;
    EXPECT_EQ(again.Solved, 0) << method.what;
  }
}

// A beam cantilevered from a portal's corner: with its bending taken out,
// nothing else holds its free end, and the few coordinates would keep only
// round-off of the difference. Its unit loads go to the plain solution, and
// the tables stay equal.
TEST_F(BucklingFactorRefusal, ACantileverIsSolvedThePlainWay) {
  bench_frames::BuildSolverFrame(1, 1, 0, false);
  const int corner = 4;  // the portal's top right
  ASSERT_EQ(model::Model().Node(corner).Y, 3.5);
  model::testing::FrameBar(corner, model::testing::FrameNode(9, 3.5), model::kReleaseRigidRigid);
  model::UpdateNodeJoints();
  const int last = model::Model().BarCount;

  const std::vector<TBucklingRec> fast = Table(true, last);
  EXPECT_TRUE(use_.Built);
  EXPECT_GT(use_.Solved, 0);
  EXPECT_GT(use_.Refused, 0);
  const std::vector<TBucklingRec> plain = Table(false, last);
  ExpectSameTable(fast, plain, "the stability method");

  const std::vector<TBucklingRec> fastCode = CodeTable(true, last);
  EXPECT_GT(use_.Refused, 0);
  ExpectSameTable(fastCode, CodeTable(false, last), "the code formulas");
}

// Asked for one bar after another with a kept factor, the code formulas
// keep the records the factor solved alone; a bar it refuses is worked out
// by a run of its own at every request, as with a factor of the run's own.
TEST_F(BucklingFactorRefusal, KeptRecordsLeaveTheBarsTheFactorRefusesToARun) {
  bench_frames::BuildSolverFrame(1, 1, 0, false);
  model::testing::FrameBar(4, model::testing::FrameNode(9, 3.5), model::kReleaseRigidRigid);
  model::UpdateNodeJoints();
  TBucklingFactor kept;
  std::unique_ptr<TBucklingTable>& table = DlugosciWyboczeniowePN();
  auto record = [&](int bar, TBucklingFactor* factor) {
    table.reset();
    EXPECT_TRUE(CalcBucklingLengthsPN(model::Model(), bar, bar, factor, {}, use_)) << "bar " << bar;
    return std::pair{PackBucklingRec(BucklingRecord(*table, bar)), use_};
  };
  int refused = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int bar = 1; bar <= model::Model().BarCount; ++bar) {
      const auto [withKept, use] = record(bar, &kept);
      const auto [own, ownUse] = record(bar, nullptr);
      EXPECT_EQ(withKept, own) << "bar " << bar;
      if (pass > 0 || bar > 1) {
        EXPECT_EQ(use.RecordsKept, ownUse.Refused == 0) << "bar " << bar;
      }
      refused += ownUse.Refused > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(refused, 0);
}

// A design program asks for one bar's record after another, each a run of
// its own; the factor kept from run to run must give the records a factor
// of the run's own gives, to the bit, and be worked out again once the
// frame changes.
class BucklingKeptFactor : public BucklingPathTables, public ::testing::WithParamInterface<bool> {
 protected:
  // The record of one bar from a run for that bar alone (method by the
  // parameter: the code formulas or the stability method).
  TBucklingRec Record(int bar, TBucklingFactor* kept) {
    const bool code = GetParam();
    std::unique_ptr<TBucklingTable>& table = code ? DlugosciWyboczeniowePN() : DlugosciWyboczeniowe();
    table.reset();
    const bool ok = code ? CalcBucklingLengthsPN(model::Model(), bar, bar, kept, {}, use_)
                         : CalcBucklingLengths(model::Model(), bar, bar, kept, {}, use_);
    EXPECT_TRUE(ok) << "bar " << bar << (shown_.empty() ? "" : ": " + shown_[0].Text);
    return table ? BucklingRecord(*table, bar) : TBucklingRec{};
  }
  // Bar `bar` with `kept`, then with a factor of its own: the same bytes.
  // Whether the kept factor was taken again; `valid` counts valid records.
  bool ExpectKeptRecord(int bar, TBucklingFactor& kept, const std::string& what, int* valid = nullptr) {
    const TBucklingRec withKept = Record(bar, &kept);
    const TBucklingFactorUse use = use_;
    keptUse_ = use;
    EXPECT_TRUE(use.Built) << what << ", bar " << bar;
    EXPECT_EQ(PackBucklingRec(withKept), PackBucklingRec(Record(bar, nullptr))) << what << ", bar " << bar;
    ownUse_ = use_;
    EXPECT_FALSE(ownUse_.Reused) << what << ", bar " << bar;
    EXPECT_FALSE(ownUse_.RecordsKept) << what << ", bar " << bar;
    if (valid != nullptr) *valid += withKept.valid;
    return use.Reused;
  }
  // How the last ExpectKeptRecord's runs with the kept factor and with a
  // factor of their own went.
  TBucklingFactorUse keptUse_;
  TBucklingFactorUse ownUse_;
};

TEST_P(BucklingKeptFactor, GivesEveryBarsRecordBitForBit) {
  // Columns, beams and crossed cables (which get no record).
  bench_frames::BuildSolverFrame(2, 2, 1, false);
  TBucklingFactor kept;
  int valid = 0;
  for (int bar = 1; bar <= model::Model().BarCount; ++bar) {
    EXPECT_EQ(ExpectKeptRecord(bar, kept, "the braced portal", &valid), bar > 1) << "bar " << bar;
    // The code formulas' first run keeps every bar's record for the next.
    EXPECT_EQ(keptUse_.RecordsKept, GetParam() && bar > 1) << "bar " << bar;
  }
  EXPECT_GT(valid, 0);
}

// Changes of the frame that the kept factor and the kept records must see.
void GiveTheFirstColumnALargerSection(model::TModelTables& m) {
  const int larger = sections::testing::AddSteelPlateSection(400, 200);
  m.Bar(1).SectionA = m.Bar(1).SectionB = larger;
}

// The same section number with a deeper plate: what the section check
// works out of it (its bending and area) changes, not the task's records.
void DeepenTheFirstColumnsSectionInPlace(model::TModelTables& m) {
  sections::TPrzekroj& section = sections::SectionTable().At(m.Bar(1).SectionA);
  std::unique_ptr<sections::TProfil> plate =
      sections::ProfileWithDimensions('B', sections::kUserDefined, {.h = 400, .s = 200});
  ASSERT_TRUE(plate->CheckDimensions());
  plate->CalcProperties();
  plate->FMaterial = section.Material;
  section.Profiles.clear();
  section.Profiles.push_back(std::move(plate));
  ASSERT_TRUE(section.CalcProperties(true));
}

// Its rows are those of the cable pulling: only the cables differ.
void MakeTheFirstCableAHingedBar(model::TModelTables& m) {
  for (int i = 1; i <= m.BarCount; ++i) {
    if (m.Bar(i).Release != model::kReleaseCable) continue;
    m.Bar(i).Release = model::kReleaseHingeHinge;
    break;
  }
}

TEST_P(BucklingKeptFactor, IsWorkedOutAgainWhenTheFrameChanges) {
  struct TChange {
    const char* what;
    std::function<void(model::TModelTables&)> apply;
  };
  const TChange changes[] = {
      {"a base pinned", [](model::TModelTables& m) { m.Node(1).Support->Kind = model::kSupportPin; }},
      {"a column of a larger section", GiveTheFirstColumnALargerSection},
      {"a cable made a hinged bar", MakeTheFirstCableAHingedBar},
  };
  for (const TChange& change : changes) {
    bench_frames::BuildSolverFrame(2, 2, 1, false);
    TBucklingFactor kept;
    EXPECT_FALSE(ExpectKeptRecord(2, kept, change.what));
    EXPECT_TRUE(ExpectKeptRecord(3, kept, change.what));
    model::TModelTables& m = model::Model();
    change.apply(m);
    model::UpdateNodeJoints();
    m.ResultsValid = 0;
    model::NoteInputChange(m);
    EXPECT_FALSE(ExpectKeptRecord(2, kept, change.what)) << change.what;
    EXPECT_TRUE(ExpectKeptRecord(3, kept, change.what)) << change.what;
  }
}

// The run that keeps the other bars' records gives the table the bar asked
// for alone, and counts that bar's unit loads alone.
TEST_P(BucklingKeptFactor, KeepingTheOtherBarsLeavesTheTableAsTheBarAskedForLeavesIt) {
  bench_frames::BuildSolverFrame(2, 2, 1, false);
  TBucklingFactor kept;
  const TBucklingRec asked = Record(2, &kept);
  const TBucklingFactorUse use = use_;
  const std::unique_ptr<TBucklingTable>& table = GetParam() ? DlugosciWyboczeniowePN() : DlugosciWyboczeniowe();
  ASSERT_TRUE(table);
  for (int n = 1; n <= model::kMaxBars; ++n) {
    if (n == 2) continue;
    EXPECT_EQ(PackBucklingRec(BucklingRecord(*table, n)), PackBucklingRec(TBucklingRec{})) << "bar " << n;
  }
  EXPECT_EQ(PackBucklingRec(asked), PackBucklingRec(Record(2, nullptr)));
  EXPECT_GT(use.Solved, 0);
  EXPECT_EQ(use.Solved, use_.Solved);
  EXPECT_EQ(use.Refused, use_.Refused);
}

// Between two requests the task may change without anything telling the
// run: whatever of it the run reads has the records worked out again (and
// the factor, where the rows changed); what it does not read leaves them.
TEST_P(BucklingKeptFactor, KeptRecordsServeOnlyWhileTheTaskReadsTheSame) {
  const bool code = GetParam();
  struct TChange {
    const char* what;
    bool readByTheRun;
    std::function<void(model::TModelTables&)> apply;
  };
  const TChange changes[] = {
      {"a group renamed", false, [](model::TModelTables& m) { m.Group(1).Name = "Wiatr"; }},
      {"a base pinned", true, [](model::TModelTables& m) { m.Node(1).Support->Kind = model::kSupportPin; }},
      {"a supported node added", true,
       [](model::TModelTables&) {
         model::testing::FrameSupport(model::testing::FrameNode(30, 0), model::kSupportFixed);
       }},
      {"a column of a larger section", true, GiveTheFirstColumnALargerSection},
      {"a column's section given a deeper plate in place", true, DeepenTheFirstColumnsSectionInPlace},
      {"the sections' steel made less stiff", true,
       [](model::TModelTables& m) { sections::SectionTable().At(m.Bar(1).SectionA).Material->FE = 200000; }},
      {"a section renamed", false,
       [](model::TModelTables& m) { sections::SectionTable().At(m.Bar(1).SectionA).Name = "Słup"; }},
      // The rows stay as they were: only the records' formulas change.
      {"the sections' steel taken for concrete", true,
       [](model::TModelTables& m) {
         sections::SectionTable().At(m.Bar(1).SectionA).Material->FRodzaj = sections::kRodzajBeton;
       }},
      {"a column's bending reduced", true, [](model::TModelTables& m) { m.Bar(1).EJReduction = 0.5; }},
      {"a node moved", true, [](model::TModelTables& m) { m.Node(m.NodeCount).X += 0.25; }},
      {"a column's sway imperfection", true, [](model::TModelTables& m) { m.Bar(1).SwayImperfection = 0.01; }},
      {"bar shortening ignored", true,
       [](model::TModelTables&) { kernel::Parametry2D().PominSkroceniaPretow.SetChecked(true); }},
      {"a cable made a hinged bar", true, MakeTheFirstCableAHingedBar},
  };
  for (const TChange& change : changes) {
    bench_frames::BuildSolverFrame(2, 2, 1, false);
    TBucklingFactor kept;
    ExpectKeptRecord(2, kept, change.what);
    EXPECT_FALSE(keptUse_.RecordsKept) << change.what;
    ExpectKeptRecord(3, kept, change.what);
    EXPECT_EQ(keptUse_.RecordsKept, code) << change.what;
    model::TModelTables& m = model::Model();
    change.apply(m);
    model::UpdateNodeJoints();
    // The stability method's static results (the code formulas read none).
    m.ResultsValid = 0;
    ExpectKeptRecord(3, kept, change.what);
    EXPECT_EQ(keptUse_.RecordsKept, code && !change.readByTheRun) << change.what;
    // A bar the factor refuses is not kept.
    ExpectKeptRecord(4, kept, change.what);
    EXPECT_EQ(keptUse_.RecordsKept, code && ownUse_.Refused == 0) << change.what;
  }
}

// A record that a run left invalid keeps what it wrote, and the next run
// starts from that (a concrete bar keeps its shape): it is worked out from
// what it holds, not taken from a record kept from another start.
TEST_P(BucklingKeptFactor, ARecordTheTableHoldsIsWorkedOutFromWhatItHolds) {
  bench_frames::BuildSolverFrame(2, 2, 1, false);
  model::TModelTables& m = model::Model();
  sections::SectionTable().At(m.Bar(1).SectionA).Material->FRodzaj = sections::kRodzajBeton;
  TBucklingFactor kept;
  static_cast<void>(Record(2, &kept));
  const bool code = GetParam();
  std::unique_ptr<TBucklingTable>& table = code ? DlugosciWyboczeniowePN() : DlugosciWyboczeniowe();
  auto from = [&](const TBucklingRec& start, TBucklingFactor* factor) {
    table.reset();
    BucklingRecord(EnsureBucklingTable(table), 3) = start;
    EXPECT_TRUE(code ? CalcBucklingLengthsPN(m, 3, 3, factor, {}, use_)
                     : CalcBucklingLengths(m, 3, 3, factor, {}, use_));
    return PackBucklingRec(BucklingRecord(*table, 3));
  };
  TBucklingRec start;
  start.shape[0] = 0.25;
  start.mu = 7;
  const TBucklingRecBytes own = from(start, nullptr);
  if (code) {
    EXPECT_EQ(UnpackBucklingRec(own).shape[0], 0.25);
  }
  EXPECT_EQ(from(start, &kept), own);
  EXPECT_FALSE(use_.RecordsKept);
  // From there on the record of that start is kept too.
  EXPECT_EQ(from(start, &kept), own);
  EXPECT_EQ(use_.RecordsKept, code);
  EXPECT_EQ(from(TBucklingRec{}, &kept), from(TBucklingRec{}, nullptr));
}

// A section that the check finds bad fails a request of the code formulas
// whose records are kept as a run fails it: its message once, the table
// freed, nothing kept for the next request.
TEST_F(BucklingKeptCodeRecords, ASectionFoundBadFailsTheRequestAsARunFailsIt) {
  std::unique_ptr<TBucklingTable>& table = DlugosciWyboczeniowePN();
  auto request = [&](int bar, TBucklingFactor* factor) {
    table.reset();
    shown_.clear();
    return CalcBucklingLengthsPN(model::Model(), bar, bar, factor, {}, use_);
  };
  bench_frames::BuildSolverFrame(2, 2, 1, false);
  TBucklingFactor kept;
  ASSERT_TRUE(request(2, &kept));
  const int section = model::Model().Bar(1).SectionA;
  std::unique_ptr<sections::TPrzekroj> good =
      sections::SectionTable().Replace(section, std::make_unique<sections::TPrzekroj>());
  for (TBucklingFactor* factor : {&kept, static_cast<TBucklingFactor*>(nullptr)}) {
    EXPECT_FALSE(request(3, factor));
    EXPECT_FALSE(table);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].Text, "Zła geometria przekroju nr: " + std::to_string(section));
  }
  static_cast<void>(sections::SectionTable().Replace(section, std::move(good)));
  EXPECT_TRUE(request(3, &kept));
  EXPECT_FALSE(use_.RecordsKept);
  EXPECT_TRUE(request(4, &kept));
  EXPECT_TRUE(use_.RecordsKept);
}

// A bar of varying section reads more of its sections than the records'
// key holds: such a frame is prepared for every request, its records as a
// run of their own gives them.
TEST_F(BucklingKeptCodeRecords, AFrameWithABarOfVaryingSectionIsPreparedForEveryRequest) {
  bench_frames::BuildSolverFrame(2, 2, 1, false);
  model::TModelTables& m = model::Model();
  m.Bar(1).SectionB = sections::testing::AddSteelPlateSection(400, 150);
  std::unique_ptr<TBucklingTable>& table = DlugosciWyboczeniowePN();
  TBucklingFactor kept;
  for (int bar = 1; bar <= 4; ++bar) {
    table.reset();
    ASSERT_TRUE(CalcBucklingLengthsPN(m, bar, bar, &kept, {}, use_)) << "bar " << bar;
    EXPECT_FALSE(use_.RecordsKept) << "bar " << bar;
    const TBucklingRecBytes withKept = PackBucklingRec(BucklingRecord(*table, bar));
    table.reset();
    ASSERT_TRUE(CalcBucklingLengthsPN(m, bar, bar, nullptr, {}, use_)) << "bar " << bar;
    EXPECT_EQ(withKept, PackBucklingRec(BucklingRecord(*table, bar))) << "bar " << bar;
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, BucklingKeptFactor, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CodeFormulas" : "StabilityMethod";
                         });

INSTANTIATE_TEST_SUITE_P(Frames, BucklingPaths,
                         ::testing::Values(BucklingFrameCase{"a braced portal of 2 storeys", 2, 2, 1, 0},
                                           // Its two lowest storeys: columns, beams and cables.
                                           BucklingFrameCase{"the largest frame", 5, 12, 3, 26}));

}  // namespace
}  // namespace framecalc::analysis
