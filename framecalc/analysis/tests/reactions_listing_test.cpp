/*
 * Checks the listing of one node's reactions, from the text of a single value up to the finished
 * file. For each reaction line an export sets load options and group sets in the global model,
 * runs an analysis and writes what it left at the node; at the end it analyses once more under the
 * user's settings. FakeAnalysis takes the solver's place in most tests and records how it was
 * called, while the last fixture solves a real beam. Because the settings are shared global state,
 * the tests also check that they come back.
 */
#include "framecalc/analysis/reactions_listing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace framecalc::analysis {
namespace {

using model::GroupLetterBit;
using model::Model;
using testing_support::ExpectRel;

// Binary mode keeps the \r\n pairs as they stand in the file, which Lines and the golden
// comparisons depend on.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only \r\n ends a line, and "a\r\n\r\n" gives "a" and an empty line. Text after the last pair
// gets a mark, so a file cut off in mid-line cannot pass for a complete one.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(pos) + "<no line end>");
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

TEST(ReactionValueText, ExponentFormOfWidth23) {
  struct Case {
    double x;
    const char* text;
  };
  // The 23 places are sign or blank, a digit, the point, 14 decimals, E, the exponent's sign and
  // four digits. Rounding to 15 digits can carry: 9.999999999999999 becomes 1.0 with exponent 1,
  // at the same width.
  const Case cases[] = {
      {0, " 0.00000000000000E+0000"},
      {12.5, " 1.25000000000000E+0001"},
      {-3.25, "-3.25000000000000E+0000"},
      {0.0015, " 1.50000000000000E-0003"},
      {-123456.789, "-1.23456789000000E+0005"},
      {1.0 / 3.0, " 3.33333333333333E-0001"},
      {2.0 / 3.0, " 6.66666666666667E-0001"},
      {9.999999999999999, " 1.00000000000000E+0001"},
      {-1e-120, "-1.00000000000000E-0120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ReactionValueText(c.x), c.text);
    EXPECT_EQ(ReactionValueText(c.x).size(), 23u);
  }
}

TEST(ReactionsHeaderLine, TaskNameWithoutFolder) {
  EXPECT_EQ(ReactionsHeaderLine("rama", 12), "\"rama\"  wezel: 12");
  EXPECT_EQ(ReactionsHeaderLine("/home/u/Projekty/hala", 7), "\"hala\"  wezel: 7");
  EXPECT_EQ(ReactionsHeaderLine("", 1), "\"\"  wezel: 1");
}

// Stands for the static analysis: records the options and group sets it
// ran under, leaves reactions of node `node` made from them, recomputes
// the working factors as the solver does, and fails at call `failAt`.
struct FakeAnalysis {
  struct Run {
    std::uint8_t DesignLoads, LongTermPart;
    std::uint32_t Active, MinFactor;
  };
  int node = 3;
  // Calls count from 1, so 0 means that no call fails.
  int failAt = 0;
  std::vector<Run> runs;

  // The call is recorded and the working factors are changed before the failure is returned, so a
  // failed run leaves the model altered and the tests can see whether the export restores it.
  bool operator()() {
    model::TModelTables& m = Model();
    runs.push_back({m.DesignLoads, m.LongTermPart, m.ActiveGroups, m.MinFactorGroups});
    model::ComputeGroupFactors();
    if (static_cast<int>(runs.size()) == failAt) return false;
    model::TWezelRec& w = m.Node(node);
    // The shift keeps bit 0, which comes set along with group X in the envelope test, out of the
    // value.
    w.ReactX = -0.5 * static_cast<double>(m.ActiveGroups >> 1);
    // Each pair of options has a value of its own: 25 for (1, 0), 22.75 for (1, 1), 10.25 for (0,
    // 1), 12.5 for (0, 0). A line made under the wrong options therefore shows in the file.
    w.ReactY = 12.5 * (1 + m.DesignLoads) - 2.25 * m.LongTermPart;
    w.ReactM = m.MinFactorGroups != 0 ? -0.001 * static_cast<double>(m.MinFactorGroups >> 1) : 123456.789;
    return true;
  }
};

class ReactionsListing : public testing_support::SolverFrame {
 protected:
  void SetUp() override {
    SolverFrame::SetUp();
    for (int i = 0; i < 4; ++i) Node(i, 0);
    model::TModelTables& m = Model();
    m.GroupCount = 2;
    m.Group(1) = {.Letter = 'A', .Kind = model::kGroupPermanent, .GammaMax = 1.2, .GammaMin = 0.9};
    m.Group(2) = {.Letter = 'B', .Kind = model::kGroupVariable, .LongTermFactor = 0.4, .GammaMax = 1.5};
    m.UsedGroups = testing_support::LetterSet("AB");
    // The user's settings before a listing.
    m.DesignLoads = 0;
    m.LongTermPart = 0;
    m.ActiveGroups = testing_support::LetterSet("AB");
    // A is in the minimum set from the start, so an export that merely cleared the set would be
    // caught.
    m.MinFactorGroups = testing_support::LetterSet("A");
    model::ComputeGroupFactors();
    target_ = {dir_.Path(), "hala_łukowa"};
  }
  void TearDown() override {
    model::EmptyCombinationArrays();
    SolverFrame::TearDown();
  }

  // The user's settings are back, with the working factors that go with them.
  void ExpectUserSettings() {
    // With design loads and long-term part both off the factors are 1.0. Another value means that
    // the options went back without the factors being computed again.
    const model::TModelTables& m = Model();
    EXPECT_EQ(m.DesignLoads, 0);
    EXPECT_EQ(m.LongTermPart, 0);
    EXPECT_EQ(m.ActiveGroups, testing_support::LetterSet("AB"));
    EXPECT_EQ(m.MinFactorGroups, testing_support::LetterSet("A"));
    EXPECT_DOUBLE_EQ(m.Group(1).Factor, 1.0);
    EXPECT_DOUBLE_EQ(m.Group(2).Factor, 1.0);
  }

  // A reaction record of node 3 whose entries each carry a combination of
  // their own: those the listing takes get the letters of `picked`, the
  // others "W", so a wrong pick shows in the file.
  static model::TKombReakRec Record() {
    model::TKombReakRec rec;
    rec.Node = 3;
    const model::TKombTag other{model::GroupSetToTag(testing_support::LetterSet("W")), {}};
    for (auto& block : rec.Blocks) {
      for (auto& entry : block) entry.Tag = other;
    }
    rec.MaxResultant.Tag = other;
    return rec;
  }
  static model::TKombTag Tag(const std::string& groups, const std::string& minFactor = "") {
    return {model::GroupSetToTag(testing_support::LetterSet(groups)), model::GroupSetToTag(testing_support::LetterSet(minFactor))};
  }
  // The record of the golden listing: entries 1, 5, 11, 14, 24, 18, 22.
  static model::TKombReakRec GoldenRecord() {
    // An entry's number is 4 · block + index, and the largest resultant is 24, after six blocks of
    // four. Of the V pairs, |-7| > |5| takes entry 11 and |-9| > |2| takes entry 14; the entries
    // passed over keep "W".
    model::TKombReakRec rec = Record();
    rec.Blocks[model::kBlockMaxReactX][1].Tag = Tag("A");
    rec.Blocks[model::kBlockMinReactX][1].Tag = Tag("B");
    rec.Blocks[model::kBlockMaxReactY][2].Values[2] = 5;
    rec.Blocks[model::kBlockMaxReactY][3].Values[2] = -7;
    rec.Blocks[model::kBlockMaxReactY][3].Tag = Tag("AC");
    rec.Blocks[model::kBlockMinReactY][2].Values[2] = -9;
    rec.Blocks[model::kBlockMinReactY][2].Tag = Tag("C");
    rec.Blocks[model::kBlockMinReactY][3].Values[2] = 2;
    rec.MaxResultant.Tag = Tag("ABC", "A");
    rec.Blocks[model::kBlockMaxReactM][2].Tag = Tag("X");
    rec.Blocks[model::kBlockMinReactM][2].Tag = Tag("AX", "A");
    return rec;
  }

  std::string Listing() const { return ReadBytes(target_.File()); }

  platform::testing::TempDir dir_;
  TReactionsListingTarget target_;
  FakeAnalysis fake_;
};

TEST_F(ReactionsListing, NodeListingMatchesTheGoldenFile) {
  // std::ref makes the export call this very object; the runs recorded by a copy would be lost to
  // the checks below.
  ASSERT_TRUE(ExportNodeReactions(3, target_, std::ref(fake_)));
  EXPECT_EQ(Listing(), ReadBytes(platform::testing::TestDataDir() + "/reakcje_wezel.txt"));
  EXPECT_EQ(target_.File().filename().string(), "Reakcje");
  const std::vector<std::string> lines = Lines(Listing());
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.back(), "");

  // Three settings in table order, then once more under the user's settings.
  ASSERT_EQ(fake_.runs.size(), 4u);
  // The fourth run writes no line. It leaves the model with results that fit the user's own
  // options.
  const std::pair<int, int> options[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(fake_.runs[i].DesignLoads, options[i].first) << i;
    EXPECT_EQ(fake_.runs[i].LongTermPart, options[i].second) << i;
    EXPECT_EQ(fake_.runs[i].Active, testing_support::LetterSet("AB")) << i;
  }
  ExpectUserSettings();
  EXPECT_TRUE(shown_.empty());
}

TEST_F(ReactionsListing, EnvelopeListingMatchesTheGoldenFile) {
  model::CombinationArrays().Reak = {Record(), GoldenRecord()};
  // The first record belongs to node 1 and carries "W" throughout, so the export has to search by
  // node number.
  model::CombinationArrays().Reak[0].Node = 1;
  ASSERT_TRUE(ExportEnvelopeReactions(3, target_, std::ref(fake_)));
  EXPECT_EQ(Listing(), ReadBytes(platform::testing::TestDataDir() + "/reakcje_obwiednia.txt"));
  // After the heading each of the seven entries takes three reaction lines and an empty one, 29
  // lines in all, made by 21 runs and the closing one.
  EXPECT_EQ(Lines(Listing()).size(), 1u + 7 * 4);

  // The sets of each group of lines, group X read back into bit 24 too.
  ASSERT_EQ(fake_.runs.size(), 7u * 3 + 1);
  const std::uint32_t x = GroupLetterBit('X') | 1u;
  const std::uint32_t active[] = {testing_support::LetterSet("A"), testing_support::LetterSet("B"), testing_support::LetterSet("AC"), testing_support::LetterSet("C"), testing_support::LetterSet("ABC"), x, testing_support::LetterSet("A") | x};
  for (std::size_t g = 0; g < 7; ++g) {
    EXPECT_EQ(fake_.runs[3 * g].Active, active[g]) << g;
  }
  EXPECT_EQ(fake_.runs[3 * 4].MinFactor, testing_support::LetterSet("A"));
  EXPECT_EQ(fake_.runs.back().Active, testing_support::LetterSet("AB"));
  EXPECT_EQ(fake_.runs.back().DesignLoads, 0);
  ExpectUserSettings();
}

TEST_F(ReactionsListing, EnvelopePicksTheVVariantWithTheLargerAbsoluteMoment) {
  struct Case {
    double m10, m11;
    int picked;  // 10 or 11; 14 and 15 alike
  };
  // Only a strictly larger |m10| takes the first variant. Ties, 7 against -7 or 0 against 0, go to
  // the second, and there is no tolerance: 1e-9 against 0 takes the first.
  const Case cases[] = {{5, -7, 11}, {-8, 7, 10}, {7, -7, 11}, {0, 0, 11}, {1e-9, 0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m10 << " vs " << c.m11);
    model::TKombReakRec rec = Record();
    for (int block : {model::kBlockMaxReactY, model::kBlockMinReactY}) {
      rec.Blocks[block][2].Values[2] = c.m10;
      rec.Blocks[block][3].Values[2] = c.m11;
    }
    const auto entries = EnvelopeReactionEntries(rec);
    const int index = c.picked == 10 ? 2 : 3;
    // Addresses are compared: the result points into rec, so rec has to outlive it.
    EXPECT_EQ(entries[2], &rec.Blocks[model::kBlockMaxReactY][index]);
    EXPECT_EQ(entries[3], &rec.Blocks[model::kBlockMinReactY][index]);
  }
  // The others are fixed entries.
  const model::TKombReakRec rec = Record();
  const auto entries = EnvelopeReactionEntries(rec);
  EXPECT_EQ(entries[0], &rec.Blocks[0][1]);
  EXPECT_EQ(entries[1], &rec.Blocks[1][1]);
  EXPECT_EQ(entries[4], &rec.MaxResultant);
  EXPECT_EQ(entries[5], &rec.Blocks[4][2]);
  EXPECT_EQ(entries[6], &rec.Blocks[5][2]);
}

// A failed analysis ends the listing with the lines written so far and runs
// nothing more, and the user's options and group sets are back all the same.
TEST_F(ReactionsListing, FailedAnalysisKeepsTheLinesSoFarAndRestoresTheSettings) {
  for (int failAt = 1; failAt <= 3; ++failAt) {
    SCOPED_TRACE(::testing::Message() << "node listing, analysis " << failAt << " fails");
    fake_ = {.failAt = failAt};
    EXPECT_FALSE(ExportNodeReactions(3, target_, std::ref(fake_)));
    // After a failure there is no closing run, so the count equals failAt. The heading is written
    // before the first analysis, hence one line when that one fails.
    EXPECT_EQ(fake_.runs.size(), static_cast<std::size_t>(failAt));
    EXPECT_EQ(Lines(Listing()).size(), static_cast<std::size_t>(failAt));
    ExpectUserSettings();
  }
  model::CombinationArrays().Reak = {GoldenRecord()};
  for (int failAt : {1, 3, 4, 11, 21}) {
    SCOPED_TRACE(::testing::Message() << "envelope listing, analysis " << failAt << " fails");
    fake_ = {.failAt = failAt};
    EXPECT_FALSE(ExportEnvelopeReactions(3, target_, std::ref(fake_)));
    EXPECT_EQ(fake_.runs.size(), static_cast<std::size_t>(failAt));
    // failAt 11 means ten good runs, that is three whole groups and one line more: 1 + 4 · 3 + 1 =
    // 14 lines. The empty line of a group follows its third reaction line, before the next
    // analysis.
    const int groups = (failAt - 1) / 3, linesInGroup = (failAt - 1) % 3;
    EXPECT_EQ(Lines(Listing()).size(), static_cast<std::size_t>(1 + 4 * groups + linesInGroup));
    ExpectUserSettings();
  }
}

TEST_F(ReactionsListing, GuardRestoresOnEveryPath) {
  try {
    TLoadOptionsGuard guard;
    Model().DesignLoads = 1;
    Model().LongTermPart = 1;
    Model().ActiveGroups = testing_support::LetterSet("B");
    Model().MinFactorGroups = 0;
    model::ComputeGroupFactors();
    // The guard is destroyed while the exception unwinds, before the handler is entered, so the
    // settings must be back after the try block.
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
  }
  ExpectUserSettings();
  {
    TLoadOptionsGuard guard;
    Model().DesignLoads = 1;
    // Restore puts the settings back and disarms the destructor, so a value set afterwards
    // survives the end of the block.
    guard.Restore();
    EXPECT_EQ(Model().DesignLoads, 0);
    Model().DesignLoads = 1;  // after Restore the guard lets go
  }
  EXPECT_EQ(Model().DesignLoads, 1);
}

TEST_F(ReactionsListing, SecondListingReplacesTheFirst) {
  model::CombinationArrays().Reak = {GoldenRecord()};
  ASSERT_TRUE(ExportEnvelopeReactions(3, target_, std::ref(fake_)));
  // This listing has 5 lines against the 29 before it; a file opened without being emptied would
  // keep the old tail.
  ASSERT_TRUE(ExportNodeReactions(3, target_, std::ref(fake_)));
  EXPECT_EQ(Listing(), ReadBytes(platform::testing::TestDataDir() + "/reakcje_wezel.txt"));
}

TEST_F(ReactionsListing, NodeWithoutReactionRecordWritesNothing) {
  model::CombinationArrays().Reak = {GoldenRecord()};
  // The only record is for node 3. The search for node 2 fails before a file is created or an
  // analysis is run.
  EXPECT_FALSE(ExportEnvelopeReactions(2, target_, std::ref(fake_)));
  EXPECT_TRUE(fake_.runs.empty());
  EXPECT_FALSE(std::filesystem::exists(target_.File()));
  ExpectUserSettings();
}

TEST_F(ReactionsListing, FileThatCannotBeCreatedIsReported) {
  // The file is opened before the first analysis, so this failure costs no run.
  target_.Folder = dir_.Path() / "missing";
  EXPECT_FALSE(ExportNodeReactions(3, target_, std::ref(fake_)));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, "I/O error 3.");
  EXPECT_EQ(shown_[0].Flags & kernel::kMbIconMask, kernel::kMbIconError);
  EXPECT_TRUE(fake_.runs.empty());
  ExpectUserSettings();

  // A folder in place of the file.
  shown_.clear();
  target_.Folder = dir_.Path();
  // A folder that bears the file's own name blocks it as well, and is reported with a different
  // code.
  std::filesystem::create_directory(target_.File());
  model::CombinationArrays().Reak = {GoldenRecord()};
  EXPECT_FALSE(ExportEnvelopeReactions(3, target_, std::ref(fake_)));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, "I/O error 5.");
  EXPECT_TRUE(fake_.runs.empty());
}

TEST_F(ReactionsListing, ListingGoesToTheWorkingFolder) {
  kernel::Parametry2D().FolderRoboczy = dir_.Path().string();
  const TReactionsListingTarget t = ReactionsListingTarget("rama");
  EXPECT_EQ(t.File(), dir_.Path() / "Reakcje");
  EXPECT_EQ(t.TaskName, "rama");
}

// The whole road with the solver: a beam of 6 m on a pin and a roller under
// a permanent load A (2 kN/m, γf 1.1) and a variable load B (3 kN/m, γf 1.4,
// ψd 0.5).
class ReactionsListingSolved : public ReactionsListing {
 protected:
  void SetUp() override {
    ReactionsListing::SetUp();
    // Clears away the nodes of the base fixture: the beam's nodes and bar must count from 1, as
    // the loads on bar 1 and the listings of nodes 1 and 2 assume.
    Restart();
    sections::ResetMaterialState();
    ASSERT_GT(sections::testing::AddSteelPlateSection(200, 100), 0);

    const int n1 = Node(0, 0), n2 = Node(6, 0);
    Bar(n1, n2);
    Support(n1, model::kSupportPin);
    Support(n2, model::kSupportRoller);
    Load(1, model::kLoadDistributed, 0, 6, 2).Group = 'A';
    Load(1, model::kLoadDistributed, 0, 6, 3).Group = 'B';
    model::TModelTables& m = Model();
    m.GroupCount = 2;
    m.Group(1) = {.Letter = 'A', .Kind = model::kGroupPermanent, .GammaMax = 1.1, .GammaMin = 1.0};
    m.Group(2) = {.Letter = 'B', .Kind = model::kGroupVariable, .LongTermFactor = 0.5, .GammaMax = 1.4};
    m.UsedGroups = m.ActiveGroups = testing_support::LetterSet("AB");
    m.MinFactorGroups = 0;
    m.DesignLoads = 0;
    m.LongTermPart = 0;
  }
  void TearDown() override {
    ReactionsListing::TearDown();
    sections::ResetMaterialState();
  }
  // V of each reaction line.
  std::vector<double> ListedV() const {
    // Length and the "SG" of the label tell reaction lines from the heading and the empty lines.
    // strtod stops after the first column, which holds V.
    std::vector<double> v;
    for (const std::string& line : Lines(Listing())) {
      if (line.size() > 23 && line.find("SG") != std::string::npos) v.push_back(std::strtod(line.c_str(), nullptr));
    }
    return v;
  }
};

TEST_F(ReactionsListingSolved, NodeListingOfTheCurrentLoadCase) {
  ASSERT_TRUE(ExportNodeReactions(1, target_)) << (shown_.empty() ? "" : shown_[0].Text);
  const std::vector<double> v = ListedV();
  ASSERT_EQ(v.size(), 3u);
  // Each support carries 3 m of the load: 6.4 · 3 = 19.2, 4.3 · 3 = 12.9 and 3.5 · 3 = 10.5.
  // Absolute values keep the sign convention out of the test.
  ExpectRel(std::fabs(v[0]), (2 * 1.1 + 3 * 1.4) * 3, 1e-6);        // SGN C
  ExpectRel(std::fabs(v[1]), (2 * 1.1 + 3 * 1.4 * 0.5) * 3, 1e-6);  // SGN D
  ExpectRel(std::fabs(v[2]), (2 + 3 * 0.5) * 3, 1e-6);              // SGU C
  // The model holds the results of the user's characteristic loads again.
  EXPECT_EQ(Model().DesignLoads, 0);
  EXPECT_EQ(Model().LongTermPart, 0);
  EXPECT_TRUE(StaticResultsValid());
  // Without factors (2 + 3) · 3 = 15: the closing run has renewed the results at the node, not
  // only the options.
  ExpectRel(std::fabs(Model().Node(1).ReactY), 15, 1e-6);
}

TEST_F(ReactionsListingSolved, EnvelopeEntryWithoutTheVariableGroup) {
  model::TKombReakRec rec;
  rec.Node = 2;
  for (auto& block : rec.Blocks) {
    for (auto& entry : block) entry.Tag = Tag("AB");
  }
  // This is the fifth entry, listed as values 12 to 14. The long-term option does not reduce a
  // permanent load and the minimum factor is 1.0, so each of its lines gives 2 · 3 = 6; with 1.1
  // the design lines would give 6.6.
  rec.MaxResultant.Tag = Tag("A", "A");  // A at its minimum factor 1.0
  model::CombinationArrays().Reak = {rec};
  ASSERT_TRUE(ExportEnvelopeReactions(2, target_)) << (shown_.empty() ? "" : shown_[0].Text);
  const std::vector<double> v = ListedV();
  ASSERT_EQ(v.size(), 21u);
  ExpectRel(std::fabs(v[0]), (2 * 1.1 + 3 * 1.4) * 3, 1e-6);
  // The largest resultant: A alone, taken with its minimum factor 1.0.
  for (std::size_t i = 12; i < 15; ++i) ExpectRel(std::fabs(v[i]), 2.0 * 3, 1e-6);
  EXPECT_EQ(Model().ActiveGroups, testing_support::LetterSet("AB"));
  EXPECT_EQ(Model().MinFactorGroups, 0u);
  ExpectRel(std::fabs(Model().Node(2).ReactY), 15, 1e-6);
}

// Each listed combination analysed again under the run's settings (design
// loads, all of them) gives back the reaction that the envelope stored for it.
TEST_F(ReactionsListingSolved, EnvelopeOfACombinationRun) {
  // Here the user's own setting is design loads, so the envelope stores design reactions and the
  // last checks expect 1 where the other tests expect 0.
  Model().DesignLoads = 1;
  ASSERT_TRUE(RunCombinations(model::Model())) << (shown_.empty() ? "" : shown_[0].Text);
  const model::TKombReak& records = model::CombinationArrays().Reak;
  ASSERT_EQ(records.size(), 2u);
  const model::TKombReakRec rec = records[0];
  ASSERT_EQ(rec.Node, 1);
  ASSERT_TRUE(ExportEnvelopeReactions(1, target_)) << (shown_.empty() ? "" : shown_[0].Text);
  const std::vector<std::string> lines = Lines(Listing());
  ASSERT_EQ(lines.size(), 1u + 7 * 4);
  const auto entries = EnvelopeReactionEntries(rec);
  EXPECT_FALSE(entries[2]->Tag == entries[3]->Tag);  // largest and smallest V: different combinations
  for (std::size_t g = 0; g < 7; ++g) {
    SCOPED_TRACE(g);
    const model::TKombForce& e = *entries[g];
    // Only the first line of a group is made under the settings of the combination run, design
    // loads without long-term reduction, so only it can match the envelope. V is listed first but
    // stored second, hence Values[1] before Values[0]. The columns start at 0, 24 and 48 with 23
    // places each, which puts the label at 71.
    const std::string& line = lines[1 + 4 * g];
    EXPECT_EQ(line.substr(71), kLabelUltimate);
    EXPECT_NEAR(std::strtod(line.substr(0, 23).c_str(), nullptr), e.Values[1], 1e-6);
    EXPECT_NEAR(std::strtod(line.substr(24, 23).c_str(), nullptr), e.Values[0], 1e-6);
    EXPECT_NEAR(std::strtod(line.substr(48, 23).c_str(), nullptr), e.Values[2], 1e-6);
  }
  EXPECT_EQ(Model().DesignLoads, 1);
  EXPECT_EQ(Model().ActiveGroups, testing_support::LetterSet("AB"));
}

}  // namespace
}  // namespace framecalc::analysis
