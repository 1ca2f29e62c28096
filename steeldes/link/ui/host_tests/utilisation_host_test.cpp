// The utilisation commands against framecalc's own design service over the
// three-bar fixture (the design host in a process of its own): this process
// plays steeldes, with the real engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"
#include "steeldes/link/member_evaluation.h"
#include "steeldes/link/ui/host_tests/steel_over_host.h"

namespace steeldes {
namespace {

namespace fm = framecalc::model;

std::string Hex(const platform::Bytes& data) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : data) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

class UtilisationOverHost : public SteelOverHost {
 protected:
  void SetUp() override {
    SteelOverHost::SetUp();
    StartHost();
  }
};

TEST_F(UtilisationOverHost, UtilisationPokesTheEngineResultOfTheBar) {
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 1 " + n_ + " " + n_ + " Hala"));
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  const std::vector<std::string> poked = Poked("Wykorzystanie");
  ASSERT_EQ(poked.size(), 1u);

  // The same evaluation made here, for the load state framecalc has active.
  MemberSession session(link_, notifier_);
  session.Options = CurrentMemberOptions();
  auto record = RequestMemberData(session, 1);
  ASSERT_NE(record, nullptr);
  CheckData data;
  BindRun(data, session.Working);
  const MemberEvaluation e = EvaluateMemberAtCombination(&GoverningCheck, *record, data);
  session.Close();
  EXPECT_GE(e.K, 0);
  EXPECT_GT(e.Utilisation, 0.001);
  EXPECT_GE(e.X, 0);
  EXPECT_LE(e.X, 3);
  UtilisationRecord expected;
  expected.K = e.K;
  expected.Side = e.Side;
  expected.Utilisation = e.Utilisation;
  expected.X = e.X;
  expected.FirstSet = {0x02, 0, 0};  // "A"
  expected.Label = UtilisationLabel(e.K, e.Utilisation, data);
  // The plate column bends with no restraint spacing and no row of the
  // lateral buckling table: the record says its value holds without it.
  EXPECT_TRUE(e.LtbUnchecked);
  expected.LtbUnchecked = e.LtbUnchecked;
  EXPECT_EQ(poked[0], Hex(PackUtilisationRecord(expected)));

  // Bar 2 tapers: the member is checked on the section between its ends.
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 2 " + n_ + " " + n_ + " Hala"));
  ASSERT_EQ(Poked("Wykorzystanie").size(), 2u);
  const std::string tapered = Poked("Wykorzystanie")[1];
  ASSERT_EQ(tapered.size(), 90u);
  EXPECT_NE(tapered.substr(4, 8), "ffffffff");   // a check governs
  EXPECT_NE(tapered.substr(20, 16), std::string(16, '0'));  // with a utilisation
}

TEST_F(UtilisationOverHost, CombinationsMakeEachDistinctCandidateActiveAndReportTheLargest) {
  // framecalc's side file for bar 3 (nodes 2 and 4): "A" twice, "B", and
  // the empty combination for everything else.
  fm::TCombinationArrays& a = fm::CombinationArrays();
  a.Pr.assign(3, fm::TKombPrRec{});
  a.PrzemWz.assign(4, fm::TKombPrzemWzRec{});
  a.Pr[2].MaxStress.Tag.Groups = {0x02, 0, 0};
  a.Pr[2].MaxM.Tag = {{0x02, 0, 0}, {0x02, 0, 0}};
  a.Pr[2].MinM.Tag.Groups = {0x04, 0, 0};
  fm::Model().CombinationResultsValid = 1;
  ASSERT_TRUE(fm::WriteCombinationFile(folder_.Path().string() + "/Temp" + n_));
  fm::EmptyCombinationArrays();

  ASSERT_TRUE(run_.SteelDdeServerCallback("WykorzKomb 3 " + n_ + " " + n_ + " Hala"));
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  EXPECT_EQ(Poked("AktywneObc"),
            (std::vector<std::string>{"0200000000000000", "0400000000000000", "0000000000000000"}));
  const std::vector<std::string> poked = Poked("Wykorzystanie");
  ASSERT_EQ(poked.size(), 1u);
  ASSERT_EQ(poked[0].size(), 90u);
  // Group "A" governs: the record carries its set.
  EXPECT_EQ(poked[0].substr(52, 12), "020000000000");
  platform::Bytes bytes;
  for (std::size_t i = 0; i < poked[0].size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(poked[0].substr(i, 2), nullptr, 16)));
  platform::BufferReader in(bytes);
  in.Skip(2);
  EXPECT_GE(in.I32(), 0);
  in.Skip(4);
  EXPECT_GT(in.F64(), 0.001);
}

}  // namespace
}  // namespace steeldes
