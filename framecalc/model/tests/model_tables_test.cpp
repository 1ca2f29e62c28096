/*
 * Exercises the global model tables: adding and deleting bars and nodes within fixed limits, the
 * joint and support flags, the freeing of results and design blobs, the saved copy and the swap
 * with it, and the handle for load lists. Bars and nodes are numbered from 1 and refer to each
 * other by number, so a deletion has to move the later records down with their data and, for
 * nodes, renumber the bar ends. The saved copy shares loads and supports with the live tables but
 * not results, while CopyModelTables gives the new tables their own. Refusal messages are caught
 * by the fixture.
 */
#include "framecalc/model/model_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/model/testing/process_state.h"
#include "platform/core/resources.h"

namespace framecalc::model {
namespace {

class ModelTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The refusal texts, where the program's table does not have them yet.
    const std::pair<int, const char*> texts[] = {{160, "Za dużo prętów."}, {161, "Za dużo węzłów"}};
    kernel::testing::ExpectProgramTexts(texts);
  }
  void SetUp() override {
    // Message boxes are collected instead of shown, and the answer is OK. The lambda holds this,
    // so the former presenter has to come back in TearDown before the fixture is gone.
    old_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      shown_.push_back(text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(old_);
  }

  static TPretRec MakeBar(int a, int b, int release = kReleaseRigidRigid) {
    TPretRec bar;
    bar.NodeA = a;
    bar.NodeB = b;
    bar.Release = release;
    // Any valid section will do, and the length is left alone: these tests look at numbering and
    // ownership, not at geometry.
    bar.SectionA = bar.SectionB = 1;
    return bar;
  }
  // Nodes 1..n on a line, bars between the listed node pairs.
  static void Build(int nodes, const std::vector<TPretRec>& bars) {
    // Checking the returned number also catches tables that were not empty at the start. A failed
    // ASSERT leaves Build only; the calling test goes on.
    for (int n = 1; n <= nodes; ++n) ASSERT_EQ(AddNode(TWezelRec{.X = static_cast<double>(n)}), n);
    for (const TPretRec& bar : bars) ASSERT_NE(AddBar(bar), 0);
  }
  // The tag makes the blobs of different bars and nodes unequal, so a test can tell whose blob
  // ended up where.
  static TDesignBlob Blob(std::uint8_t tag) { return {4, 0, tag, tag}; }

  // The texts shown since the last clear, in order.
  std::vector<std::string> shown_;
  kernel::MessageBoxPresenter old_;
};

TEST_F(ModelTables, StartsEmptyWithTheDefaults) {
  const TModelTables& m = Model();
  EXPECT_EQ(m.BarCount, 0);
  EXPECT_EQ(m.NodeCount, 0);
  EXPECT_EQ(m.GroupCount, 0);
  EXPECT_FALSE(m.BarTableCopy);
  EXPECT_FALSE(m.NodeTableCopy);
  EXPECT_EQ(m.SecondOrder, 0);
  EXPECT_EQ(m.Imperfections, 1);
  EXPECT_EQ(m.DesignLoads, 1);
  EXPECT_EQ(m.LongTermPart, 0);
  EXPECT_EQ(m.SelfWeightFactor, 1.1);
  // Records above the count exist and hold their defaults. Only numbers outside 1 to 156 for bars,
  // or above 1000 for nodes and 25 for groups, throw.
  EXPECT_EQ(m.Bar(156).EJReduction, 1.0);
  EXPECT_EQ(m.Relation(3, 3), kRelationNone);
  EXPECT_THROW(m.Bar(0), std::out_of_range);
  EXPECT_THROW(m.Bar(157), std::out_of_range);
  EXPECT_THROW(m.Node(1001), std::out_of_range);
  EXPECT_THROW(m.Group(26), std::out_of_range);
}

TEST_F(ModelTables, LimitsRefuseWithTheirTexts) {
  // Fills the table to its limit. The next call must return 0, leave the count alone and show one
  // text.
  for (int n = 1; n <= kMaxNodes; ++n) ASSERT_EQ(AddNode({}), n);
  EXPECT_EQ(AddNode({}), 0);
  EXPECT_EQ(Model().NodeCount, 1000);
  ASSERT_EQ(shown_, std::vector<std::string>{"Za dużo węzłów"});

  shown_.clear();
  // Parallel bars between the same two nodes are accepted, so two nodes are enough to reach the
  // bar limit.
  for (int n = 1; n <= kMaxBars; ++n) ASSERT_EQ(AddBar(MakeBar(1, 2)), n);
  EXPECT_EQ(AddBar(MakeBar(1, 2)), 0);
  EXPECT_EQ(Model().BarCount, 156);
  EXPECT_EQ(shown_, std::vector<std::string>{"Za dużo prętów."});

  shown_.clear();
  // 150 + 6 = 156 still fits and 150 + 7 = 157 does not. Only the refusal shows a text.
  Model().BarCount = 150;
  EXPECT_TRUE(CheckBarCapacity(6));
  EXPECT_FALSE(CheckBarCapacity(7));
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(ModelTables, AddingABarDropsTheGeneratedSubBars) {
  Build(3, {MakeBar(1, 2), MakeBar(2, 3)});
  TModelTables& m = Model();
  m.Bar(3).Segments.resize(1);  // a sub-bar of the last analysis
  // Records from BarCount + 1 to BarRecordCount are left over from the analysis. The next bar
  // takes number 3 and so lands on one of them, which must lose its old segments first.
  m.BarRecordCount = 3;
  EXPECT_EQ(AddBar(MakeBar(1, 3)), 3);
  EXPECT_EQ(m.BarRecordCount, 3);
  EXPECT_TRUE(m.Bar(3).Segments.empty());
  EXPECT_EQ(m.Bar(3).NodeB, 3);
}

// Describes the bar ends that meet at node 1. The node is a joint, 1, when none of them is rigid.
struct JointCase {
  const char* name;
  std::vector<std::pair<int, int>> ends;  // bar release, end (0 = A, 1 = B) meeting at node 1
  int joint;
};

// One rigid end is enough to make the joint 0, and a node without bars counts as a joint. The
// cases read release 1 as hinged at B only, 10 as hinged at A only and 11 as hinged at both ends,
// so the same bar can give a different answer at each end.
TEST_F(ModelTables, JointCountsRigidEnds) {
  const JointCase cases[] = {
      {"hinges only", {{11, 0}, {11, 1}, {22, 0}}, 1},
      {"rigid end A", {{11, 0}, {0, 0}}, 0},
      {"release 1 is rigid at A", {{1, 0}}, 0},
      {"release 1 is hinged at B", {{1, 1}}, 1},
      {"release 10 is hinged at A", {{10, 0}}, 1},
      {"release 10 is rigid at B", {{10, 1}}, 0},
      {"no bar", {}, 1},
  };
  for (const JointCase& c : cases) {
    ResetModel();
    std::vector<TPretRec> bars;
    // Each bar gets a far node of its own from 2 on, so that no other bar end reaches node 1.
    int other = 2;
    for (auto [release, end] : c.ends) {
      bars.push_back(end == 0 ? MakeBar(1, other, release) : MakeBar(other, 1, release));
      ++other;
    }
    Build(other, bars);
    UpdateNodeJoints();
    EXPECT_EQ(Model().Node(1).Joint, c.joint) << c.name;
  }
}

struct SupportCase {
  const char* name;
  bool hinge;  // only hinged bar ends at the node
  TPodporaRec before;
  // This and the fields below are what the support must hold after UpdateNodeJoints.
  std::uint8_t kind;
  double angle;
  std::uint8_t settlement;
  std::uint8_t spring;
};

// Where only hinged ends meet, a support cannot hold a rotation: a fixed one becomes a pin at
// angle 0 and a sliding clamp a roller turned by 90 degrees. The new angle is the old one less 90,
// plus 360 if that falls below -180: -120 gives -210 and so 150, while -90 gives -180 and stays.
TEST_F(ModelTables, JointUpdateAdjustsAndReflagsSupports) {
  auto support = [](std::uint8_t kind, double angle) {
    TPodporaRec s;
    s.Kind = kind;
    s.Angle = angle;
    return s;
  };
  // The member pointer lets a row set one field by name; nested calls set two.
  auto with = [](TPodporaRec s, double TPodporaRec::*field, double v) {
    s.*field = v;
    return s;
  };
  // A flag looks only at the fields that the kind of support uses, so a roller goes by Wo and not
  // by Wx or DFi. The settlement limit is strict and applies to the size without the sign: 1e-5
  // does not count and -2e-5 does. For springs 1e-20 counts and 1e-26 does not.
  const SupportCase cases[] = {
      {"fixed on a joint becomes a pin at 0", true, support(kSupportFixed, 30), kSupportPin, 0, 0, 0},
      {"sliding clamp -120 becomes roller 150", true, support(kSupportSlidingClamp, -120), kSupportRoller, 150, 0, 0},
      {"sliding clamp 45 becomes roller -45", true, support(kSupportSlidingClamp, 45), kSupportRoller, -45, 0, 0},
      {"sliding clamp -90 becomes roller -180", true, support(kSupportSlidingClamp, -90), kSupportRoller, -180, 0, 0},
      {"fixed on a rigid end stays", false, support(kSupportFixed, 30), kSupportFixed, 30, 0, 0},
      {"roller settlement Wo", false, with(support(kSupportRoller, 0), &TPodporaRec::Wo, 0.01), 0, 0, 1, 0},
      {"roller ignores Wx", false, with(support(kSupportRoller, 0), &TPodporaRec::Wx, 0.01), 0, 0, 0, 0},
      {"settlement at the threshold", false, with(support(kSupportPin, 0), &TPodporaRec::Wy, 1e-5), 1, 0, 0, 0},
      {"settlement above the threshold", false, with(support(kSupportPin, 0), &TPodporaRec::Wy, -2e-5), 1, 0, 1, 0},
      {"fixed rotation FI", false, with(support(kSupportFixed, 0), &TPodporaRec::FI, 0.1), 2, 0, 1, 0},
      {"pin ignores FI", false, with(support(kSupportPin, 0), &TPodporaRec::FI, 0.1), 1, 0, 0, 0},
      {"tiny spring counts", false, with(support(kSupportPin, 0), &TPodporaRec::Dx, 1e-20), 1, 0, 0, 1},
      {"spring below 1e-25", false, with(support(kSupportPin, 0), &TPodporaRec::Dx, 1e-26), 1, 0, 0, 0},
      {"clamp spring DFi", false, with(support(kSupportSlidingClamp, 0), &TPodporaRec::DFi, 5), 3, 0, 0, 1},
      {"roller ignores DFi", false, with(support(kSupportRoller, 0), &TPodporaRec::DFi, 5), 0, 0, 0, 0},
      {"joint fixed keeps only pin flags", true,
       with(with(support(kSupportFixed, 0), &TPodporaRec::FI, 0.1), &TPodporaRec::DFi, 3), kSupportPin, 0, 0, 0},
  };
  for (const SupportCase& c : cases) {
    ResetModel();
    Build(2, {MakeBar(1, 2, c.hinge ? kReleaseHingeHinge : kReleaseRigidRigid)});
    TPodporaRec before = c.before;
    before.HasSettlement = 1 - c.settlement;  // stale flags get replaced
    before.HasSpring = 1 - c.spring;
    Model().Node(1).Support = std::make_shared<TPodporaRec>(before);
    // The kind has to change before the flags are worked out. In the last case FI and DFi would
    // set both flags on a fixed support, but the pin it turns into uses neither.
    UpdateNodeJoints();
    const TPodporaRec& s = *Model().Node(1).Support;
    EXPECT_EQ(s.Kind, c.kind) << c.name;
    EXPECT_DOUBLE_EQ(s.Angle, c.angle) << c.name;
    EXPECT_EQ(s.HasSettlement, c.settlement) << c.name;
    EXPECT_EQ(s.HasSpring, c.spring) << c.name;
  }
}

TEST_F(ModelTables, SettlementsClearOnlyWhenNoSupportHasOne) {
  Build(3, {MakeBar(1, 2), MakeBar(2, 3)});
  TModelTables& m = Model();
  m.Settlements = 1;
  m.Node(1).Support = std::make_shared<TPodporaRec>();
  m.Node(3).Support = std::make_shared<TPodporaRec>();
  m.Node(3).Support->HasSettlement = 1;
  // Goes by the HasSettlement flags of the supports. Node 1 has a support without a settlement and
  // node 2 has no support, and neither may switch the option off while node 3 still has one.
  RefreshSupportFlag();
  EXPECT_EQ(m.Settlements, 1);
  m.Node(3).Support->HasSettlement = 0;
  RefreshSupportFlag();
  EXPECT_EQ(m.Settlements, 0);
}

TEST_F(ModelTables, DeleteBarMovesLaterBarsWithTheirDesignBlocks) {
  Build(6, {MakeBar(1, 2), MakeBar(2, 3), MakeBar(3, 4), MakeBar(4, 5), MakeBar(5, 6)});
  TModelTables& m = Model();
  for (int n = 1; n <= 5; ++n) {
    // The load and the blob carry the number of their bar, which shows after the deletion where
    // each one came from.
    m.Bar(n).Loads.push_back(TObcPretaRec{.P1 = static_cast<double>(n)});
    m.BarDesignBlob(n) = Blob(static_cast<std::uint8_t>(n));
  }
  m.Bar(3).Segments.resize(2);
  const TLoadList deletedLoads = m.Bar(3).Loads;  // another holder of bar 3's list

  // The count is passed in and lowered by the call, so BarCount is 4 afterwards without a further
  // step.
  DeleteBar(m.BarCount, 3);

  EXPECT_EQ(m.BarCount, 4);
  EXPECT_EQ(m.Bar(3).NodeA, 4);
  EXPECT_EQ(m.Bar(4).NodeA, 5);
  EXPECT_EQ(m.Bar(3).Loads[0].P1, 4);
  EXPECT_EQ(m.Bar(4).Loads[0].P1, 5);
  EXPECT_EQ(m.BarDesignBlob(3), Blob(4));
  EXPECT_EQ(m.BarDesignBlob(4), Blob(5));
  // Record 5 was moved to 4 and must go back to its defaults. Otherwise two records would hold the
  // same load list, and a load added to one would appear in the other.
  EXPECT_TRUE(m.BarDesignBlob(5).empty());
  EXPECT_TRUE(m.Bar(5).Loads.empty());
  EXPECT_EQ(m.Bar(5).NodeA, 0);
  // Bar 3's old list has to be let go and not refilled, or this other holder would suddenly see
  // the loads of bar 4.
  EXPECT_FALSE(deletedLoads.SharesWith(m.Bar(3).Loads));
  EXPECT_EQ(m.Node(3).X, 3.0);  // nodes untouched
  EXPECT_EQ(m.NodeCount, 6);
}

TEST_F(ModelTables, DeleteLastBar) {
  Build(2, {MakeBar(1, 2), MakeBar(2, 1)});
  TModelTables& m = Model();
  m.BarDesignBlob(2) = Blob(2);
  // There is no later bar to move here, so only the clearing of the last record is left to check.
  DeleteBar(m.BarCount, 2);
  EXPECT_EQ(m.BarCount, 1);
  EXPECT_TRUE(m.BarDesignBlob(2).empty());
  EXPECT_EQ(m.Bar(1).NodeB, 2);
}

TEST_F(ModelTables, DeleteNodeStillUsedChangesNothing) {
  Build(4, {MakeBar(1, 2), MakeBar(3, 4)});
  TModelTables& m = Model();
  int current = 4;
  // Bar 2 starts at node 3, so the call returns false and leaves the node count and the caller's
  // current node alone.
  EXPECT_FALSE(DeleteNodeIfUnused(3, m.BarCount, m.NodeCount, current));
  EXPECT_EQ(m.NodeCount, 4);
  EXPECT_EQ(current, 4);
  EXPECT_EQ(m.Bar(2).NodeA, 3);
  // Only the first BarsToCheck bars count.
  EXPECT_TRUE(DeleteNodeIfUnused(3, 1, m.NodeCount, current));
  EXPECT_EQ(m.NodeCount, 3);
  // The 3 now names the former node 4. A bar outside the given count neither keeps its node from
  // being deleted nor has this end adjusted, so the count should cover each bar in use.
  EXPECT_EQ(m.Bar(2).NodeA, 3);  // bar 2 was not looked at
}

TEST_F(ModelTables, DeleteUnusedNodeRenumbersBarEnds) {
  // No bar touches node 2. Once it is gone, 3 becomes 2 and 4 becomes 3 at the bar ends, so bar 1
  // goes from (1, 3) to (1, 2) and bar 3 from (3, 4) to (2, 3).
  Build(4, {MakeBar(1, 3), MakeBar(4, 1), MakeBar(3, 4)});
  TModelTables& m = Model();
  m.Node(2).Support = std::make_shared<TPodporaRec>();
  m.Node(3).Support = std::make_shared<TPodporaRec>(TPodporaRec{.Kind = kSupportFixed});
  for (int n = 1; n <= 4; ++n) m.NodeDesignBlob(n) = Blob(static_cast<std::uint8_t>(n));
  // A weak pointer watches the support without keeping it alive, so it expires only if the tables
  // really let go of it.
  const std::weak_ptr<TPodporaRec> deletedSupport = m.Node(2).Support;

  int current = 4;
  EXPECT_TRUE(DeleteNodeIfUnused(2, m.BarCount, m.NodeCount, current));

  EXPECT_EQ(m.NodeCount, 3);
  EXPECT_EQ(current, 3);  // still names the node at x = 4
  EXPECT_EQ(m.Node(current).X, 4.0);
  EXPECT_EQ(m.Node(2).X, 3.0);
  ASSERT_TRUE(m.Node(2).Support);
  EXPECT_EQ(m.Node(2).Support->Kind, kSupportFixed);
  // The last position is emptied after the move, the blob included, so that no support or blob is
  // held at two places.
  EXPECT_FALSE(m.Node(4).Support);
  EXPECT_TRUE(deletedSupport.expired());
  EXPECT_EQ(m.NodeDesignBlob(2), Blob(3));
  EXPECT_EQ(m.NodeDesignBlob(3), Blob(4));
  EXPECT_TRUE(m.NodeDesignBlob(4).empty());
  EXPECT_EQ(m.Bar(1).NodeA, 1);
  EXPECT_EQ(m.Bar(1).NodeB, 2);
  EXPECT_EQ(m.Bar(2).NodeA, 3);
  EXPECT_EQ(m.Bar(3).NodeA, 2);
  EXPECT_EQ(m.Bar(3).NodeB, 3);
}

TEST_F(ModelTables, CurrentFollowsItsNode) {
  // Node 3 of 4 is deleted; the caller's current node keeps naming the same node.
  for (auto [current, expected] : {std::pair{1, 1}, std::pair{3, 3}, std::pair{4, 3}}) {
    ResetModel();
    Build(4, {MakeBar(1, 2)});
    // A current node below the deleted one keeps its number, and one above it goes down by one. If
    // it is the deleted node itself, the 3 stays and now names the node that moved into its place.
    int c = current;
    ASSERT_TRUE(DeleteNodeIfUnused(3, Model().BarCount, Model().NodeCount, c));
    EXPECT_EQ(c, expected) << "current " << current;
  }
}

TEST_F(ModelTables, CopySharesLoadsAndSupportsButNotResults) {
  Build(3, {MakeBar(1, 2), MakeBar(2, 3)});
  TModelTables& m = Model();
  m.Bar(1).Loads.push_back(TObcPretaRec{.P1 = 10});
  m.Bar(1).Segments.resize(2);
  m.Bar(1).LoadIntervals.resize(1);
  m.Node(1).Support = std::make_shared<TPodporaRec>();
  // Set so that the test can see SaveModelCopy clear it: the new copy has no results yet.
  m.CopyResultsValid = 1;

  SaveModelCopy();

  ASSERT_TRUE(m.BarTableCopy);
  ASSERT_TRUE(m.NodeTableCopy);
  EXPECT_EQ(m.CopyResultsValid, 0);
  // The table itself counts from 0, so entry 0 is bar 1.
  const TPretRec& copy1 = (*m.BarTableCopy)[0];
  EXPECT_TRUE(copy1.Segments.empty());
  EXPECT_TRUE(copy1.LoadIntervals.empty());
  EXPECT_EQ(copy1.NodeB, 2);

  // A live result list changes: the copy's stay empty.
  m.Bar(1).Segments.resize(5);
  EXPECT_TRUE(copy1.Segments.empty());
  // A load added to a live bar is seen through the copy.
  m.Bar(1).Loads.push_back(TObcPretaRec{.P1 = 20});
  ASSERT_EQ(copy1.Loads.size(), 2u);
  EXPECT_EQ(copy1.Loads[1].P1, 20);
  // So is a change of a support.
  m.Node(1).Support->Kind = kSupportFixed;
  EXPECT_EQ((*m.NodeTableCopy)[0].Support->Kind, kSupportFixed);
}

// The design service copies the task into the tables of a solution it
// drops: what those tables held before must not show through.
TEST_F(ModelTables, ACopyIntoUsedTablesEqualsAFreshCopy) {
  Build(3, {MakeBar(1, 2), MakeBar(2, 3)});
  TModelTables& m = Model();
  m.Bar(1).Loads.push_back(TObcPretaRec{.P1 = 10});
  m.Bar(2).Segments.resize(4);
  m.Node(1).Support = std::make_shared<TPodporaRec>();
  m.BarDesignBlob(1) = Blob(1);
  m.NodeDesignBlob(2) = Blob(2);
  SaveModelCopy();
  m.InputRevision = 5;
  m.ResultsValid = 1;
  // Made while the model has a saved copy, so these tables start with one too, and copying into
  // them must deal with it as a fresh copy would.
  std::unique_ptr<TModelTables> used = CopyModelTables(m);
  ASSERT_TRUE(used->BarTableCopy);
  // Values the source does not have, 9 against 5 and seven segments against four, so that anything
  // left over in the used tables shows.
  used->InputRevision = 9;
  used->Bar(2).Segments.resize(7);
  // What others hold of the used tables stays theirs: the copy reuses only
  // the lists and supports the tables alone hold.
  const TLoadList heldLoads = used->Bar(1).Loads;
  used->Node(3).Support = std::make_shared<TPodporaRec>(TPodporaRec{.Kind = kSupportFixed});
  const std::shared_ptr<TPodporaRec> heldSupport = used->Node(3).Support;

  // The task as it is next: a bar more, other loads and supports.
  ASSERT_EQ(AddNode(TWezelRec{.X = 4}), 4);
  ASSERT_NE(AddBar(MakeBar(3, 4)), 0);
  m.Bar(1).Loads.push_back(TObcPretaRec{.P1 = 20});
  m.Node(1).Support.reset();
  m.Node(3).Support = std::make_shared<TPodporaRec>();
  m.ResultsValid = 0;

  // Both extents go into the same tables in turn, so the second pass starts from what the first
  // one left there.
  for (const TCopyExtent extent : {TCopyExtent::kForAnalysis, TCopyExtent::kWhole}) {
    SCOPED_TRACE(extent == TCopyExtent::kWhole ? "whole" : "for analysis");
    // The yardstick is a copy into new tables. The test does not say what an extent leaves out,
    // only that both ways must agree.
    std::unique_ptr<TModelTables> fresh = CopyModelTables(m, extent);
    CopyModelTablesInto(*used, m, extent);
    EXPECT_EQ(used->BarCount, fresh->BarCount);
    EXPECT_EQ(used->NodeCount, fresh->NodeCount);
    EXPECT_EQ(used->InputRevision, fresh->InputRevision);
    EXPECT_EQ(used->ResultsValid, fresh->ResultsValid);
    EXPECT_EQ(static_cast<bool>(used->BarTableCopy), static_cast<bool>(fresh->BarTableCopy));
    EXPECT_EQ(static_cast<bool>(used->NodeTableCopy), static_cast<bool>(fresh->NodeTableCopy));
    EXPECT_EQ(used->BarDesignBlobs, fresh->BarDesignBlobs);
    EXPECT_EQ(used->NodeDesignBlobs, fresh->NodeDesignBlobs);
    for (int b = 1; b <= 3; ++b) {
      EXPECT_EQ(used->Bar(b).NodeA, fresh->Bar(b).NodeA) << b;
      EXPECT_EQ(used->Bar(b).Segments.size(), fresh->Bar(b).Segments.size()) << b;
      ASSERT_EQ(used->Bar(b).Loads.size(), fresh->Bar(b).Loads.size()) << b;
      for (std::size_t i = 0; i < fresh->Bar(b).Loads.size(); ++i)
        EXPECT_EQ(used->Bar(b).Loads[i], fresh->Bar(b).Loads[i]) << b;
    }
    for (int n = 1; n <= 4; ++n) {
      ASSERT_EQ(static_cast<bool>(used->Node(n).Support), static_cast<bool>(fresh->Node(n).Support)) << n;
      if (fresh->Node(n).Support) {
        EXPECT_EQ(*used->Node(n).Support, *fresh->Node(n).Support) << n;
        // Equal in content but a separate object, unlike the supports in the copy made by
        // SaveModelCopy.
        EXPECT_NE(used->Node(n).Support, m.Node(n).Support) << n;
      }
    }
    // The handle taken before the copy must still see its one load of 10. Reusing that list for
    // the new loads would change it under its holder.
    ASSERT_EQ(heldLoads.size(), 1u);
    EXPECT_EQ(heldLoads[0].P1, 10);
    EXPECT_FALSE(used->Bar(1).Loads.SharesWith(heldLoads));
    EXPECT_EQ(heldSupport->Kind, kSupportFixed);
    EXPECT_NE(used->Node(3).Support, heldSupport);
    // The copy's lists are its own.
    m.Bar(1).Loads.push_back(TObcPretaRec{.P1 = 30});
    EXPECT_EQ(used->Bar(1).Loads.size(), 2u);
    // Free lets go of the live list, which now holds 10, 20, 30. Pushing 10 and 20 starts a new
    // one, so the second pass sees the same source as the first.
    m.Bar(1).Loads.Free();
    m.Bar(1).Loads.push_back(TObcPretaRec{.P1 = 10});
    m.Bar(1).Loads.push_back(TObcPretaRec{.P1 = 20});
  }
}

TEST_F(ModelTables, SwapExchangesTablesAndResultFlags) {
  Build(2, {MakeBar(1, 2)});
  TModelTables& m = Model();
  SwapModelCopy();  // no copy yet: nothing happens
  EXPECT_FALSE(m.BarTableCopy);

  SaveModelCopy();
  m.ResultsValid = 1;
  // The addresses identify the tables: a swap has to exchange the tables themselves and not move
  // their contents.
  const TBarTable* live = m.BarTable.get();
  const TBarTable* copy = m.BarTableCopy.get();
  const TNodeTable* liveNodes = m.NodeTable.get();

  SwapModelCopy();
  EXPECT_EQ(m.BarTable.get(), copy);
  EXPECT_EQ(m.BarTableCopy.get(), live);
  EXPECT_EQ(m.NodeTableCopy.get(), liveNodes);
  // The flags travel with their tables, so the live 1 goes to the copy and the copy's 0 comes to
  // the live side.
  EXPECT_EQ(m.ResultsValid, 0);
  EXPECT_EQ(m.CopyResultsValid, 1);
  // The analysis on the copy leaves the live results alone.
  m.Bar(1).Segments.resize(3);
  m.Bar(1).HasResults = 1;
  m.ResultsValid = 1;

  SwapModelCopy();
  EXPECT_EQ(m.BarTable.get(), live);
  EXPECT_TRUE(m.Bar(1).Segments.empty());
  EXPECT_EQ(m.Bar(1).HasResults, 0);
  // Both sets of tables have valid results by now, so the second swap exchanges 1 with 1. The
  // three segments made on the copy are back on the copy's side.
  EXPECT_EQ(m.ResultsValid, 1);
  EXPECT_EQ(m.CopyResultsValid, 1);
  EXPECT_EQ((*m.BarTableCopy)[0].Segments.size(), 3u);

  // A new copy frees the old copy's results and keeps its table.
  SaveModelCopy();
  EXPECT_EQ(m.BarTableCopy.get(), copy);
  EXPECT_TRUE((*m.BarTableCopy)[0].Segments.empty());
  EXPECT_EQ(m.CopyResultsValid, 0);
}

TEST_F(ModelTables, FreeBarResultsStopsAtTheCount) {
  Build(2, {MakeBar(1, 2), MakeBar(2, 1), MakeBar(1, 2)});
  TModelTables& m = Model();
  for (int n = 1; n <= 3; ++n) {
    m.Bar(n).Segments.resize(2);
    m.Bar(n).LoadIntervals.resize(2);
    m.Bar(n).Loads.push_back({});
  }
  // Frees segments and load intervals of bars 1 and 2 only. Loads are input and not results, so
  // they stay.
  FreeBarResults(2);
  EXPECT_TRUE(m.Bar(1).Segments.empty());
  EXPECT_TRUE(m.Bar(2).LoadIntervals.empty());
  EXPECT_EQ(m.Bar(2).Loads.size(), 1u);
  EXPECT_EQ(m.Bar(3).Segments.size(), 2u);
}

TEST_F(ModelTables, FreeDesignBlobsWithinTheCounts) {
  Build(2, {MakeBar(1, 2)});
  TModelTables& m = Model();
  m.BarDesignBlob(1) = Blob(1);
  m.BarDesignBlob(2) = Blob(2);  // beyond BarCount
  m.NodeDesignBlob(2) = Blob(3);
  // The call for a single bar also reaches a number above BarCount. FreeDesignBlobs goes by the
  // counts, which is why the blob put back at bar 2 survives it below.
  FreeBarDesignBlob(2);
  EXPECT_TRUE(m.BarDesignBlob(2).empty());
  m.BarDesignBlob(2) = Blob(2);
  FreeDesignBlobs();
  EXPECT_TRUE(m.BarDesignBlob(1).empty());
  EXPECT_TRUE(m.NodeDesignBlob(2).empty());
  EXPECT_EQ(m.BarDesignBlob(2), Blob(2));
}

TEST(TLoadList, HandlesShareUntilFreed) {
  TLoadList a;
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.begin(), a.end());
  TLoadList emptyCopy = a;
  a.push_back(TObcPretaRec{.P1 = 1});
  EXPECT_TRUE(emptyCopy.empty());  // an empty handle starts a list of its own

  // Copying a handle that already has a list shares that list, so what is pushed through one shows
  // in the other.
  TLoadList b = a;
  b.push_back(TObcPretaRec{.P1 = 2});
  EXPECT_EQ(a.size(), 2u);
  EXPECT_TRUE(a.SharesWith(b));

  // Clone makes a list of its own, so the third load does not reach a or b.
  TLoadList c = a.Clone();
  c.push_back(TObcPretaRec{.P1 = 3});
  EXPECT_EQ(a.size(), 2u);
  EXPECT_FALSE(c.SharesWith(a));

  // The shared list holds 1, 2. The insertion makes it 0, 1, 2 and erasing index 2 leaves 0, 1,
  // which is then read through b to show that both edits went to the shared list.
  a.insert(a.begin(), TObcPretaRec{.P1 = 0});
  a.erase(a.begin() + 2);
  std::vector<double> values;
  for (const TObcPretaRec& l : b) values.push_back(l.P1);
  EXPECT_EQ(values, (std::vector<double>{0, 1}));

  // Free gives up this handle's share only; b keeps the list and its two loads.
  a.Free();
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b.size(), 2u);
}

}  // namespace
}  // namespace framecalc::model
