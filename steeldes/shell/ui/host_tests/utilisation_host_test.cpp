// The utilisation commands against framecalc's own design service over the
// three-bar fixture (the design host in a process of its own): this process
// plays steeldes, with the real engine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "designshell/testing/recording_host_window.h"
#include "designshell/ui/dde_framecalc_link.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "steeldes/check/wall_model.h"
#include "steeldes/shell/member_evaluation.h"
#include "steeldes/shell/steel_run.h"
#include "steeldes/shell/tests/angle_catalogue.h"
#include "steeldes/shell/tests/recording_notifier.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

// Writes two lower-case digits a byte, high half first, so 0x4f becomes "4f", to match the bytes
// in the host's journal.
std::string Hex(const platform::Bytes& data) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : data) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Gives the run a host whose EndProgram does nothing, so that a command cannot end the test
// process.
struct EndCounter final : SteelRunHost {
  void EndProgram() override {}
};

// Each test starts a host process of its own and sends commands to a run living in this process.
// The two sides meet through the number the host prints when ready and through its journal, from
// which the tests read what was poked.
class UtilisationOverHost : public ::testing::Test {
 protected:
  void SetUp() override {
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    // The model and the sections are reset after the fixture is built, so the run has to get its
    // bars over the link.
    fm::ResetModel();
    fs::ResetSectionTable();
    fm::EmptyCombinationArrays();
    ResetEngine();
    Engine().Notifier = &notifier_;
    // The catalogue and both folders lie in the temporary directory, so no installed profiles take
    // part.
    WriteAngleCatalogue(folder_.Path(), "L 40x40x4", 40, 4, 3.08, 0.77);
    fk::Parametry2D().FolderProfili = folder_.Path().string() + "/";
    fk::Parametry2D().FolderRoboczy = folder_.Path().string() + "/";

    host_ = std::make_unique<QProcess>();
    host_->start(QString::fromStdString(platform::testing::TestPath("DESIGNHOST")),
                 QStringList{"--fixture", "three-bar-node", "--log", QString::fromStdString(log_.string())});
    ASSERT_TRUE(host_->waitForStarted(15000));
    // The first line may arrive in pieces, so reading goes on until a line end comes or 15 seconds
    // pass without output; the assertion then shows what did arrive.
    std::string line;
    while (line.find('\n') == std::string::npos && host_->waitForReadyRead(15000)) line += host_->readAll().toStdString();
    ASSERT_EQ(line.rfind("ready ", 0), 0u) << line;
    // Six characters are the length of "ready ", so "ready 123" leaves "123".
    n_ = line.substr(6, line.find('\n') - 6);
  }
  void TearDown() override {
    fm::EmptyCombinationArrays();
    // Also runs when SetUp stopped early, perhaps before the host was created.
    if (host_) {
      host_->kill();
      host_->waitForFinished(5000);
    }
  }

  // The journal's poke lines of an item, their bytes in hex.
  std::vector<std::string> Poked(const std::string& item) {
    // The whole journal is read on each call, so pokes of earlier commands in the same test are
    // counted too.
    std::vector<std::string> out;
    QFile f(QString::fromStdString(log_.string()));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& raw : f.readAll().split('\n')) {
      const std::string line = raw.toStdString();
      const std::string start = "poke " + item + " ";
      if (line.rfind(start, 0) != 0) continue;
      // The bytes are whatever follows the last space of the line.
      out.push_back(line.substr(line.rfind(' ') + 1));
    }
    return out;
  }

  platform::testing::TempDir folder_;
  // Built from folder_, which therefore has to be declared before it; run_ likewise comes after
  // the members it is given.
  std::filesystem::path log_ = folder_ / "host.log";
  std::unique_ptr<QProcess> host_;
  std::string n_;
  designshell::TDdeFramecalcLink link_;
  designshell::testing::TRecordingHostWindow window_;
  RecordingNotifier notifier_;
  EndCounter end_;
  SteelState state_;
  SteelRun run_{state_, link_, window_, end_, notifier_};
};

TEST_F(UtilisationOverHost, UtilisationPokesTheEngineResultOfTheBar) {
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 1 " + n_ + " " + n_ + " Hala"));
  // A message from the run becomes a failure with its text, which tells why a poke is missing.
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  const std::vector<std::string> poked = Poked("Wykorzystanie");
  ASSERT_EQ(poked.size(), 1u);

  // The same evaluation made here, for the load state framecalc has active.
  MemberSession session(link_, notifier_);
  session.Options = CurrentMemberOptions();
  auto record = RequestMemberData(session, 1);
  ASSERT_NE(record, nullptr);
  CheckData data;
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
  // Set by hand, since the evaluation made here does not supply the set of groups.
  expected.FirstSet = {0x02, 0, 0};  // "A"
  expected.Label = UtilisationLabel(e.K, e.Utilisation, data);
  // Comparing the packed bytes covers the layout of the record as well as its values.
  EXPECT_EQ(poked[0], Hex(PackUtilisationRecord(expected)));

  // Bar 2 tapers: the member is checked on the section between its ends.
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 2 " + n_ + " " + n_ + " Hala"));
  ASSERT_EQ(Poked("Wykorzystanie").size(), 2u);
  // Index 0 is still the poke of bar 1. A record is 45 bytes, hence 90 digits; digits 4 to 11 are
  // the check's number, where all f would be -1, and digits 20 to 35 the utilisation.
  const std::string tapered = Poked("Wykorzystanie")[1];
  ASSERT_EQ(tapered.size(), 90u);
  EXPECT_NE(tapered.substr(4, 8), "ffffffff");   // a check governs
  EXPECT_NE(tapered.substr(20, 16), std::string(16, '0'));  // with a utilisation
}

TEST_F(UtilisationOverHost, CombinationsMakeEachDistinctCandidateActiveAndReportTheLargest) {
  // framecalc's side file for bar 3 (nodes 2 and 4): "A" twice, "B", and
  // the empty combination for everything else.
  fm::TCombinationArrays& a = fm::CombinationArrays();
  // The arrays count from 0, so bar 3 is entry 2.
  a.Pr.assign(3, fm::TKombPrRec{});
  a.PrzemWz.assign(4, fm::TKombPrzemWzRec{});
  a.Pr[2].MaxStress.Tag.Groups = {0x02, 0, 0};
  a.Pr[2].MaxM.Tag = {{0x02, 0, 0}, {0x02, 0, 0}};
  a.Pr[2].MinM.Tag.Groups = {0x04, 0, 0};
  fm::Model().CombinationResultsValid = 1;
  ASSERT_TRUE(fm::WriteCombinationFile(folder_.Path().string() + "/Temp" + n_));
  // Emptied once the file is written, so the candidates have to come from the file.
  fm::EmptyCombinationArrays();

  ASSERT_TRUE(run_.SteelDdeServerCallback("WykorzKomb 3 " + n_ + " " + n_ + " Hala"));
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  // "A" is stored more than once but made active once; each distinct set appears in turn, the
  // empty one last.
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
  // Two bytes precede the check's number and four lie between it and the utilisation, which so
  // starts at byte 10.
  in.Skip(2);
  EXPECT_GE(in.I32(), 0);
  in.Skip(4);
  EXPECT_GT(in.F64(), 0.001);
}

}  // namespace
}  // namespace steeldes
